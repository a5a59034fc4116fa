/*
 * Reads a city's id, name and letter from an answer dictionary through the three-field table;
 * initWithDictionary only hands the dictionary to readShared.
 */
#include "client/location/AddressCityModel.h"

namespace qb {

const RecordFields<AddressCityModel> AddressCityModel::kFields{QB_FIELD(AddressCityModel, city_id),
                                                               QB_FIELD(AddressCityModel, city_name),
                                                               QB_FIELD(AddressCityModel, city_alpha)};

std::shared_ptr<AddressCityModel> AddressCityModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<AddressCityModel>(dictionary);
}

}  // namespace qb
