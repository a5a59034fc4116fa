#pragma once

#include "client/data/AnswerValue.h"
#include "client/location/AddressCityModel.h"
#include "client/location/CityGroups.h"

namespace qb {

// Turns the "citylist" of a city code look-up (api::kChangeCode) into letter groups of cities,
// by each city's `city_alpha`. Not to be confused with CityManger, which looks names up in the app
// package's city and province files.
class CityManager {
public:
    // A list of city dictionaries; anything else gives no groups.
    static CityGroupList<AddressCityModel> resolvingCityData(const AnswerValue& cities);
};

}  // namespace qb
