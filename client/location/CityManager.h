#pragma once

#include <nlohmann/json_fwd.hpp>

#include "client/location/AddressCityModel.h"
#include "client/location/CityGroups.h"

namespace qb {

// Groups the city list of a city code look-up by letter.
class CityManager {
public:
    // A list of city dictionaries; anything else gives no groups.
    static CityGroupList<AddressCityModel> resolvingCityData(const nlohmann::json& cities);
};

}  // namespace qb
