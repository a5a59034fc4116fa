#pragma once

#include <vector>

#include "kit/services/MapPoint.h"

namespace kit {

// A line over the map through points of the map plane.
class Polyline {
public:
    explicit Polyline(std::vector<MapPoint> points) : points_(std::move(points)) {}
    const std::vector<MapPoint>& points() const { return points_; }
    // The smallest map rectangle holding every point.
    MapRect boundingMapRect() const;

private:
    std::vector<MapPoint> points_;
};

}  // namespace kit
