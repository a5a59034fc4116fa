/*
 * Computes the great-circle distance between two coordinates with the haversine formula on a
 * sphere of kEarthRadius metres; a Location's distance is just its coordinate's.
 */
#include "kit/services/Location.h"

#include <algorithm>
#include <cmath>

namespace kit {

double Coordinate::distanceTo(const Coordinate& other) const {
    constexpr double kEarthRadius = 6378137.0;
    constexpr double kToRadians = M_PI / 180;
    double lat1 = latitude * kToRadians, lat2 = other.latitude * kToRadians;
    double dLat = lat2 - lat1;
    double dLng = (other.longitude - longitude) * kToRadians;
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1) * std::cos(lat2) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push sqrt(h) just past 1 for nearly opposite points, where asin would give NaN;
    // one degree of latitude comes out near 111,319 m.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double Location::distanceFrom(const Location& other) const {
    return coordinate.distanceTo(other.coordinate);
}

}  // namespace kit
