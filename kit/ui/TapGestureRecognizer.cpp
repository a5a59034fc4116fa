/*
 * Recognizes a set number of taps on the main run loop, using the state kept by GestureRecognizer.
 * Each finished tap counts; once the count reaches the number required, the gesture ends.
 * Otherwise a timer waits for the next tap and resets the count if none comes. A touch that moves
 * over 10 points from where that tap began, or is cancelled, fails the gesture.
 */
#include "kit/ui/TapGestureRecognizer.h"

#include <cmath>

namespace kit {

// The timer callback captures this, so it must be cancelled before the object goes away.
TapGestureRecognizer::~TapGestureRecognizer() {
    cancelTimer();
}

void TapGestureRecognizer::cancelTimer() {
    if (waitTimer_) RunLoop::main().cancel(waitTimer_);
    waitTimer_ = 0;
}

void TapGestureRecognizer::handleBegan(const Touch& touch) {
    if (state() != GestureState::Possible) return;
    cancelTimer();
    // The start point is taken per tap, so movement is measured within each tap, not from the
    // first.
    start_ = touch.locationInWindow;
}

void TapGestureRecognizer::handleMoved(const Touch& touch) {
    Point delta = touch.locationInWindow - start_;
    if (state() == GestureState::Possible && std::hypot(delta.x, delta.y) > kMaximumMovement)
        setState(GestureState::Failed);
}

void TapGestureRecognizer::handleEnded(const Touch&) {
    if (state() != GestureState::Possible) return;
    if (++taps_ >= tapsRequired_) {
        setState(GestureState::Ended);
        return;
    }
    // Wait for the next tap; a finger that does not come back in time fails the gesture.
    waitTimer_ = RunLoop::main().after(kMaximumTapInterval, [this] {
        // Zeroed before reset so reset's cancelTimer does not try to cancel the timer that is
        // firing.
        waitTimer_ = 0;
        reset();
    });
}

void TapGestureRecognizer::handleCancelled(const Touch&) {
    if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void TapGestureRecognizer::reset() {
    cancelTimer();
    taps_ = 0;
    GestureRecognizer::reset();
}

void TapGestureRecognizer::performAction() {
    if (state() == GestureState::Ended && onTap) onTap(*this);
}

}  // namespace kit
