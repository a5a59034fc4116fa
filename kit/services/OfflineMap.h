#pragma once

#include <string>
#include <vector>

namespace kit {

struct OfflineCityRecord {
    std::string cityName;
    int cityID = 0;  // the map service's city code, the four-digit division code (Beijing 1101)
};

// The map service's offline city list. Searching it is local, so it answers at once.
class OfflineMap {
public:
    // The records of a city by either of its names ("北京" or "北京市"); none for an unknown city.
    std::vector<OfflineCityRecord> searchCity(const std::string& name) const;
};

}  // namespace kit
