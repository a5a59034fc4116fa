#pragma once

#include "kit/services/Location.h"

namespace qb {

// A coordinate of the map service's system (BD-09) in the one the phone's maps and the Gaode app
// use (GCJ-02).
kit::Coordinate transformBD09ToGCJ02(kit::Coordinate bd09);

}  // namespace qb
