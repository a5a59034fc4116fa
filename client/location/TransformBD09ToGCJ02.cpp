/*
 * Converts a BD-09 coordinate to GCJ-02.
 */
#include "client/location/TransformBD09ToGCJ02.h"

#include <cmath>
#include <numbers>

namespace qb {

namespace {

constexpr double kXPi = std::numbers::pi * 3000 / 180;

}  // namespace

kit::Coordinate transformBD09ToGCJ02(kit::Coordinate bd09) {
    double x = bd09.longitude - 0.0065;
    double y = bd09.latitude - 0.006;
    // The offset point is put into polar form (distance z, angle theta), and small corrections are
    // applied to both parts.
    double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kXPi);
    double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kXPi);
    // z times sin theta is the north (latitude) part, and z times cos theta is the east
    // (longitude) part.
    return {z * std::sin(theta), z * std::cos(theta)};
}

}  // namespace qb
