#include "client/core/CityModel.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

// Null is stored as the empty text; other values keep their JSON form until the id rule looks at them.
void assignText(std::string& field, const nlohmann::json& value, bool& isText) {
    isText = value.is_string() || value.is_null();
    if (value.is_string())
        field = value.get<std::string>();
    else if (value.is_null())
        field.clear();
    else
        field = value.dump();
}

}  // namespace

std::shared_ptr<CityModel> CityModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto city = std::make_shared<CityModel>();
    bool cityIdIsText = false, provinceIdIsText = false, nameIsText = false;
    if (dictionary.is_object()) {
        if (auto it = dictionary.find("city_id"); it != dictionary.end())
            assignText(city->city_id, *it, cityIdIsText);
        if (auto it = dictionary.find("province_id"); it != dictionary.end())
            assignText(city->province_id, *it, provinceIdIsText);
        if (auto it = dictionary.find("city_name"); it != dictionary.end())
            assignText(city->city_name, *it, nameIsText);
    }
    bool usable = cityIdIsText && provinceIdIsText && !city->city_id.empty() && !city->province_id.empty();
    if (!usable) {
        city->city_id = kDefaultCityId;
        city->province_id = kDefaultProvinceId;
    }
    return city;
}

std::shared_ptr<CityModel> CityModel::defaultCity() {
    return initWithDictionary(nlohmann::json::object());
}

}  // namespace qb
