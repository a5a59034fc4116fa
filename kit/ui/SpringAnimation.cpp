/*
 * Turns spring parameters into a progress curve. fitTo derives stiffness and damping for a wanted
 * settling time. displacementAt evaluates the closed-form motion of a unit displacement for the
 * under-, critically or over-damped case, and settlingDuration samples that curve when no duration
 * is set.
 */
#include "kit/ui/SpringAnimation.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr double kSettledDistance = 0.001;
constexpr double kLongestSettling = 60;
}  // namespace

void SpringAnimation::fitTo(double seconds, double dampingRatio) {
    seconds = std::max(seconds, 0.001);
    double ratio = std::max(dampingRatio, 0.01);
    // The envelope e^(-ratio * omega * t) reaches the settled distance at t = seconds; a critically
    // or over-damped spring needs a little longer for the same distance.
    double omega = ratio < 1 ? -std::log(kSettledDistance) / (ratio * seconds) : 9.23 / seconds;
    mass = 1;
    // For 0.5 seconds at ratio 0.5, omega = 6.908 / 0.25 ≈ 27.6, so with mass 1 stiffness ≈ 763
    // and damping ≈ 27.6.
    stiffness = omega * omega;
    damping = 2 * ratio * omega;
    duration = seconds;
}

double SpringAnimation::displacementAt(double t) const {
    double omega = std::sqrt(stiffness / mass);
    double zeta = damping / (2 * std::sqrt(stiffness * mass));
    double v0 = initialVelocity;
    // remaining is the fraction of the way still to go. It starts at 1 and begins shrinking at
    // initialVelocity distances per second.
    double remaining;
    if (zeta < 1) {
        double omegaD = omega * std::sqrt(1 - zeta * zeta);
        remaining = std::exp(-zeta * omega * t) *
                    (std::cos(omegaD * t) + (zeta * omega - v0) / omegaD * std::sin(omegaD * t));
    } else if (zeta == 1) {
        remaining = std::exp(-omega * t) * (1 + (omega - v0) * t);
    } else {
        double root = omega * std::sqrt(zeta * zeta - 1);
        double r1 = -zeta * omega + root, r2 = -zeta * omega - root;
        double a = (-v0 - r2) / (r1 - r2);
        remaining = a * std::exp(r1 * t) + (1 - a) * std::exp(r2 * t);
    }
    return 1 - remaining;
}

double SpringAnimation::settlingDuration() const {
    constexpr double kStep = 1.0 / 120;
    double settledSince = 0;
    // Steps at 1/120 s. settledSince marks the end of the last step still outside the tolerance,
    // and the scan stops once a full second has stayed inside it, or at 60 s.
    for (double t = 0; t < kLongestSettling; t += kStep) {
        if (std::abs(1 - displacementAt(t)) > kSettledDistance)
            settledSince = t + kStep;
        else if (t - settledSince > 1)
            break;
    }
    return settledSince;
}

}  // namespace kit
