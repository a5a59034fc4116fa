#pragma once

#include <string>

namespace qb {

// The server lists of cities and areas, and the full address a request to them goes to (the keys
// their answers are cached under).
struct LocationRequests {
    static constexpr const char* kCityList = "public/city_list";
    static constexpr const char* kAreaList = "public/area_list";
    static constexpr const char* kChangeCode = "public/change_code";

    // The server address from the settings, the base path "rest_2", then the path.
    static std::string requestAddress(const std::string& path);
};

}  // namespace qb
