#include "kit/services/Polyline.h"

#include <algorithm>

namespace kit {

MapRect Polyline::boundingMapRect() const {
    if (points_.empty()) return {};
    auto [minX, maxX] =
        std::minmax_element(points_.begin(), points_.end(), [](auto& a, auto& b) { return a.x < b.x; });
    auto [minY, maxY] =
        std::minmax_element(points_.begin(), points_.end(), [](auto& a, auto& b) { return a.y < b.y; });
    return {{minX->x, minY->y}, maxX->x - minX->x, maxY->y - minY->y};
}

}  // namespace kit
