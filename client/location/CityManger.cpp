#include "client/location/CityManger.h"

#include <fstream>

#include "client/core/ServerValue.h"
#include "kit/base/Bundle.h"

namespace qb {

namespace {

// A list resource of the package; an empty list when it is missing or unreadable.
nlohmann::json readListResource(const std::string& name) {
    auto path = kit::Bundle::main().pathForResource(name, "geojson");
    if (path.empty()) return nlohmann::json::array();
    std::ifstream file(path);
    auto list = nlohmann::json::parse(file, nullptr, false);
    return list.is_array() ? list : nlohmann::json::array();
}

}  // namespace

std::shared_ptr<CityModel> CityManger::getCityIdWithCityName(const std::string& cityName) {
    if (cityName.empty()) return CityModel::defaultCity();
    for (auto& entry : readListResource("city_id")) {
        auto& name = ServerValue::member(entry, "city_name");
        if (ServerValue::isNonEmptyText(name) && cityName.find(name.get<std::string>()) != std::string::npos)
            return CityModel::initWithDictionary(entry);
    }
    return CityModel::defaultCity();
}

std::string CityManger::getProviceIdWithProviceName(const std::string& proviceName) {
    for (auto& entry : readListResource("province_id")) {
        auto& name = ServerValue::member(entry, "province_name");
        if (name.is_string() && name.get<std::string>().find(proviceName) != std::string::npos)
            return ServerValue::text(ServerValue::member(entry, "province_id"));
    }
    return "0";
}

}  // namespace qb
