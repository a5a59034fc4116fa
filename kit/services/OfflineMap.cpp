/*
 * Looks a city up in the shared gazetteer by name and answers it as at most one offline record.
 */
#include "kit/services/OfflineMap.h"

#include "kit/services/Gazetteer.h"

namespace kit {

std::vector<OfflineCityRecord> OfflineMap::searchCity(const std::string& name) const {
    // A known city gives exactly one record, its name and code, whichever of its names was asked.
    if (auto* city = Gazetteer::shared().cityNamed(name)) return {{city->name, city->code}};
    return {};
}

}  // namespace kit
