#include "client/location/CityManager.h"

#include <nlohmann/json.hpp>

namespace qb {

CityGroupList<AddressCityModel> CityManager::resolvingCityData(const nlohmann::json& cities) {
    CityGroupList<AddressCityModel> groups;
    if (!cities.is_array()) return groups;
    for (auto& entry : cities) addToCityGroups(groups, AddressCityModel::initWithDictionary(entry));
    sortCityGroups(groups);
    return groups;
}

}  // namespace qb
