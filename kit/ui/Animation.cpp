/*
 * Turns time on an animated layer into a progress value. applyTiming eases a linear fraction along
 * one of the named cubic curves. Animation::apply maps elapsed time to a time within one pass,
 * folding in the begin delay, repeats, autoreverse and the fill modes. The subclass's progressAt
 * and applyProgress then take over.
 */
#include "kit/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// A unit cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2).
struct TimingCurve {
    double x1, y1, x2, y2;

    // Gives one coordinate of the curve at parameter s, with end points 0 and 1.
    static double at(double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    }
    // Finds by bisection the s whose x equals `x`, then answers y at that s. Fifty halvings narrow
    // the interval far below double precision.
    double solve(double x) const {
        double lo = 0, hi = 1;
        for (int i = 0; i < 50; ++i) {
            double mid = (lo + hi) / 2;
            (at(x1, x2, mid) < x ? lo : hi) = mid;
        }
        return at(y1, y2, (lo + hi) / 2);
    }
};

}  // namespace

double applyTiming(TimingFunction function, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (function) {
        case TimingFunction::Linear:
            return t;
        case TimingFunction::EaseIn:
            return TimingCurve{0.42, 0, 1, 1}.solve(t);
        case TimingFunction::EaseOut:
            return TimingCurve{0, 0, 0.58, 1}.solve(t);
        case TimingFunction::EaseInEaseOut:
            return TimingCurve{0.42, 0, 0.58, 1}.solve(t);
        case TimingFunction::Default:
            return TimingCurve{0.25, 0.1, 0.25, 1}.solve(t);
    }
    // Reached only for a value outside the listed enumerators.
    return t;
}

double Animation::endTime() const {
    double cycle = passDuration() * (autoreverses ? 2 : 1);
    // A kForever repeatCount makes endTime infinite.
    double passes = repeatCount > 0 ? repeatCount : 1;
    return beginTime + cycle * passes;
}

void Animation::apply(double elapsed, LayerValues& values) const {
    double t = elapsed - beginTime;
    if (t < 0) {
        if (fillsBackwards) applyProgress(progressAt(0), values);
        return;
    }
    double pass = passDuration();
    double cycle = pass * (autoreverses ? 2 : 1);
    double total = endTime() - beginTime;
    double inCycle;
    // Past the end, the state is wherever the last cycle stopped. For example, with a pass of 1,
    // no autoreverse and repeatCount 1.5, total is 1.5, the fraction is 0.5 and inCycle is 0.5. A
    // whole number of cycles gives fraction 0, which is taken as the cycle's end rather than its
    // start.
    if (t >= total) {
        if (!fillsForwards) return;
        double cycles = total / cycle;
        double fraction = cycles - std::floor(cycles);
        inCycle = fraction == 0 ? cycle : fraction * cycle;
    } else {
        inCycle = std::fmod(t, cycle);
    }
    // With autoreverse, the second half of a cycle runs the pass backwards. For example, with a
    // pass of 1, an inCycle of 1.3 gives 0.7.
    double timeInPass = inCycle > pass ? cycle - inCycle : inCycle;
    applyProgress(progressAt(timeInPass), values);
}

}  // namespace kit
