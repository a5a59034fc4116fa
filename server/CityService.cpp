#include "server/CityService.h"

#include "server/DataFile.h"
#include "server/Envelope.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace demo {

std::shared_ptr<const CityService::Lists> CityService::read(const std::filesystem::path& dataDir) {
    auto lists = std::make_shared<Lists>();
    lists->cities = DataFile::readList(dataDir / "cities.json");
    for (auto& area : DataFile::readList(dataDir / "areas.json")) {
        auto& areas = lists->areasByCity[area.value("area_city", "")];
        if (areas.is_null()) areas = nlohmann::json::array();
        areas.push_back(std::move(area));
    }
    return lists;
}

std::shared_ptr<const CityService::Lists> CityService::listsIn(const std::filesystem::path& dataDir) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<const Lists>> readBefore;
    std::lock_guard lock(mutex);
    auto& lists = readBefore[std::filesystem::absolute(dataDir)];
    if (!lists) lists = read(dataDir);
    return lists;
}

CityService::CityService(const std::filesystem::path& dataDir) : lists_(listsIn(dataDir)) {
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
    std::copy_if(lists_->cities.begin(), lists_->cities.end(), std::back_inserter(hot),
                 [](const nlohmann::json& city) { return city.value("city_ishot", "") == "1"; });
    return {{"host_city", hot}, {"city_list", lists_->cities}};
}

nlohmann::json CityService::areaList(const Call& call) const {
    auto areas = lists_->areasByCity.find(call.requiredField("city_id"));
    return Envelope::ok(areas == lists_->areasByCity.end() ? nlohmann::json::array() : areas->second);
}

const nlohmann::json& CityService::cityWith(const char* key, const std::string& value) const {
    static const nlohmann::json none;
    auto city = std::find_if(lists_->cities.begin(), lists_->cities.end(),
                             [&](const nlohmann::json& entry) { return entry.value(key, "") == value; });
    return city == lists_->cities.end() ? none : *city;
}

// The city of a map-service code together with the whole list; an unknown code gives the default city.
nlohmann::json CityService::changeCode(const Call& call) const {
    auto answer = cityWith("city_baiducode", call.requiredField("city_code"));
    if (answer.is_null()) answer = cityWith("city_id", defaultCityId);
    auto list = nlohmann::json::array();
    for (const auto& city : lists_->cities)
        list.push_back({{"city_id", city["city_id"]},
                        {"city_name", city["city_name"]},
                        {"city_alpha", city["city_alpha"]}});
    answer["citylist"] = std::move(list);
    return Envelope::ok(std::move(answer));
}

}  // namespace demo
