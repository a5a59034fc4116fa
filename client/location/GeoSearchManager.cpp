/*
 * Wraps each map-service place in a GeoSearchModel and swaps the whole new list in, then calls
 * finish synchronously, so callers can read searchList inside it.
 */
#include "client/location/GeoSearchManager.h"

namespace qb {

void GeoSearchManager::modelWithSearchResult(const std::vector<kit::PoiInfo>& places,
                                             const std::function<void()>& finish) {
    Models models;
    for (auto& place : places) models.push_back(GeoSearchModel::initWithPoiInfo(place));
    searchList_ = std::move(models);
    finish();
}

}  // namespace qb
