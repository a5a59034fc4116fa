#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/location/AreaListModel.h"

namespace qb {

// The areas of one city (api::kAreaList), in server order.
class AreaHandler {
public:
    // The "data" list of the answer; anything else counts as an empty list.
    static std::shared_ptr<AreaHandler> initWithNSArray(const nlohmann::json& data);
    // QBCache key of a city's raw area list: the full request address of the area list, "&", the id.
    static std::string cacheKey(const std::string& cityId);

    std::vector<std::shared_ptr<AreaListModel>> areaArray;
};

}  // namespace qb
