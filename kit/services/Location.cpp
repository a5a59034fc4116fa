#include "kit/services/Location.h"

#include <algorithm>
#include <cmath>

namespace kit {

double Coordinate::distanceTo(const Coordinate& other) const {
    constexpr double earthRadius = 6378137.0;
    constexpr double toRadians = M_PI / 180;
    double lat1 = latitude * toRadians, lat2 = other.latitude * toRadians;
    double dLat = lat2 - lat1;
    double dLng = (other.longitude - longitude) * toRadians;
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1) * std::cos(lat2) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double Location::distanceFrom(const Location& other) const {
    return coordinate.distanceTo(other.coordinate);
}

}  // namespace kit
