#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/location/GeoSearchModel.h"

namespace qb {

// The places of one map-service answer as GeoSearchModel records, in the answer's order.
class GeoSearchManager {
public:
    using Models = std::vector<std::shared_ptr<GeoSearchModel>>;

    // Replaces the list, then calls `finish` at once.
    void modelWithSearchResult(const std::vector<kit::PoiInfo>& places, const std::function<void()>& finish);
    const Models& searchList() const { return searchList_; }

private:
    Models searchList_;
};

}  // namespace qb
