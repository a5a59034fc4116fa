#pragma once

#include <functional>
#include <memory>

#include "kit/base/Object.h"
#include "kit/ui/View.h"

namespace kit {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Watches the touches that start on its view (or on a view inside it) and turns them into a
// gesture. The window hands every touch to the recognizers first, then to the view; the first
// recognizer that recognizes wins, fails the others and, with cancelsTouchesInView, takes the touch
// away from the view (which is told touchesCancelled).
class GestureRecognizer : public Object {
public:
    GestureState state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    // Disabling a running gesture cancels it.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Asked before the gesture begins (or, for a discrete one, is recognized); false fails it.
    std::function<bool(GestureRecognizer&)> shouldBegin;

    // The last touch's location in `view`'s coordinates (a null view: the window's).
    Point locationInView(const View* view) const;

    // Driven by the window for the touches of one finger at a time.
    void beginTracking(const std::shared_ptr<View>& touchedView);
    void touchesBegan(const Touch& touch);
    void touchesMoved(const Touch& touch);
    void touchesEnded(const Touch& touch);
    void touchesCancelled(const Touch& touch);
    // After the finger lifted: a recognizer that is done gets ready for the next gesture.
    void touchSequenceEnded();
    // Another recognizer took the touch.
    void fail();
    bool isActive() const { return state_ == GestureState::Began || state_ == GestureState::Changed; }
    bool hasRecognized() const { return isActive() || state_ == GestureState::Ended; }

protected:
    virtual void handleBegan(const Touch&) {}
    virtual void handleMoved(const Touch&) {}
    virtual void handleEnded(const Touch&) {}
    virtual void handleCancelled(const Touch&) {}
    // Back to Possible: forget what was tracked.
    virtual void reset();
    // Moves to `state`; the action runs for Began, Changed, Ended and Cancelled.
    void setState(GestureState state);
    virtual void performAction() = 0;
    const Touch& lastTouch() const { return lastTouch_; }

private:
    friend class View;
    void setView(View* view);
    bool allowedToBegin();

    View* view_ = nullptr;
    std::weak_ptr<View> touchedView_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    Touch lastTouch_;
};

}  // namespace kit
