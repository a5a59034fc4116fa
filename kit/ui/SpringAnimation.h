#pragma once

#include "kit/ui/BasicAnimation.h"

namespace kit {

// A basic animation that moves like a mass on a damped spring: it may overshoot the end value and
// swing back before it settles. Without a duration it runs until it has settled.
class SpringAnimation : public BasicAnimation {
public:
    using BasicAnimation::BasicAnimation;

    double mass = 1;
    double stiffness = 100;
    double damping = 10;
    double initialVelocity = 0;  // in distances (from -> to) per second

    // Picks stiffness and damping so that a spring of the given damping ratio (1: no overshoot,
    // towards 0: bouncier) settles within `seconds`, and sets that duration.
    void fitTo(double seconds, double dampingRatio);
    // Seconds until the swing stays within a thousandth of the distance.
    double settlingDuration() const;
    // The fraction of the way from start to end after `time` seconds.
    double displacementAt(double time) const;

    double passDuration() const override { return duration > 0 ? duration : settlingDuration(); }

protected:
    double progressAt(double time) const override { return displacementAt(time); }
};

}  // namespace kit
