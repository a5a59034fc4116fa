/*
 * Tests the rotating toolbox views under a virtual main-loop clock. RotateView turns to absolute
 * angles and fades between a normal and a disabled input view. LabelRotateView pairs two labels
 * with a RotateView, and ChooseOneButton holds three such label views and reports taps to a weakly
 * held delegate. LemonRotateView slides and spins a picture on show and hide. The fixture resets
 * the main run loop and switches on its virtual clock, so advance() moves animation time exactly;
 * angle() reads a view's rotation from its transform, and runningFor() reports the animation under
 * a layer key.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "client/toolbox/ChooseOneButton.h"
#include "client/toolbox/LabelRotateView.h"
#include "client/toolbox/LemonRotateView.h"
#include "client/toolbox/RotateView.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

namespace qb {

namespace {

class RotatingViewsTest : public ::testing::Test {
protected:
    RotatingViewsTest() {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
    }
    ~RotatingViewsTest() override { kit::RunLoop::main().reset(); }

    static void advance(double seconds) { kit::RunLoop::main().advance(seconds); }
    // For a rotation the transform has a = cos and b = sin, so atan2(b, a) gives the angle in (-π,
    // π]; a quarter turn right has a = 0, b = 1 and reads π/2.
    static double angle(const kit::View& view) { return std::atan2(view.transform().b, view.transform().a); }
    // The length of the animation running under `key`, or 0 when none is.
    static double runningFor(const kit::View& view, const std::string& key) {
        auto animation = view.layer().animationForKey(key);
        // A missing animation reads as 0, so a check for 0 also covers an animation that was never
        // added.
        return animation ? animation->passDuration() : 0;
    }
};

TEST_F(RotatingViewsTest, TurnsAreAbsoluteFromTheDefaultTransform) {
    const struct {
        void (RotateView::*turn)(bool);
        double radians;
    } turns[] = {
        {&RotateView::changeToLeftAnimated, -M_PI_2},
        {&RotateView::changeToRightAnimated, M_PI_2},
        {&RotateView::changeTodownAnimated, M_PI},
        {&RotateView::changeToUpAnimated, 0},
    };
    RotateView view({0, 0, 7, 7});
    // Starting turned right makes the first turn in the table a real change rather than a move
    // from identity.
    view.changeToRightAnimated(false);
    for (const auto& t : turns) {
        (view.*t.turn)(false);
        (view.*t.turn)(false);  // twice: still the same turn
        // std::remainder folds the difference into [-π, π], so a half turn reading as π or -π both
        // match.
        EXPECT_NEAR(std::remainder(angle(view) - t.radians, 2 * M_PI), 0, 1e-9) << t.radians;
    }
    // Turning changes only the view's transform; the default transform it turns from stays
    // identity.
    EXPECT_EQ(view.defaultTransform(), kit::AffineTransform::identity());
}

TEST_F(RotatingViewsTest, AnimatedChangesLastAQuarterSecondUnlessSet) {
    auto view = std::make_shared<RotateView>(kit::Rect(0, 0, 7, 7));
    auto normal = std::make_shared<kit::View>(kit::Rect(3, 4, 5, 6));
    view->setNormalInputView(normal);

    view->changeTodownAnimated(true);
    view->fadeToDisableInputViewAnimated(true);
    // 0.25 s is the default length of both the rotation and the fade.
    EXPECT_EQ(runningFor(*view, "transform"), 0.25);
    EXPECT_EQ(runningFor(*normal, "opacity"), 0.25);
    EXPECT_EQ(normal->alpha(), 0) << "the model value changes at once";
    // Letting the first animations finish before starting the next ones keeps each duration check
    // separate.
    advance(0.3);

    view->setRotateDuration(1.5);
    // A negative fade duration falls back to the 0.25 s default, while the set 1.5 s rotation is
    // used as given.
    view->setFadeDuration(-1);
    view->changeToUpAnimated(true);
    view->fadeToNormalInputViewAnimated(true);
    EXPECT_EQ(runningFor(*view, "transform"), 1.5);
    EXPECT_EQ(runningFor(*normal, "opacity"), 0.25);
    EXPECT_EQ(normal->alpha(), 1);
}

TEST_F(RotatingViewsTest, InputViewsAreTaggedStackedAndDeaf) {
    RotateView view({0, 0, 7, 7});
    auto disabled = std::make_shared<kit::View>(kit::Rect(3, 4, 5, 6));
    auto normal = std::make_shared<kit::View>(kit::Rect(1, 1, 2, 2));
    view.setNormalInputView(normal);
    view.setDisableInputView(disabled);
    EXPECT_EQ(view.normalInputView(), normal);
    EXPECT_EQ(view.disableInputView(), disabled);
    // Adding the disabled view moves its origin to 0, 0 and keeps its size of 5x6.
    EXPECT_EQ(disabled->frame(), kit::Rect(0, 0, 5, 6));
    EXPECT_FALSE(disabled->isUserInteractionEnabled());
    // Although the normal view was set first, the disabled view sits below it in the subviews.
    EXPECT_EQ(view.subviews(), (std::vector<std::shared_ptr<kit::View>>{disabled, normal}));
}

TEST_F(RotatingViewsTest, LabelViewLooks) {
    LabelRotateView view({0, 0, 125, 40});
    view.setTitle("Distance");
    EXPECT_EQ(view.normalLabel()->text(), "Distance");
    EXPECT_EQ(view.disableLabel()->text(), "Distance");
    EXPECT_EQ(view.normalLabel()->textColor(), kit::Color::rgb255(255, 194, 0));
    EXPECT_TRUE(view.normalLabel()->font().bold);
    EXPECT_EQ(view.subviews().front(), view.disableLabel()) << "the disabled label lies lowest";
    EXPECT_EQ(view.subviews().back(), view.rotateView()) << "the rotating view on top";
    // The rotating view is centred in the 125x40 frame: x = 125 / 2 = 62.5, y = 40 / 2 = 20.
    EXPECT_EQ(view.rotateView()->center(), (kit::Point{62.5, 20}));

    struct Case {
        bool disable;
        bool animated;
        double normalAlpha;
        double disableAlpha;
        double turn;
    };
    // Disabling turns the rotating view a half turn and shows the disabled label, and enabling
    // turns it back. Enabling without animation leaves the disabled label at alpha 0.1, while the
    // animated path fades it to 0.
    const Case cases[] = {
        {true, false, 0, 1, M_PI},
        {false, false, 1, 0.1, 0},  // at once the disabled label stays faintly visible
        {true, true, 0, 1, M_PI},
        {false, true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disable << c.animated);
        c.disable ? view.changeToDisableStateAnimated(c.animated)
                  : view.changeToNormalStateAnimated(c.animated);
        EXPECT_EQ(view.normalLabel()->alpha(), c.normalAlpha);
        EXPECT_EQ(view.disableLabel()->alpha(), c.disableAlpha);
        // The absolute value is taken because the half turn may read as π or -π.
        EXPECT_NEAR(std::abs(angle(*view.rotateView())), c.turn, 1e-9);
        EXPECT_EQ(view.rotateView()->normalInputView()->alpha(), c.disable ? 0 : 1);
        EXPECT_EQ(runningFor(*view.normalLabel(), "opacity"), c.animated ? 0.25 : 0);
        // Each case moves past the 0.25 s animation so the next one starts from rest.
        advance(0.3);
    }
}

TEST_F(RotatingViewsTest, RotateViewOffsetsAddUp) {
    LabelRotateView view({10, 0, 100, 40});
    const double first = view.rotateView()->center().x;
    // The offset is added to the current centre each time it is set. Two calls of 35 move the
    // centre by 70, while the getter reports only the last value.
    view.setRotateViewOffsetX(35);
    view.setRotateViewOffsetX(35);
    EXPECT_EQ(view.rotateView()->center().x, first + 70);
    EXPECT_EQ(view.rotateViewOffsetX(), 35);
}

class Listener : public ChooseOneButtonDelegate {
public:
    // Records each reported index in order, so repeated taps show up as repeated entries.
    void chooseOneButton(ChooseOneButton&, int index) override { chosen.push_back(index); }
    std::vector<int> chosen;
};

// Overrides nothing, so taps go to the delegate's default handler and leave Listener's record
// untouched.
class DeafListener : public ChooseOneButtonDelegate {};

TEST_F(RotatingViewsTest, SortSelectorChoosesByTap) {
    // On screen, where a finger reaches it.
    auto window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    // The selector must sit in a key, visible window for qbtest::tap to reach its buttons.
    window->makeKeyAndVisible();
    auto shown = kit::View::make<ChooseOneButton>(kit::Rect(0, 0, 375, 40));
    window->addSubview(shown);
    auto& selector = *shown;
    auto listener = std::make_shared<Listener>();
    auto tap = [&](int tag) {
        EXPECT_TRUE(qbtest::tap(*std::dynamic_pointer_cast<kit::Button>(selector.viewWithTag(tag))));
    };
    auto looks = [&] {
        std::vector<double> alphas;
        for (const auto& label : {selector.labelView1(), selector.labelView2(), selector.labelView3()})
            alphas.push_back(label->normalLabel()->alpha());
        return alphas;
    };
    // Three labels share the 375-point width, so each is 375 / 3 = 125 wide. Tags 17, 18 and 19
    // name the buttons from left to right, which puts tag 19 at x 250 and makes the reported index
    // tag - 17.
    EXPECT_EQ(selector.labelWidth(), 125);
    EXPECT_EQ(selector.labelView2()->title(), "Distance");
    EXPECT_EQ(selector.viewWithTag(19)->frame(), kit::Rect(250, 0, 125, 40));
    // Only the first label is shown as chosen at the start.
    EXPECT_EQ(looks(), (std::vector<double>{1, 0, 0}));

    selector.setDelegate(listener);
    // Tapping the button already chosen (19 twice) is still reported to the delegate, as the
    // recorded 2, 2 shows.
    const std::pair<int, std::vector<double>> taps[] = {
        {18, {0, 1, 0}}, {19, {0, 0, 1}}, {19, {0, 0, 1}}, {17, {1, 0, 0}}};
    for (const auto& [tag, expected] : taps) {
        tap(tag);
        EXPECT_EQ(looks(), expected) << tag;
        if (tag == 18) {
            // The newly chosen label fades in over the default 0.25 s.
            EXPECT_EQ(runningFor(*selector.labelView2()->normalLabel(), "opacity"), 0.25);
        }
        advance(0.3);
    }
    EXPECT_EQ(listener->chosen, (std::vector<int>{1, 2, 2, 0}));

    auto deaf = std::make_shared<DeafListener>();
    selector.setDelegate(deaf);
    tap(18);
    EXPECT_EQ(looks(), (std::vector<double>{0, 1, 0}));
    // The looks still change under the deaf delegate, but the earlier listener gets nothing new.
    EXPECT_EQ(listener->chosen.size(), 4u);

    selector.setDelegate(listener);
    // Dropping the test's only strong reference must empty the selector's delegate. A tap with no
    // delegate must then go through without reporting anywhere.
    listener.reset();
    EXPECT_EQ(selector.delegate(), nullptr) << "the delegate is not kept alive";
    tap(17);
    window->setHidden(true);
}

TEST_F(RotatingViewsTest, LemonSpinnerFramesThroughShowHideShow) {
    LemonRotateView lemon({20, 30, 50, 50});
    lemon.show();
    EXPECT_TRUE(lemon.subviews().empty()) << "nothing before buildView";

    lemon.buildView();
    auto picture = lemon.imageView();
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->image().isNull());
    const auto& places = lemon.storeValue();
    // The start place lies 10 points above the rest place and the end place 10 below it, all in
    // the view's own 50x50 coordinates.
    EXPECT_EQ(places.midRect, kit::Rect(0, 0, 50, 50));
    EXPECT_EQ(places.startRect, kit::Rect(0, -10, 50, 50));
    EXPECT_EQ(places.endRect, kit::Rect(0, 10, 50, 50));
    // After buildView the picture waits invisible at the start place.
    EXPECT_EQ(picture->frame(), places.startRect);
    EXPECT_EQ(picture->alpha(), 0);

    // The turning shows in the drawn transform: 135 degrees a second from the last show.
    auto drawnDegrees = [&] {
        const auto& t = picture->layer().presentation().transform;
        return std::atan2(t.b, t.a) * 180 / M_PI;
    };
    // Each round spans 1.2 s of virtual time, 0.6 after show and 0.6 after hide. One turning
    // therefore advances 1.2 × 135 = 162 degrees per round.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        lemon.show();
        EXPECT_EQ(picture->frame(), places.midRect);
        EXPECT_EQ(picture->alpha(), 1);
        // The slide lasts 0.5 s and has only just begun, so the drawn centre is still that of the
        // start place: -10 + 50 / 2 = 15.
        EXPECT_EQ(runningFor(*picture, "position"), 0.5);
        EXPECT_EQ(picture->layer().presentation().position.y, 15) << "it enters from 10 pt above";
        // Moving 0.6 s lets the 0.5 s slide finish before hide starts its own.
        advance(0.6);

        lemon.hide();
        EXPECT_EQ(picture->frame(), places.endRect);
        EXPECT_EQ(picture->alpha(), 0);
        advance(0.6);
        EXPECT_EQ(picture->frame(), places.startRect) << "back above its rest once hidden";
        // Hide leaves the turning on. A second show adds a turning of its own that goes on from what
        // the first shows (324 degrees, drawn as -36): one turning alone would be at -36 now.
        EXPECT_NEAR(drawnDegrees(), round == 1 ? 1.2 * 135 : -36 + 1.2 * 135, 0.01);
    }
    EXPECT_EQ(picture->transform(), kit::AffineTransform::identity()) << "the turning is drawn only";
}

}  // namespace

}  // namespace qb
