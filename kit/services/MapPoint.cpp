/*
 * Converts latitude and longitude to the square Mercator plane of MapPoint and back; coordinate()
 * inverts forCoordinate apart from the latitude clamp.
 */
#include "kit/services/MapPoint.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr double kMaxLatitude = 85.05112878;
}

MapPoint MapPoint::forCoordinate(Coordinate coordinate) {
    double latitude = std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude) * M_PI / 180;
    double x = (coordinate.longitude + 180) / 360 * kWorldSize;
    // At latitude 0 the log term is 0, so y is kWorldSize / 2; coordinate (0, 0) maps to 134217728
    // on both axes.
    double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / M_PI) / 2 * kWorldSize;
    return {x, y};
}

Coordinate MapPoint::coordinate() const {
    double longitude = x / kWorldSize * 360 - 180;
    double latitude = std::atan(std::sinh(M_PI * (1 - 2 * y / kWorldSize))) * 180 / M_PI;
    return {latitude, longitude};
}

}  // namespace kit
