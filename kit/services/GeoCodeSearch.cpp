/*
 * Answers geocoding from the shared Gazetteer. lookUpReverse() finds the city around a point and
 * its nearest district, then the nearest named place when it is close enough, and lists the nearby
 * places. lookUpForward() finds the city, then tries a named place, then a district, and otherwise
 * spreads a stable point from the city centre. reverseGeoCode() and geoCode() pass these lookups
 * to MapService::answerSearch() with this object's replies_, and a missing result becomes
 * MapSearchResultNotFound.
 */
#include "kit/services/GeoCodeSearch.h"

#include <cmath>
#include <cstdint>

#include "kit/services/Gazetteer.h"
#include "kit/services/MapService.h"

namespace kit {

namespace {

constexpr double kNearPlaceDistance = 1000;
constexpr std::size_t kNearbyPlaces = 10;

bool contains(const std::string& text, const std::string& part) {
    // An empty part never matches. Without this check, find() would place it at 0, and any empty
    // name or street would match every address.
    return !part.empty() && text.find(part) != std::string::npos;
}

// A street the atlas does not know still lands somewhere stable near its district: the same text
// always gives the same point, a few hundred metres from the centre.
Coordinate spreadFrom(Coordinate centre, const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    double angle = (hash % 360) * M_PI / 180;
    // The angle is hash % 360 degrees. The reach runs from 0.002 to 0.002 + 99 × 0.00003 = 0.00497
    // degrees and comes from another part of the hash.
    double reach = 0.002 + (hash / 360 % 100) * 0.00003;
    return {centre.latitude + reach * std::sin(angle), centre.longitude + reach * std::cos(angle)};
}

const Gazetteer::City* cityOf(const std::string& city, const std::string& address) {
    auto& gazetteer = Gazetteer::shared();
    if (auto* named = gazetteer.cityNamed(city)) return named;
    // This is the fallback when the name matches no city: the first city, in atlas order, whose
    // full name appears in the address. Short names are not looked for here.
    for (auto& candidate : gazetteer.cities())
        if (contains(address, candidate.name)) return &candidate;
    return nullptr;
}

template <typename Result>
std::pair<Result, int> orNotFound(std::optional<Result> found) {
    if (!found) return {Result{}, MapSearchResultNotFound};
    return {std::move(*found), MapSearchNoError};
}

}  // namespace

std::optional<ReverseGeoCodeResult> GeoCodeSearch::lookUpReverse(Coordinate point) {
    auto& gazetteer = Gazetteer::shared();
    auto* city = gazetteer.cityAt(point);
    if (!city) return std::nullopt;
    ReverseGeoCodeResult result;
    auto& district = gazetteer.nearestDistrict(*city, point);
    result.addressDetail = {city->province, city->name, district.name, {}};
    result.location = point;
    result.cityCode = city->code;
    result.address =
        (city->province == city->name ? city->name : city->province + city->name) + district.name;
    // The nearest place replaces the district and street only within kNearPlaceDistance. Its
    // district can differ from the one whose centre is nearest.
    if (auto* place = gazetteer.nearestPlace(*city, point);
        place && place->coordinate.distanceTo(point) <= kNearPlaceDistance) {
        result.addressDetail.district = place->district;
        result.addressDetail.street = place->street;
        result.address = city->addressOf(*place);
    }
    for (auto& place : gazetteer.placesAround(*city, point, kNearbyPlaces))
        result.poiList.push_back({place.name, city->addressOf(place), city->name, place.coordinate});
    return result;
}

std::optional<GeoCodeResult> GeoCodeSearch::lookUpForward(const std::string& cityName,
                                                          const std::string& address) {
    auto* city = cityOf(cityName, address);
    // An address that is empty or made only of spaces and tabs finds nothing, even in a known
    // city.
    if (!city || address.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    // Named places are tried in atlas order. The first whose full address, name or street occurs
    // in the text wins, with its own full address and exact coordinate.
    for (auto& place : city->places)
        if (contains(address, city->addressOf(place)) || contains(address, place.name) ||
            contains(address, place.street))
            return GeoCodeResult{city->addressOf(place), place.coordinate};
    // A district match keeps the address as typed and spreads the point from that district's
    // centre; anything else spreads from the city centre.
    for (auto& district : city->districts)
        if (contains(address, district.name))
            return GeoCodeResult{address, spreadFrom(district.centre, address)};
    return GeoCodeResult{address, spreadFrom(city->centre, address)};
}

bool GeoCodeSearch::reverseGeoCode(Coordinate point) {
    return MapService::shared().answerSearch(
        replies_, [&] { return orNotFound(lookUpReverse(point)); },
        [this](const ReverseGeoCodeResult& result, int error) {
            // The callback is read when the reply runs, so it may be set after the request is
            // made.
            if (onReverseGeoCodeResult) onReverseGeoCodeResult(result, error);
        });
}

bool GeoCodeSearch::geoCode(const std::string& city, const std::string& address) {
    return MapService::shared().answerSearch(
        replies_, [&] { return orNotFound(lookUpForward(city, address)); },
        [this](const GeoCodeResult& result, int error) {
            if (onGeoCodeResult) onGeoCodeResult(result, error);
        });
}

}  // namespace kit
