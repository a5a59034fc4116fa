#include "client/location/AddressCityModel.h"

namespace qb {

const RecordFields<AddressCityModel> AddressCityModel::kFields{QB_FIELD(AddressCityModel, city_id),
                                                               QB_FIELD(AddressCityModel, city_name),
                                                               QB_FIELD(AddressCityModel, city_alpha)};

std::shared_ptr<AddressCityModel> AddressCityModel::initWithDictionary(const AnswerValue& dictionary) {
    auto city = std::make_shared<AddressCityModel>();
    kFields.read(*city, dictionary);
    return city;
}

}  // namespace qb
