/*
 * Precomputes animation frames: each function samples evenly spaced fractions of the move and
 * blends the start and end by them. For points, only y is eased by the function while x moves
 * evenly; for values and sizes, every component is eased by the same factor.
 */
#include "client/ui/ZwEasing.h"

#include <algorithm>

namespace qb {

namespace {

// The evenly spaced fractions 0 ... 1; a single frame is the end.
std::vector<double> evenFractions(int count) {
    std::vector<double> fractions;
    fractions.reserve(std::size_t(std::max(count, 0)));
    // Five frames give 0, 0.25, 0.5, 0.75 and 1; a count of zero or less gives none, which is why
    // reserve clamps the count at 0.
    for (int i = 0; i < count; ++i) fractions.push_back(count == 1 ? 1.0 : double(i) / (count - 1));
    return fractions;
}

// Lands exactly on `to` at a factor of 1, where from + (to - from) may be off by a rounding.
double between(double from, double to, double factor) {
    return factor == 1 ? to : from + (to - from) * factor;
}

}  // namespace

std::vector<kit::Point> ZwEasing::calculateFrameFromPoint(kit::Point from, kit::Point toPoint,
                                                          const Function& func, int frameCount) {
    std::vector<kit::Point> points;
    for (double t : evenFractions(frameCount))
        points.push_back({between(from.x, toPoint.x, t), between(from.y, toPoint.y, func(t))});
    return points;
}

std::vector<kit::Point> ZwEasing::calculateFrameFromPoint(kit::Point from, kit::Point toPoint,
                                                          const Function& func, int frameCount,
                                                          double withtime) {
    std::vector<kit::Point> points;
    auto xs = evenFractions(frameCount);
    for (int i = 1; i <= frameCount; ++i) {
        // Samples the function at i / frameCount of withtime and divides by the square of
        // withtime. With func(u) = u*u, a withtime of 2 and 2 frames, the factors are 0.25 and 1.
        // A withtime of 0 or less puts every y at the end.
        double fall = withtime > 0 ? func(withtime * i / frameCount) / (withtime * withtime) : 1;
        points.push_back({between(from.x, toPoint.x, xs[i - 1]), between(from.y, toPoint.y, fall)});
    }
    return points;
}

std::vector<double> ZwEasing::calculateFrameFromValue(double from, double toValue, const Function& func,
                                                      int frameCount) {
    std::vector<double> values;
    for (double t : evenFractions(frameCount)) values.push_back(between(from, toValue, func(t)));
    return values;
}

std::vector<kit::Size> ZwEasing::calculateFrameFromSize(kit::Size from, kit::Size toSize,
                                                        const Function& func, int frameCount) {
    std::vector<kit::Size> sizes;
    for (double t : evenFractions(frameCount)) {
        double f = func(t);
        sizes.push_back({between(from.width, toSize.width, f), between(from.height, toSize.height, f)});
    }
    return sizes;
}

}  // namespace qb
