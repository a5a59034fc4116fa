/*
 * Tests how a Window delivers touches and gestures. Hit-testing picks the deepest view under a
 * finger, and that view keeps the touch until the finger lifts. Unhandled touches pass up to
 * ancestors, and an exclusive-touch view keeps other fingers out. Gesture recognizers on a view or
 * its ancestors may take the touch away and cancel it. The fixture nests a button inside a panel,
 * and both are TouchLog views writing to one shared log, so each test compares the order of
 * callbacks. Gestures that depend on timing move the virtual clock with advance.
 */
#include <string>
#include <vector>

#include "kit/ui/PanGestureRecognizer.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Window.h"
#include "tests/kit/ui/core/UiCoreFixture.h"

namespace kit {
namespace {

// A view that writes down the touches it gets.
class TouchLog : public View {
public:
    // The view keeps a reference to the fixture's log. The fixture declares log before panel and
    // button, so the vector is destroyed after the views that write to it.
    TouchLog(std::string name, std::vector<std::string>& log, const Rect& frame)
        : View(frame), name_(std::move(name)), log_(log) {}
    void touchesBegan(const Touch&) override { log_.push_back(name_ + " began"); }
    void touchesMoved(const Touch&) override { log_.push_back(name_ + " moved"); }
    void touchesEnded(const Touch&) override { log_.push_back(name_ + " ended"); }
    void touchesCancelled(const Touch&) override { log_.push_back(name_ + " cancelled"); }
    // The tap test expects that returning false here keeps an ancestor's tap recognizer from
    // firing, so the touched view still gets its ended callback.
    bool gestureRecognizerShouldBegin(const GestureRecognizer&) override { return allowsGestures; }
    bool allowsGestures = true;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class WindowTouchTest : public UiCoreFixture {
protected:
    void SetUp() override {
        UiCoreFixture::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        // The panel sits at the window origin, so its coordinates equal window coordinates. The
        // button covers window x 100..180 and y 100..140. For example, (120, 110) hits the button,
        // while (10, 10) hits only the panel.
        panel = std::make_shared<TouchLog>("panel", log, Rect{0, 0, 375, 300});
        button = std::make_shared<TouchLog>("button", log, Rect{100, 100, 80, 40});
        window->addSubview(panel);
        panel->addSubview(button);
    }
    // The clock does not advance between began and ended, so the tap has zero duration and no
    // movement.
    void tap(Point point, int touchId = 0) {
        window->sendTouch(TouchPhase::Began, point, touchId);
        window->sendTouch(TouchPhase::Ended, point, touchId);
    }

    std::vector<std::string> log;
    std::shared_ptr<Window> window;
    std::shared_ptr<TouchLog> panel, button;
};

TEST_F(WindowTouchTest, TouchesGoToTheHitViewUntilTheFingerLifts) {
    EXPECT_TRUE(window->sendTouch(TouchPhase::Began, {120, 110}));
    EXPECT_EQ(window->touchedView(), button);
    // Once a touch has begun, it stays bound to the view it began on, whatever point later phases
    // carry.
    window->sendTouch(TouchPhase::Moved, {300, 250});  // far outside: still the button's touch
    window->sendTouch(TouchPhase::Ended, {300, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button moved", "button ended"}));
    EXPECT_EQ(window->touchedView(), nullptr);
    // With no finger down for that id, a moved phase has no view to go to and sendTouch reports
    // false.
    EXPECT_FALSE(window->sendTouch(TouchPhase::Moved, {1, 1})) << "no finger is down";
}

TEST_F(WindowTouchTest, UnhandledTouchesTravelUpTheResponderChain) {
    // The label is a plain View with no touch overrides, at button-local 0..20. The point (105,
    // 105) therefore hits the label, and the log shows the touch reaching the button above it.
    auto label = View::make(Rect{0, 0, 20, 20});
    button->addSubview(label);
    tap({105, 105});
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended"}));
}

TEST_F(WindowTouchTest, ExclusiveTouchKeepsOtherFingersOut) {
    button->setExclusiveTouch(true);
    EXPECT_TRUE(window->sendTouch(TouchPhase::Began, {120, 110}, 1));
    // Finger 1 is down on the exclusive button, so a second finger is refused even over the panel.
    EXPECT_FALSE(window->sendTouch(TouchPhase::Began, {10, 10}, 2)) << "while the exclusive view is touched";
    window->sendTouch(TouchPhase::Ended, {120, 110}, 1);

    EXPECT_TRUE(window->sendTouch(TouchPhase::Began, {10, 10}, 2));
    // The rule works both ways: with finger 2 down on the panel, the exclusive button refuses a
    // new finger.
    EXPECT_FALSE(window->sendTouch(TouchPhase::Began, {120, 110}, 1)) << "the exclusive view waits its turn";
    button->setExclusiveTouch(false);
    EXPECT_TRUE(window->sendTouch(TouchPhase::Began, {120, 110}, 1));
    // The log has no "panel ended" because finger 2 is never lifted. The last "button began" is
    // finger 1 being accepted alongside it once exclusivity is off.
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended", "panel began", "button began"}));
}

TEST_F(WindowTouchTest, TapOnAnAncestorCancelsTheViewsTouch) {
    int taps = 0;
    auto recognizer = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer& tap) {
        ++taps;
        // The recognizer is on the panel, and the panel's origin is the window's, so the location
        // in its view equals the window point.
        EXPECT_EQ(tap.locationInView(tap.view()), (Point{130, 120}));
    });
    panel->addGestureRecognizer(recognizer);
    tap({130, 120});
    EXPECT_EQ(taps, 1);
    // By default, recognizing the tap cancels the touch the button holds, so the button hears
    // cancelled instead of ended.
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button cancelled"}));

    log.clear();
    // With cancelling off, the tap still fires and the button keeps its normal ended callback.
    recognizer->setCancelsTouchesInView(false);
    tap({130, 120});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended"}));

    log.clear();
    button->allowsGestures = false;  // the touched view keeps its touch (as controls do)
    tap({130, 120});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended"}));
}

TEST_F(WindowTouchTest, TapFailsWhenTheFingerSlidesAndIsIgnoredWhenDisabled) {
    int taps = 0;
    auto recognizer = std::make_shared<TapGestureRecognizer>([&](auto&) { ++taps; });
    panel->addGestureRecognizer(recognizer);
    window->sendTouch(TouchPhase::Began, {10, 10});
    // A 20-point slide makes the tap fail, so the ended touch fires nothing.
    window->sendTouch(TouchPhase::Moved, {30, 10});
    window->sendTouch(TouchPhase::Ended, {30, 10});
    EXPECT_EQ(taps, 0);
    tap({10, 10});
    EXPECT_EQ(taps, 1) << "a new gesture starts after a failed one";
    // A disabled recognizer sees no touches, so the count stays at 1.
    recognizer->setEnabled(false);
    tap({10, 10});
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowTouchTest, DoubleTapNeedsTheSecondTapInTime) {
    int taps = 0;
    auto recognizer = std::make_shared<TapGestureRecognizer>([&](auto&) { ++taps; });
    recognizer->setNumberOfTapsRequired(2);
    panel->addGestureRecognizer(recognizer);
    tap({10, 10});
    advance(0.2);
    // The second tap lands 0.2 s later and 2 points away. Both are close enough, so the double tap
    // fires once.
    tap({12, 10});
    EXPECT_EQ(taps, 1);

    tap({10, 10});
    // The 0.5 s gap times out the pending first tap. The tap after it starts a new sequence
    // instead of completing the old one.
    advance(0.5);
    tap({10, 10});
    EXPECT_EQ(taps, 1) << "the first tap timed out";
    advance(0.1);
    // This tap comes 0.1 s after the one that followed the timeout, so those two complete the
    // double tap and the count reaches 2.
    tap({10, 10});
    EXPECT_EQ(taps, 2);
}

TEST_F(WindowTouchTest, PanReportsStatesTranslationAndVelocity) {
    std::vector<GestureState> states;
    std::vector<Point> translations;
    Point velocity;
    auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& p) {
        states.push_back(p.state());
        translations.push_back(p.translationInView(panel.get()));
        // Passing nullptr asks for the velocity in window coordinates.
        velocity = p.velocityInView(nullptr);
    });
    panel->addGestureRecognizer(pan);
    window->sendTouch(TouchPhase::Began, {120, 110});
    window->sendTouch(TouchPhase::Moved, {125, 110});  // within the slop: nothing yet
    EXPECT_TRUE(states.empty());
    advance(0.05);
    // At 20 points from the start the pan passes its slop and begins. Its translation counts from
    // where the touch began, not from where the slop was crossed, giving {20, 0}.
    window->sendTouch(TouchPhase::Moved, {140, 110});
    advance(0.05);
    window->sendTouch(TouchPhase::Moved, {160, 120});
    // The ended callback repeats the last translation, {40, 10}. The y velocity is 10 points over
    // 0.1 s, which is 100.
    window->sendTouch(TouchPhase::Ended, {160, 120});

    EXPECT_EQ(states,
              (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));
    EXPECT_EQ(translations, (std::vector<Point>{{20, 0}, {40, 10}, {40, 10}}));
    EXPECT_NEAR(velocity.x, 400, 1e-6);  // (160 - 120) points over the last 0.1 s
    EXPECT_NEAR(velocity.y, 100, 1e-6);
    // The button heard its moved callback while the pan was still within the slop. The pan
    // beginning then cancelled the button's touch.
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button moved", "button cancelled"}));
}

// The draggable button's way of following the finger: move by the translation, then zero it.
TEST_F(WindowTouchTest, SetTranslationRestartsTheCount) {
    // Each callback moves the button by the translation and then zeroes it, so the next callback
    // reports only the movement since. At (140, 110) the button moves +20, +0. At (150, 130) it
    // moves +10, +20. At ended the translation is zero, so the total is +30, +20. The translation
    // is read in panel coordinates, so moving the button does not change it.
    auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& p) {
        Point t = p.translationInView(panel.get());
        button->setCenter({button->center().x + t.x, button->center().y + t.y});
        p.setTranslation({0, 0}, panel.get());
    });
    button->addGestureRecognizer(pan);
    Point start = button->center();
    window->sendTouch(TouchPhase::Began, {120, 110});
    window->sendTouch(TouchPhase::Moved, {140, 110});
    window->sendTouch(TouchPhase::Moved, {150, 130});
    window->sendTouch(TouchPhase::Ended, {150, 130});
    EXPECT_EQ(button->center(), (Point{start.x + 30, start.y + 20}));
}

TEST_F(WindowTouchTest, CancelledTouchEndsARunningPan) {
    std::vector<GestureState> states;
    auto pan = std::make_shared<PanGestureRecognizer>([&](auto& p) { states.push_back(p.state()); });
    panel->addGestureRecognizer(pan);
    window->sendTouch(TouchPhase::Began, {10, 10});
    window->sendTouch(TouchPhase::Moved, {60, 10});
    // A cancelled touch sends a running pan to Cancelled. After that callback the recognizer is
    // back in Possible, ready for a new gesture.
    window->sendTouch(TouchPhase::Cancelled, {60, 10});
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Cancelled}));
    EXPECT_EQ(pan->state(), GestureState::Possible);
}

TEST_F(WindowTouchTest, FirstRecognizerToRecognizeWinsOverTheOthers) {
    int taps = 0, pans = 0;
    panel->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++taps; }));
    button->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([&](auto&) { ++pans; }));
    window->sendTouch(TouchPhase::Began, {120, 110});
    // The 1-point move stays within the pan's slop, so the pan never begins, and the tap
    // recognizes when the finger lifts.
    window->sendTouch(TouchPhase::Moved, {121, 111});
    window->sendTouch(TouchPhase::Ended, {121, 111});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(pans, 0);
}

}  // namespace
}  // namespace kit
