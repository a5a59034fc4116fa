#pragma once

#include <functional>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace qb {

// Frames of a movement from one value to another along an easing function given by the caller
// (from [0, 1] to a number). Each list has `frameCount` entries, the first at the start and the
// last exactly at the end; a count of 1 gives the end alone, 0 or less gives none.
class ZwEasing {
public:
    using Function = std::function<double(double)>;

    // x moves evenly, y follows the function.
    static std::vector<kit::Point> calculateFrameFromPoint(kit::Point from, kit::Point toPoint,
                                                           const Function& func, int frameCount);
    // A throw taking `withtime` seconds: x moves evenly from the start to the end, y falls by
    // func(time) / time² at each of the frameCount instants after the start (with a quadratic
    // function, a parabola that lands on the end).
    static std::vector<kit::Point> calculateFrameFromPoint(kit::Point from, kit::Point toPoint,
                                                           const Function& func, int frameCount,
                                                           double withtime);
    static std::vector<double> calculateFrameFromValue(double from, double toValue, const Function& func,
                                                       int frameCount);
    static std::vector<kit::Size> calculateFrameFromSize(kit::Size from, kit::Size toSize,
                                                         const Function& func, int frameCount);
};

}  // namespace qb
