#pragma once

#include <functional>
#include <limits>

#include "kit/base/Object.h"
#include "kit/ui/LayerValues.h"

namespace kit {

// How a pass speeds up and slows down: the platform's named cubic curves.
enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

// The eased fraction of a pass for a linear fraction `t` in 0...1.
double applyTiming(TimingFunction function, double t);

// A change shown on a layer over time. Added to a layer (Layer::addAnimation), it alters only what
// is drawn; the view's own values stay what the caller set. Times are in run-loop seconds.
class Animation : public Object {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    static constexpr double kDefaultDuration = 0.25;

    double duration = 0;        // one pass in seconds; 0 means kDefaultDuration
    double beginTime = 0;       // seconds after being added (in a group: after the group starts)
    double repeatCount = 0;     // passes, fractions allowed; 0 means one; kForever never ends
    bool autoreverses = false;  // each pass runs forward, then back
    bool removedOnCompletion = true;
    bool fillsForwards = false;   // after the end, keep drawing the end values while on the layer
    bool fillsBackwards = false;  // before beginTime, draw the start values
    TimingFunction timingFunction = TimingFunction::Linear;
    // Called once: when the animation ends (true), or when it is removed or replaced before (false).
    std::function<void(bool finished)> onStop;

    virtual double passDuration() const { return duration > 0 ? duration : kDefaultDuration; }
    // Seconds from being added until the end; kForever for an endless animation.
    double endTime() const;
    // Applies the animation as it stands `elapsed` seconds after being added.
    void apply(double elapsed, LayerValues& values) const;

protected:
    // Applies the state at `progress` of a pass (0 start, 1 end; springs overshoot).
    virtual void applyProgress(double progress, LayerValues& values) const = 0;
    // The progress `time` seconds into a pass; the timing function by default.
    virtual double progressAt(double time) const {
        return applyTiming(timingFunction, time / passDuration());
    }
};

}  // namespace kit
