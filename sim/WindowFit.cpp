#include "sim/WindowFit.h"

#include <algorithm>
#include <cmath>

#include "sim/Options.h"

namespace sim {

namespace {

// The largest scale in hundredths at which `points` fit into `room`: the window's pixel size,
// rounded, stays within the room. (A room of exactly 1.6 times the screen divides to a hair under
// 1.6; the hair is not taken for a hundredth less.)
double fittingScale(kit::Size points, kit::Size room) {
    double fits = std::min(room.width / points.width, room.height / points.height);
    return std::clamp(std::floor(fits * 100 + 1e-9) / 100, Options::kMinScale, Options::kMaxScale);
}

// Where a window `length` long starts in a room from `start`, `room` long: in the middle, or at
// the start when it is longer.
double placed(double start, double room, double length) {
    return start + std::max(0.0, std::floor((room - length) / 2));
}

}  // namespace

WindowFit WindowFit::choose(kit::Size points, std::optional<double> scale, const kit::Rect& usable,
                            const kit::EdgeInsets& decorations) {
    kit::Size room{usable.width() - decorations.left - decorations.right,
                   usable.height() - decorations.top - decorations.bottom};
    double chosen = scale ? *scale : fittingScale(points, room);
    kit::Size pixels{double(std::lround(points.width * chosen)), double(std::lround(points.height * chosen))};
    return {chosen,
            {placed(usable.x() + decorations.left, room.width, pixels.width),
             placed(usable.y() + decorations.top, room.height, pixels.height), pixels.width, pixels.height}};
}

}  // namespace sim
