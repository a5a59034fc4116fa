#include "client/location/CityHandler.h"

#include <nlohmann/json.hpp>

#include "client/core/NetWork.h"
#include "client/core/ServerPaths.h"
#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<CityHandler> CityHandler::initWithNSDictionary(const nlohmann::json& data) {
    auto handler = std::make_shared<CityHandler>();
    if (auto& hot = ServerValue::member(data, "host_city"); hot.is_array())
        for (auto& entry : hot) handler->hotCitys.push_back(CityListModel::initWithDictionary(entry));
    if (auto& cities = ServerValue::member(data, "city_list"); cities.is_array()) {
        for (auto& entry : cities) {
            auto city = CityListModel::initWithDictionary(entry);
            handler->allCitys.push_back(city);
            addToCityGroups(handler->normalCitys, std::move(city));
        }
    }
    sortCityGroups(handler->normalCitys);
    return handler;
}

std::string CityHandler::cacheKey() {
    return NetWork::requestAddress(api::kCityList);
}

}  // namespace qb
