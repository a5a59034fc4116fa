/*
 * Takes a window's touches, keeps its focus and the screen-wide keyboard, and links it to the
 * application's window list and its root controller. A finger that begins is hit-tested after a
 * layout pass, checked against exclusive-touch views, given a tap count and paired with every
 * enabled recognizer on the hit view and its ancestors. Later phases with the same touch id reuse
 * that track until it ends or is cancelled. Each phase reaches the recognizers first; the first to
 * recognize fails the others and may cancel the view's touches. Focus goes through
 * setFirstResponder, which raises or drops the keyboard and posts its notifications.
 */
#include "kit/ui/Window.h"

#include <cmath>

#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WindowRoot.h"

namespace kit {

namespace {

// A new touch continues a tap sequence when it begins within this interval of the last ended touch
// and within this distance of where that touch lifted.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20;

// The keyboard belongs to the screen: one for all windows.
bool keyboardVisible = false;

}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    window_ = this;
    // View::setHidden is called directly, not Window::setHidden, so a window being built is not
    // added to the application's windows.
    View::setHidden(true);
}

Window::~Window() {
    // Only the flag is cleared here: showKeyboard is not called, so no hide notifications are
    // posted.
    View* responder = firstResponder();
    if (responder && responder->wantsKeyboard()) keyboardVisible = false;
}

// A key window that hides hands the keyboard focus to the top-most window still showing, as the
// platform does; alerts shown afterwards land where they can be seen.
void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    if (!hidden) return Application::shared().addWindow(*this);
    if (!isKeyWindow()) return;
    // The list is copied, so making another window key cannot disturb the loop; it is walked from
    // its end, and the first other visible window becomes key. When there is none, no other window
    // is made key.
    auto windows = Application::shared().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->get() != this && !(*it)->isHidden()) return (*it)->makeKeyWindow();
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    Application::shared().setKeyWindow(*this);
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

void Window::setRootViewController(std::shared_ptr<Object> controller) {
    if (controller == root_) return;
    // A controller that does not implement WindowRoot is still kept as root, but adds no view and
    // gets no callbacks.
    auto previous = std::move(root_);
    root_ = std::move(controller);
    if (auto* old = dynamic_cast<WindowRoot*>(previous.get())) {
        auto view = old->rootView();
        // The old view is removed only if it still sits in this window; it may already have been
        // moved elsewhere.
        if (view && view->superview() == this) view->removeFromSuperview();
        old->rootWindowDidChange(nullptr);
    }
    if (auto* now = dynamic_cast<WindowRoot*>(root_.get())) {
        if (auto view = now->rootView()) {
            view->setFrame(bounds());
            // Sized to the bounds now, the autoresizing mask then keeps it filling the window as
            // the window resizes.
            view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
            addSubview(view);
        }
        now->rootWindowDidChange(this);
    }
    if (isKeyWindow()) Application::shared().setNeedsStatusBarAppearanceUpdate();
}

StatusBarStyle Window::preferredStatusBarStyle() const {
    auto* root = dynamic_cast<const WindowRoot*>(root_.get());
    return root ? root->preferredStatusBarStyle() : StatusBarStyle::Default;
}

unsigned Window::supportedInterfaceOrientations() const {
    auto* root = dynamic_cast<const WindowRoot*>(root_.get());
    if (!root) return InterfaceOrientationMaskAllButUpsideDown;
    // A root that answers nothing is shown in portrait only.
    return root->supportedInterfaceOrientations().value_or(InterfaceOrientationMaskPortrait);
}

// Touches

bool Window::sendTouch(TouchPhase phase, Point point, int touchId) {
    Touch touch;
    // For a touch that begins, the previous location is the current one; later phases take it from
    // the track below.
    touch.locationInWindow = touch.previousLocationInWindow = point;
    touch.phase = phase;
    touch.timestamp = RunLoop::main().now();
    if (phase == TouchPhase::Began) return beginTouch(point, touchId, touch);

    auto it = touches_.find(touchId);
    // A finger with no track (it began elsewhere, or found no view) is refused in every later
    // phase.
    if (it == touches_.end()) return false;
    touch.previousLocationInWindow = it->second.touch.locationInWindow;
    touch.tapCount = it->second.touch.tapCount;
    it->second.touch = touch;
    deliver(it->second, phase);
    if (phase == TouchPhase::Moved) return true;

    // Only a lift is remembered for tapCountAt, so a cancelled touch never extends a tap sequence.
    if (phase == TouchPhase::Ended) {
        lastTapPoint_ = point;
        lastTapTime_ = touch.timestamp;
        lastTapCount_ = touch.tapCount;
    }
    // The track is moved out before the map entry is erased; its recognizers then hear that the
    // sequence ended.
    auto finished = std::move(it->second);
    touches_.erase(touchId);
    for (auto& recognizer : finished.recognizers) recognizer->touchSequenceEnded();
    return true;
}

bool Window::beginTouch(Point point, int touchId, const Touch& began) {
    // The same id beginning again first cancels its old track, which erases the old track's entry.
    if (touches_.count(touchId))
        sendTouch(TouchPhase::Cancelled, touches_[touchId].touch.locationInWindow, touchId);
    // The touch lands on the screen as the next frame draws it: views changed since the last frame
    // (a table just reloaded, its rows not placed yet) are laid out before the hit test.
    layoutIfNeeded();
    auto view = hitTest(point);
    // A refused touch leaves no track, so its later phases also answer false.
    if (!view || !admitsTouch(*view)) return false;

    TouchTrack track;
    track.view = view;
    track.touch = began;
    track.touch.tapCount = tapCountAt(point, began.timestamp);
    // Recognizers are collected from the hit view up to the root, so those on nearer views get
    // each phase first.
    for (View* v = view.get(); v; v = v->superview()) {
        for (auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled()) continue;
            recognizer->beginTracking(view);
            track.recognizers.push_back(recognizer);
        }
    }
    // The track is stored in the map first, and deliver works on the stored entry.
    deliver(touches_[touchId] = std::move(track), TouchPhase::Began);
    return true;
}

// A view with exclusive touch takes no touch while another view has one, and keeps others from
// getting any while it has one.
bool Window::admitsTouch(const View& view) const {
    for (auto& [id, track] : touches_) {
        auto other = track.view.lock();
        // A second finger on the same view is allowed; a view whose track has expired blocks
        // nothing.
        if (other && other.get() != &view && (other->isExclusiveTouch() || view.isExclusiveTouch()))
            return false;
    }
    return true;
}

int Window::tapCountAt(Point point, double now) {
    // With the last tap ended at (100, 100) at time 10.0 with count 1, a touch at (110, 105) at
    // 10.2 is about 11.2 away and 0.2 later, so its count is 2. Before any tap, lastTapTime_ is
    // -1, so the count is 1.
    bool near = std::hypot(point.x - lastTapPoint_.x, point.y - lastTapPoint_.y) <= kMultiTapDistance;
    bool soon = lastTapTime_ >= 0 && now - lastTapTime_ <= kMultiTapInterval;
    return near && soon ? lastTapCount_ + 1 : 1;
}

void Window::deliver(TouchTrack& track, TouchPhase phase) {
    // A copy is walked, so the loop keeps its own references to the recognizers while their
    // callbacks run.
    auto recognizers = track.recognizers;
    for (auto& recognizer : recognizers) {
        if (!recognizer->isEnabled() || recognizer->state() == GestureState::Failed) continue;
        // Once a recognizer has claimed the touch, only recognizers that have recognized get the
        // following phases.
        if (track.claimed && !recognizer->hasRecognized()) continue;
        switch (phase) {
            case TouchPhase::Began:
                recognizer->touchesBegan(track.touch);
                break;
            case TouchPhase::Moved:
                recognizer->touchesMoved(track.touch);
                break;
            case TouchPhase::Ended:
                recognizer->touchesEnded(track.touch);
                break;
            case TouchPhase::Cancelled:
                recognizer->touchesCancelled(track.touch);
                break;
        }
        if (!track.claimed && recognizer->hasRecognized()) claimBy(track, *recognizer);
    }
    auto view = track.view.lock();
    // The view is skipped once a claiming recognizer has cancelled its touches, or when the view
    // is gone.
    if (!track.deliversToView || !view) return;
    switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(track.touch);
            break;
        case TouchPhase::Moved:
            view->touchesMoved(track.touch);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(track.touch);
            break;
        case TouchPhase::Cancelled:
            view->touchesCancelled(track.touch);
            break;
    }
}

void Window::claimBy(TouchTrack& track, GestureRecognizer& winner) {
    track.claimed = true;
    for (auto& recognizer : track.recognizers) {
        if (recognizer.get() != &winner) recognizer->fail();
    }
    // If the winner cancels touches in the view, the view gets one Cancelled touch and no further
    // phases.
    if (!winner.cancelsTouchesInView() || !track.deliversToView) return;
    track.deliversToView = false;
    if (auto view = track.view.lock()) {
        Touch cancelled = track.touch;
        cancelled.phase = TouchPhase::Cancelled;
        view->touchesCancelled(cancelled);
    }
}

std::shared_ptr<View> Window::touchedView(int touchId) const {
    auto it = touches_.find(touchId);
    return it == touches_.end() ? nullptr : it->second.view.lock();
}

// First responder and keyboard

View* Window::firstResponder() const {
    // The cast holds because firstResponder_ is set only from a View's weak_from_this.
    return static_cast<View*>(firstResponder_.lock().get());
}

bool Window::setFirstResponder(View* view) {
    View* old = firstResponder();
    if (old == view) return true;
    if (view && old) {
        // While the old responder resigns, the flag makes any nested setFirstResponder skip the
        // keyboard; this outer call then sets it once for the new view.
        handingOverFocus_ = true;
        bool resigned = old->resignFirstResponder();
        handingOverFocus_ = false;
        if (!resigned || firstResponder() == old) return false;
    }
    if (view) {
        auto weak = view->weak_from_this();
        // A view not owned by a shared_ptr cannot become first responder.
        if (weak.expired()) return false;
        firstResponder_ = weak;
    } else {
        firstResponder_.reset();
    }
    if (!handingOverFocus_) showKeyboard(view && view->wantsKeyboard());
    return true;
}

void Window::viewWillLeave(View& view) {
    View* responder = firstResponder();
    if (!responder || !responder->isDescendantOf(&view)) return;
    responder->resignFirstResponder();
    // A responder that stays in place after resigning is cleared by force, since it is leaving the
    // window.
    if (firstResponder() == responder) setFirstResponder(nullptr);
}

bool Window::isKeyboardVisible() {
    return keyboardVisible;
}

Rect Window::keyboardFrame(bool visible) {
    Rect screen = Screen::main().bounds();
    // On a screen 480 high, the keyboard's top is 264 when shown and 480 when hidden, just below
    // the screen.
    double top = visible ? screen.height() - kKeyboardHeight : screen.height();
    return {0, top, screen.width(), kKeyboardHeight};
}

// Moving to the same state again is posted too: a new first responder may bring its own keyboard.
void Window::showKeyboard(bool visible) {
    // Hiding a keyboard that is already down posts nothing; showing always posts.
    if (!visible && !keyboardVisible) return;
    keyboardVisible = visible;
    KeyboardChange change{keyboardFrame(visible), kKeyboardDuration};
    auto& center = NotificationCenter::defaultCenter();
    if (visible)
        center.post(KeyboardWillShow{change});
    else
        center.post(KeyboardWillHide{change});
    // The Did notifications follow after the move's duration; the lambda captures only values, not
    // the window.
    RunLoop::main().after(kKeyboardDuration, [visible, change] {
        auto& center = NotificationCenter::defaultCenter();
        if (visible)
            center.post(KeyboardDidShow{change});
        else
            center.post(KeyboardDidHide{change});
    });
}

// Drawing

void Window::draw(Canvas& canvas) {
    // Layout runs first, so views marked since the last frame are placed before they draw.
    layoutIfNeeded();
    drawHierarchy(canvas);
}

}  // namespace kit
