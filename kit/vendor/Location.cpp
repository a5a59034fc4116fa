/*
 * Computes the great-circle distance between two fixes with the haversine formula on a sphere of
 * radius 6378137 m, using only their coordinates.
 */
#include "kit/vendor/Location.h"

#include <cmath>

namespace kit {

double Location::distanceFrom(const Location& other) const {
    constexpr double earthRadius = 6378137.0;
    constexpr double toRadians = M_PI / 180;
    double lat1 = coordinate.latitude * toRadians, lat2 = other.coordinate.latitude * toRadians;
    double dLat = lat2 - lat1;
    double dLng = (other.coordinate.longitude - coordinate.longitude) * toRadians;
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1) * std::cos(lat2) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // The clamp stops rounding from pushing the root above 1, where asin gives NaN. One degree of
    // longitude on the equator gives about 111319 m.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace kit
