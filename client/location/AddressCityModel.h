#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qb {

// A city of the list that comes with a city code look-up (api::kChangeCode).
struct AddressCityModel {
    static std::shared_ptr<AddressCityModel> initWithDictionary(const nlohmann::json& dictionary);

    std::string city_id;
    std::string city_name;
    std::string city_alpha;
};

}  // namespace qb
