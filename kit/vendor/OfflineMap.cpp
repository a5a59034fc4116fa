/*
 * Looks a city up in the shared gazetteer: one record with its name and code, or an empty list.
 */
#include "kit/vendor/OfflineMap.h"

#include "kit/vendor/Gazetteer.h"

namespace kit {

std::vector<OfflineCityRecord> OfflineMap::searchCity(const std::string& name) const {
    if (auto* city = Gazetteer::shared().cityNamed(name)) return {{city->name, city->code}};
    return {};
}

}  // namespace kit
