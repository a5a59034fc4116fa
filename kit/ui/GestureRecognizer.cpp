/*
 * Holds a recognizer's state machine. Touches from the window are recorded as lastTouch_ and
 * passed to the subclass hooks, which move the state through setState. setState asks shouldBegin
 * and the touched view before a gesture may start, and runs the action for every state except
 * Possible and Failed.
 */
#include "kit/ui/GestureRecognizer.h"

namespace kit {

void GestureRecognizer::setView(View* view) {
    if (view_ != view) reset();
    view_ = view;
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) return;
    // Cancelling a running gesture runs its action once more before reset returns it to Possible.
    if (isActive()) setState(GestureState::Cancelled);
    reset();
}

Point GestureRecognizer::locationInView(const View* view) const {
    return lastTouch_.locationIn(view);
}

void GestureRecognizer::beginTracking(const std::shared_ptr<View>& touchedView) {
    touchedView_ = touchedView;
}

void GestureRecognizer::touchesBegan(const Touch& touch) {
    lastTouch_ = touch;
    handleBegan(touch);
}

void GestureRecognizer::touchesMoved(const Touch& touch) {
    lastTouch_ = touch;
    handleMoved(touch);
}

void GestureRecognizer::touchesEnded(const Touch& touch) {
    lastTouch_ = touch;
    handleEnded(touch);
}

void GestureRecognizer::touchesCancelled(const Touch& touch) {
    lastTouch_ = touch;
    handleCancelled(touch);
}

void GestureRecognizer::touchSequenceEnded() {
    // Ended, Cancelled and Failed go back to Possible; a gesture still in Began or Changed keeps
    // its state.
    if (state_ != GestureState::Possible && !isActive()) reset();
}

void GestureRecognizer::fail() {
    if (state_ == GestureState::Possible) state_ = GestureState::Failed;
}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
}

bool GestureRecognizer::allowedToBegin() {
    if (shouldBegin && !shouldBegin(*this)) return false;
    auto touched = touchedView_.lock();
    // With no touched view, or one already gone, only shouldBegin decides.
    return !touched || touched->gestureRecognizerShouldBegin(*this);
}

void GestureRecognizer::setState(GestureState state) {
    bool starting =
        state_ == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended);
    if (starting && !allowedToBegin()) state = GestureState::Failed;
    state_ = state;
    if (state != GestureState::Possible && state != GestureState::Failed) performAction();
}

}  // namespace kit
