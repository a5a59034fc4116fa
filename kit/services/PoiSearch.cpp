/*
 * Finds the places of one gazetteer city whose name, street, district or full address contains a
 * keyword, and cuts the matches into pages. searchInCity runs that lookup for the map service's
 * delayed answer, and onResult receives the page together with an error code.
 */
#include "kit/services/PoiSearch.h"

#include <algorithm>

#include "kit/services/Gazetteer.h"
#include "kit/services/MapService.h"

namespace kit {

namespace {

// A plain byte-wise substring test, so it is case-sensitive and a keyword matching only part of a
// character still counts.
bool matches(const Gazetteer::City& city, const Gazetteer::Place& place, const std::string& keyword) {
    auto has = [&](const std::string& text) { return text.find(keyword) != std::string::npos; };
    return has(place.name) || has(place.street) || has(place.district) || has(city.addressOf(place));
}

}  // namespace

PoiResult PoiSearch::lookUp(const std::string& cityName, const std::string& keyword, int pageIndex,
                            int pageCapacity) {
    PoiResult result;
    auto* city = Gazetteer::shared().cityNamed(cityName);
    // An unknown city, an empty keyword or a capacity of zero or less gives an empty result with
    // every count left at zero.
    if (!city || keyword.empty() || pageCapacity <= 0) return result;
    std::vector<PoiInfo> all;
    for (auto& place : city->places)
        if (matches(*city, place, keyword))
            all.push_back({place.name, city->addressOf(place), city->name, place.coordinate});
    result.totalPoiNum = int(all.size());
    // Rounds up: 7 matches with a capacity of 3 give 3 pages, and page 2 holds only the seventh
    // match.
    result.pageNum = (result.totalPoiNum + pageCapacity - 1) / pageCapacity;
    result.currentPageIndex = pageIndex;
    // A negative page index reads as page 0 here, but currentPageIndex still reports the index
    // that was asked for.
    std::size_t first = std::size_t(std::max(0, pageIndex)) * std::size_t(pageCapacity);
    for (std::size_t i = first; i < all.size() && i < first + std::size_t(pageCapacity); ++i)
        result.pois.push_back(all[i]);
    return result;
}

bool PoiSearch::searchInCity(const std::string& city, const std::string& keyword, int pageIndex,
                             int pageCapacity) {
    // An empty keyword is turned down at once, and no answer follows.
    if (keyword.empty()) return false;
    return MapService::shared().answerSearch(
        replies_,
        [&] {
            auto result = lookUp(city, keyword, pageIndex, pageCapacity);
            // A page past the last one is also empty, so it reports "not found" even when the city
            // has matches.
            int error = result.pois.empty() ? MapSearchResultNotFound : MapSearchNoError;
            return std::pair{std::move(result), error};
        },
        [this](const PoiResult& result, int error) {
            if (onResult) onResult(result, error);
        });
}

}  // namespace kit
