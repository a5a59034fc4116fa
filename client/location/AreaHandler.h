#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/data/AnswerValue.h"
#include "client/location/AreaListModel.h"

namespace qb {

// The areas of one city (api::kAreaList), in server order.
class AreaHandler {
public:
    using Areas = std::vector<std::shared_ptr<AreaListModel>>;

    // The "data" list of the answer; anything else counts as an empty list.
    static std::shared_ptr<AreaHandler> initWithNSArray(const AnswerValue& data);
    // QBCache key of a city's area list: the full request address of the area list, "&", the id.
    static std::string cacheKey(const std::string& cityId);

    Areas areaArray;
};

}  // namespace qb
