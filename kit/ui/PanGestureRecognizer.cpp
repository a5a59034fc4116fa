/*
 * Keeps everything in window coordinates. start_ is the gesture's anchor, current_ the latest
 * finger location, and samples_ the recent locations with their timestamps. A move farther than
 * kMinimumMovement from the start turns Possible into Began, and each later move reports Changed.
 * Lifting the finger ends an active gesture and fails one that never began. Translation and
 * velocity are converted into the asked view only when they are read.
 */
#include "kit/ui/PanGestureRecognizer.h"

#include <cmath>

namespace kit {

namespace {
constexpr double kVelocityWindow = 0.1;

Point toView(const View* view, Point windowPoint) {
    return view ? view->convertPointFrom(windowPoint, nullptr) : windowPoint;
}
}  // namespace

Point PanGestureRecognizer::translationInView(const View* view) const {
    return toView(view, current_) - toView(view, start_);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    // Moves the anchor so that the current point minus the anchor equals `translation` in `view`.
    // Passing {0, 0} puts the anchor under the finger, so the next read starts from zero.
    Point start = toView(view, current_) - translation;
    start_ = view ? view->convertPoint(start, nullptr) : start;
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    // With fewer than two samples, or no time between them, the velocity is zero instead of a
    // division by zero.
    if (samples_.size() < 2) return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    double dt = last.time - first.time;
    if (dt <= 0) return {};
    Point distance = toView(view, last.location) - toView(view, first.location);
    return {distance.x / dt, distance.y / dt};
}

void PanGestureRecognizer::addSample(const Touch& touch) {
    current_ = touch.locationInWindow;
    samples_.push_back({touch.locationInWindow, touch.timestamp});
    // Drops samples older than a tenth of a second but keeps at least two, so a slow final move
    // still yields a velocity from its last two points.
    while (samples_.size() > 2 && touch.timestamp - samples_.front().time > kVelocityWindow)
        samples_.pop_front();
}

void PanGestureRecognizer::handleBegan(const Touch& touch) {
    start_ = touch.locationInWindow;
    samples_.clear();
    addSample(touch);
}

void PanGestureRecognizer::handleMoved(const Touch& touch) {
    addSample(touch);
    if (isActive()) {
        setState(GestureState::Changed);
        return;
    }
    Point moved = current_ - start_;
    // The distance must exceed 10 points: a move of (6, 8) is exactly 10 and stays Possible.
    if (state() == GestureState::Possible && std::hypot(moved.x, moved.y) > kMinimumMovement)
        setState(GestureState::Began);
}

void PanGestureRecognizer::handleEnded(const Touch& touch) {
    addSample(touch);
    setState(isActive() ? GestureState::Ended : GestureState::Failed);
}

void PanGestureRecognizer::handleCancelled(const Touch&) {
    setState(isActive() ? GestureState::Cancelled : GestureState::Failed);
}

void PanGestureRecognizer::reset() {
    samples_.clear();
    start_ = current_ = {};
    // The gesture's own state is cleared before the base reset runs.
    GestureRecognizer::reset();
}

void PanGestureRecognizer::performAction() {
    if (onPan) onPan(*this);
}

}  // namespace kit
