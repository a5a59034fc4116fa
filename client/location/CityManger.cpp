#include "client/location/CityManger.h"

#include <fstream>
#include <map>

#include "client/data/ServerValue.h"
#include "kit/base/Bundle.h"

namespace qb {

namespace {

// A list resource of the package; an empty list when it is missing or unreadable. The package does not
// change while the app runs: each file is read once (every position fix looks its city up).
const nlohmann::json& readListResource(const std::string& name) {
    static const nlohmann::json kNone = nlohmann::json::array();
    static std::map<std::string, nlohmann::json> read;
    auto path = kit::Bundle::main().pathForResource(name, "geojson");
    if (path.empty()) return kNone;
    auto [at, added] = read.try_emplace(path);
    if (added) {
        std::ifstream file(path);
        auto list = nlohmann::json::parse(file, nullptr, false);
        at->second = list.is_array() ? std::move(list) : nlohmann::json::array();
    }
    return at->second;
}

}  // namespace

std::shared_ptr<CityModel> CityManger::getCityIdWithCityName(const std::string& cityName) {
    if (cityName.empty()) return CityModel::defaultCity();
    for (const auto& entry : readListResource("city_id")) {
        auto& name = ServerValue::member(entry, "city_name");
        if (ServerValue::isNonEmptyText(name) && cityName.find(name.get<std::string>()) != std::string::npos)
            return CityModel::initWithDictionary(entry);
    }
    return CityModel::defaultCity();
}

std::string CityManger::getProviceIdWithProviceName(const std::string& proviceName) {
    for (const auto& entry : readListResource("province_id")) {
        auto& name = ServerValue::member(entry, "province_name");
        if (name.is_string() && name.get<std::string>().find(proviceName) != std::string::npos)
            return ServerValue::text(ServerValue::member(entry, "province_id"));
    }
    return "0";
}

}  // namespace qb
