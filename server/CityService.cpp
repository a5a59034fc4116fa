#include "server/CityService.h"

#include "server/Envelope.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace demo {

static nlohmann::json readList(const std::filesystem::path& file) {
    std::ifstream in(file);
    auto list = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || !list.is_array()) throw std::runtime_error("cannot read the list " + file.string());
    return list;
}

CityService::CityService(const std::filesystem::path& dataDir) : m_cities(readList(dataDir / "cities.json")) {
    for (auto& area : readList(dataDir / "areas.json")) {
        auto city = area.value("area_city", "");
        auto& areas = m_areasByCity[city];
        if (areas.is_null()) areas = nlohmann::json::array();
        areas.push_back(std::move(area));
    }
    if (cityWith("city_id", defaultCityId).is_null())
        throw std::runtime_error("the city list lacks city 133");
}

void CityService::addRoutes(RouteTable& routes) const {
    routes.add("public/city_list", Access::Public, [this](const Call&) { return Envelope::ok(cityList()); });
    routes.add("public/area_list", Access::Public, [this](const Call& call) { return areaList(call); });
    routes.add("public/change_code", Access::Public, [this](const Call& call) { return changeCode(call); });
}

nlohmann::json CityService::cityList() const {
    auto hot = nlohmann::json::array();
    std::copy_if(m_cities.begin(), m_cities.end(), std::back_inserter(hot),
                 [](const nlohmann::json& city) { return city.value("city_ishot", "") == "1"; });
    return {{"host_city", hot}, {"city_list", m_cities}};
}

nlohmann::json CityService::areaList(const Call& call) const {
    auto areas = m_areasByCity.find(call.requiredField("city_id"));
    return Envelope::ok(areas == m_areasByCity.end() ? nlohmann::json::array() : areas->second);
}

const nlohmann::json& CityService::cityWith(const char* key, const std::string& value) const {
    static const nlohmann::json none;
    auto city = std::find_if(m_cities.begin(), m_cities.end(),
                             [&](const nlohmann::json& entry) { return entry.value(key, "") == value; });
    return city == m_cities.end() ? none : *city;
}

// The city of a map-service code together with the whole list; an unknown code gives the default city.
nlohmann::json CityService::changeCode(const Call& call) const {
    auto answer = cityWith("city_baiducode", call.requiredField("city_code"));
    if (answer.is_null()) answer = cityWith("city_id", defaultCityId);
    auto list = nlohmann::json::array();
    for (const auto& city : m_cities)
        list.push_back({{"city_id", city["city_id"]},
                        {"city_name", city["city_name"]},
                        {"city_alpha", city["city_alpha"]}});
    answer["citylist"] = std::move(list);
    return Envelope::ok(std::move(answer));
}

}  // namespace demo
