#include "client/location/AddressCityListModel.h"

#include "client/core/RecordFields.h"
#include "client/core/ServerValue.h"
#include "client/location/CityManager.h"

namespace qb {

std::shared_ptr<AddressCityListModel> AddressCityListModel::initWithDictionary(
    const nlohmann::json& dictionary) {
    auto model = std::make_shared<AddressCityListModel>();
    fillTextFields<AddressCityListModel>(*model, dictionary,
                                         {{"city_ishot", &AddressCityListModel::city_ishot},
                                          {"city_id", &AddressCityListModel::city_id},
                                          {"city_alpha", &AddressCityListModel::city_alpha},
                                          {"city_order", &AddressCityListModel::city_order},
                                          {"city_baiducode", &AddressCityListModel::city_baiducode},
                                          {"city_name", &AddressCityListModel::city_name},
                                          {"city_province", &AddressCityListModel::city_province}});
    model->citylist = CityManager::resolvingCityData(ServerValue::member(dictionary, "citylist"));
    return model;
}

}  // namespace qb
