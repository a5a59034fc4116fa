#include "client/location/AddressCityModel.h"

#include "client/core/RecordFields.h"

namespace qb {

std::shared_ptr<AddressCityModel> AddressCityModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto city = std::make_shared<AddressCityModel>();
    fillTextFields<AddressCityModel>(*city, dictionary,
                                     {{"city_id", &AddressCityModel::city_id},
                                      {"city_name", &AddressCityModel::city_name},
                                      {"city_alpha", &AddressCityModel::city_alpha}});
    return city;
}

}  // namespace qb
