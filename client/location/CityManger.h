#pragma once

#include <memory>
#include <string>

#include "client/data/CityModel.h"

namespace qb {

// Look-ups in the city and province files of the app package.
class CityManger {
public:
    // The city of a name as the geocoder writes it ("北京市"): the first entry of "city_id.geojson"
    // whose non-empty name lies inside the given one; the default city without a name otherwise.
    // The file is read on every call.
    static std::shared_ptr<CityModel> getCityIdWithCityName(const std::string& cityName);
    // The id of the first entry of "province_id.geojson" (full names: "广东省") whose name contains
    // the given one; "0" when none does.
    static std::string getProviceIdWithProviceName(const std::string& proviceName);
};

}  // namespace qb
