#pragma once

#include "kit/services/Location.h"

namespace kit {

// A point on the map service's flat plane: a Mercator projection of the whole world onto a square
// of kWorldSize units, x growing east and y growing south. Lines and visible areas are measured here.
struct MapPoint {
    static constexpr double kWorldSize = 268435456;  // 2^28

    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;

    static MapPoint forCoordinate(Coordinate coordinate);
    Coordinate coordinate() const;
};

struct MapRect {
    MapPoint origin;
    double width = 0;
    double height = 0;
    bool operator==(const MapRect&) const = default;

    MapPoint centre() const { return {origin.x + width / 2, origin.y + height / 2}; }
};

}  // namespace kit
