#pragma once

#include "server/RouteTable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace demo {

// The chain's cities and their areas (districts), read once from cities.json and areas.json:
// "public/city_list", "public/area_list", "public/change_code". The data never changes at run time.
class CityService {
public:
    // Throws std::runtime_error when a file is missing or not a JSON list. A folder is read once per
    // process: every server of a test run shares the same lists.
    explicit CityService(const std::filesystem::path& dataDir);

    void addRoutes(RouteTable& routes) const;

    static constexpr const char* defaultCityId = "133";

    // The city whose `key` holds `value`, or null.
    const nlohmann::json& cityWith(const char* key, const std::string& value) const;

private:
    struct Lists {
        nlohmann::json cities;
        std::map<std::string, nlohmann::json> areasByCity;
    };
    static std::shared_ptr<const Lists> listsIn(const std::filesystem::path& dataDir);
    static std::shared_ptr<const Lists> read(const std::filesystem::path& dataDir);

    nlohmann::json cityList() const;
    nlohmann::json areaList(const Call& call) const;
    nlohmann::json changeCode(const Call& call) const;

    std::shared_ptr<const Lists> lists_;
};

}  // namespace demo
