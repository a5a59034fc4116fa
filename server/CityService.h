#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"

namespace demo {

// The chain's cities and their areas (districts), read from cities.json and areas.json when first
// asked for: "public/city_list", "public/area_list", "public/change_code". The data never changes
// at run time.
class CityService {
public:
    // Throws std::runtime_error when a file is missing. A folder is read once per process, on the
    // first call that needs it: every server of a test run shares the same lists. A file that is not
    // a JSON list (or lacks the default city) fails that call.
    explicit CityService(const std::filesystem::path& dataDir);

    void addRoutes(RouteTable& routes) const;

    static constexpr const char* kDefaultCityId = "133";

    // The city whose `key` holds `value`, or null.
    const nlohmann::json& cityWith(const char* key, const std::string& value) const;

private:
    // Its implicit moves are noexcept: the check below follows nlohmann::json's noexcept move into
    // the invariant assertions it makes, which do not throw.
    // NOLINTNEXTLINE(bugprone-exception-escape): see above
    struct Lists {
        nlohmann::json cities;
        std::map<std::string, nlohmann::json> areasByCity;
    };
    static std::shared_ptr<const Lists> listsIn(const std::filesystem::path& dataDir);
    static std::shared_ptr<const Lists> read(const std::filesystem::path& dataDir);

    const Lists& lists() const;
    nlohmann::json cityList() const;
    nlohmann::json areaList(const Call& call) const;
    nlohmann::json changeCode(const Call& call) const;

    std::filesystem::path dataDir_;
    mutable std::once_flag read_;
    mutable std::shared_ptr<const Lists> lists_;
};

}  // namespace demo
