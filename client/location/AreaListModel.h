#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Object.h"

namespace qb {

// An area (district) of a city.
class AreaListModel : public kit::Object {
public:
    static std::shared_ptr<AreaListModel> initWithDictionary(const nlohmann::json& dictionary);

    std::string area_name;
    std::string area_city;
    std::string area_province;
    std::string area_order;
    std::string area_id;
};

}  // namespace qb
