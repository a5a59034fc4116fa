/*
 * Holds the chain's city list and an index of areas by city, read lazily. The constructor only
 * checks that both files exist. The first call to lists() reads them through a process-wide cache
 * keyed by absolute folder, and every route then reads that one immutable copy. cityIn is the
 * single lookup, used both for the default-city check at read time and by cityWith.
 */
#include "server/CityService.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "server/DataFile.h"
#include "server/Envelope.h"

namespace demo {

// The files the constructor requires to exist; only read() parses them.
static const char* const listFiles[] = {"cities.json", "areas.json"};

// Linear search for the first entry whose `key` equals `value`, where a missing key compares as
// the empty text. No match returns a reference to a static null that outlives every caller.
static const nlohmann::json& cityIn(const nlohmann::json& cities, const char* key, const std::string& value) {
    static const nlohmann::json kNone;
    auto city = std::find_if(cities.begin(), cities.end(),
                             [&](const nlohmann::json& entry) { return entry.value(key, "") == value; });
    return city == cities.end() ? kNone : *city;
}

std::shared_ptr<const CityService::Lists> CityService::read(const std::filesystem::path& dataDir) {
    auto lists = std::make_shared<Lists>();
    lists->cities = DataFile::readList(dataDir / "cities.json");
    // changeCode falls back on the default city, so a list without it fails the read.
    if (cityIn(lists->cities, "city_id", kDefaultCityId).is_null())
        throw std::runtime_error("the city list lacks city 133");
    for (auto& area : DataFile::readList(dataDir / "areas.json")) {
        // Areas are grouped by "area_city", keeping file order within each city. operator[]
        // creates a null entry for a new city, which is made an array before the first push. An
        // area without "area_city" lands under the empty key.
        auto& areas = lists->areasByCity[area.value("area_city", "")];
        if (areas.is_null()) areas = nlohmann::json::array();
        areas.push_back(std::move(area));
    }
    return lists;
}

std::shared_ptr<const CityService::Lists> CityService::listsIn(const std::filesystem::path& dataDir) {
    static std::mutex mutex;
    // Keyed by absolute path, so two spellings of one folder share the lists. If read() throws,
    // the slot stays empty and the next call tries again.
    static std::map<std::filesystem::path, std::shared_ptr<const Lists>> readBefore;
    std::lock_guard lock(mutex);
    auto& lists = readBefore[std::filesystem::absolute(dataDir)];
    if (!lists) lists = read(dataDir);
    return lists;
}

// Only checks the files are there: parsing them would hold up a host's first frame.
CityService::CityService(const std::filesystem::path& dataDir) : dataDir_(dataDir) {
    for (auto* name : listFiles)
        if (!std::filesystem::is_regular_file(dataDir / name))
            throw std::runtime_error("cannot read the list " + (dataDir / name).string());
}

const CityService::Lists& CityService::lists() const {
    // call_once leaves its flag unset when listsIn throws. A later call then retries, and the
    // exception reaches the route that asked.
    std::call_once(read_, [this] { lists_ = listsIn(dataDir_); });
    return *lists_;
}

void CityService::addRoutes(RouteTable& routes) const {
    routes.add("public/city_list", Access::Public, [this](const Call&) { return Envelope::ok(cityList()); });
    routes.add("public/area_list", Access::Public, [this](const Call& call) { return areaList(call); });
    routes.add("public/change_code", Access::Public, [this](const Call& call) { return changeCode(call); });
}

nlohmann::json CityService::cityList() const {
    auto hot = nlohmann::json::array();
    const auto& cities = lists().cities;
    // Hot cities are those whose "city_ishot" is exactly "1". They go out under "host_city" beside
    // the whole list.
    std::copy_if(cities.begin(), cities.end(), std::back_inserter(hot),
                 [](const nlohmann::json& city) { return city.value("city_ishot", "") == "1"; });
    return {{"host_city", hot}, {"city_list", cities}};
}

nlohmann::json CityService::areaList(const Call& call) const {
    const auto& areasByCity = lists().areasByCity;
    auto areas = areasByCity.find(call.requiredField("city_id"));
    // An unknown city id answers an empty list, not an error.
    return Envelope::ok(areas == areasByCity.end() ? nlohmann::json::array() : areas->second);
}

const nlohmann::json& CityService::cityWith(const char* key, const std::string& value) const {
    return cityIn(lists().cities, key, value);
}

// The city of a map-service code together with the whole list; an unknown code gives the default city.
nlohmann::json CityService::changeCode(const Call& call) const {
    // answer is a copy, so adding "citylist" below leaves the shared lists unchanged.
    auto answer = cityWith("city_baiducode", call.requiredField("city_code"));
    if (answer.is_null()) answer = cityWith("city_id", kDefaultCityId);
    auto list = nlohmann::json::array();
    // Each listed city is cut down to its id, name and alpha.
    for (const auto& city : lists().cities)
        list.push_back({{"city_id", city["city_id"]},
                        {"city_name", city["city_name"]},
                        {"city_alpha", city["city_alpha"]}});
    answer["citylist"] = std::move(list);
    return Envelope::ok(std::move(answer));
}

}  // namespace demo
