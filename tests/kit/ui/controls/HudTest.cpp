/*
 * Tests Hud on a 375×667 host view with the virtual clock: delayed and animated hiding, stacking
 * of several HUDs, hideHUDForView, the delegate and onHidden callbacks, hit testing, bezel
 * geometry and bezel colour. advanceTo turns absolute times into deltas for RunLoop::advance, so
 * each test reads as a timeline. hudCount counts HUDs still attached to the host, including any
 * that are fading out.
 */
#include "kit/ui/Hud.h"

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"

using namespace kit;

namespace {

// Counts hudWasHidden calls; it is held in a shared_ptr because setDelegate takes one.
struct HiddenCounter : HudDelegate {
    int hidden = 0;
    void hudWasHidden(Hud&) override { ++hidden; }
};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
    }
    void TearDown() override { RunLoop::main().reset(); }

    // Advances by the gap between the target time and now; at now 1.99, advanceTo(2.0) advances
    // 0.01.
    void advanceTo(double time) { RunLoop::main().advance(time - RunLoop::main().now()); }
    std::size_t hudCount() const { return Hud::allHUDsForView(*host).size(); }

    std::shared_ptr<View> host = View::make<View>(Rect{0, 0, 375, 667});
};

// A hide delayed 2 s: the HUD is still showing at 1.99 and stops at 2.0, but it stays attached
// while it fades. It is removed, and the delegate called once, kAnimationDuration later; five more
// seconds bring no second call.
TEST_F(HudTest, HidesAfterTheDelayAndLeavesWhenTheAnimationEnds) {
    auto hud = Hud::showHUDAddedTo(*host, true);
    auto counter = std::make_shared<HiddenCounter>();
    hud->setDelegate(counter);
    EXPECT_EQ(hud->frame(), host->bounds());
    EXPECT_EQ(hud->alpha(), 1);
    hud->hide(true, 2.0);

    advanceTo(1.99);
    EXPECT_TRUE(hud->isShowing());
    advanceTo(2.0);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hudCount(), 1u);  // still fading out
    EXPECT_EQ(counter->hidden, 0);
    advanceTo(2.0 + Hud::kAnimationDuration);
    EXPECT_EQ(hudCount(), 0u);
    EXPECT_EQ(counter->hidden, 1);
    RunLoop::main().advance(5);
    EXPECT_EQ(counter->hidden, 1);
}

// The first HUD hides at 0+2 = 2.0 and the second at 1+3 = 4.0. At 2.5 only the second remains, so
// the first one's fade has finished by then. allHUDsForView lists HUDs oldest first.
TEST_F(HudTest, TwoToastsStackAndEachHidesAfterItsOwnDuration) {
    auto first = Hud::showHUDAddedTo(*host, true);
    first->setMode(HudMode::Text);
    first->hide(true, 2.0);
    advanceTo(1.0);
    auto second = Hud::showHUDAddedTo(*host, true);
    second->setMode(HudMode::Text);
    second->hide(true, 3.0);
    EXPECT_EQ(Hud::allHUDsForView(*host), (std::vector{first, second}));

    advanceTo(2.5);
    EXPECT_EQ(Hud::allHUDsForView(*host), (std::vector{second}));
    advanceTo(4.0 + Hud::kAnimationDuration);
    EXPECT_EQ(hudCount(), 0u);
}

// With no HUD, the call returns false. It hides the topmost HUD that is still showing, so the
// second call moves on to the bottom one while the top one fades. The third call finds none
// showing and returns false.
TEST_F(HudTest, HideHudForViewHidesTheTopmostShowingOne) {
    EXPECT_FALSE(Hud::hideHUDForView(*host, false));
    auto bottom = Hud::showHUDAddedTo(*host, false);
    auto top = Hud::showHUDAddedTo(*host, false);
    EXPECT_TRUE(Hud::hideHUDForView(*host, true));
    EXPECT_FALSE(top->isShowing());
    EXPECT_TRUE(Hud::hideHUDForView(*host, true));  // the top one is already going
    EXPECT_FALSE(bottom->isShowing());
    EXPECT_FALSE(Hud::hideHUDForView(*host, true));
    RunLoop::main().advance(Hud::kAnimationDuration);
    EXPECT_EQ(hudCount(), 0u);
}

// show cancels the pending one-second hide, so the HUD is still up two seconds later.
TEST_F(HudTest, ShowingAgainCancelsADelayedHide) {
    auto hud = Hud::showHUDAddedTo(*host, false);
    hud->hide(false, 1.0);
    hud->show(false);
    RunLoop::main().advance(2);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hudCount(), 1u);
}

TEST_F(HudTest, HidingWithoutAnimationEndsAtOnce) {
    // Built on the host and added by hand rather than through showHUDAddedTo. hide(false) calls
    // onHidden at once but leaves the HUD in place. Hiding an already hidden HUD does not call it
    // again.
    auto hud = View::make<Hud>(*host);
    host->addSubview(hud);
    int hidden = 0;
    hud->onHidden = [&](Hud&) { ++hidden; };
    hud->show(false);
    hud->hide(false);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(hud->superview(), host.get());  // not added by showHUDAddedTo: it stays
    hud->hide(false);                         // already hidden
    EXPECT_EQ(hidden, 1);
}

// While shown, the HUD takes hits anywhere on the host. Once an animated hide starts, it stops
// taking them, even while it is still fading.
TEST_F(HudTest, TakesTheHostsTouchesOnlyWhileShown) {
    auto hud = Hud::showHUDAddedTo(*host, false);
    EXPECT_EQ(host->hitTest({10, 10}), hud);
    hud->hide(true);
    EXPECT_NE(host->hitTest({10, 10}), hud);
}

TEST_F(HudTest, BezelWrapsItsContentWithTheMargin) {
    auto hud = View::make<Hud>(*host);
    hud->setMargin(10);
    hud->show(false);
    // A spinner and no label.
    EXPECT_EQ(hud->bezelRect().size, (Size{37 + 20, 37 + 20}));
    // A 37×37 spinner plus a margin of 10 on each side gives a 57×57 bezel, centred on the host.
    EXPECT_EQ(hud->bezelRect().center(), host->bounds().center());

    hud->setLabelText("全力加载中...");
    hud->setLabelFont(Font::systemFont(14));
    Label sample;
    sample.setFont(Font::systemFont(14));
    sample.setText("全力加载中...");
    Size label = sample.sizeThatFits({});
    // With a label, the bezel is as wide as the wider of the spinner and the label, and as tall as
    // the spinner, kPadding and the label together, each plus 20 for the margins.
    EXPECT_EQ(hud->bezelRect().size,
              (Size{std::max(37.0, label.width) + 20, 37 + Hud::kPadding + label.height + 20}));

    hud->setMode(HudMode::Text);
    // Text mode drops the spinner, leaving the label plus margins.
    EXPECT_EQ(hud->bezelRect().size, (Size{label.width + 20, label.height + 20}));

    hud->setYOffset(-100);
    hud->setMinSize({200, 100});
    // The minimum size gives 200×100. x = (375−200)/2 = 87.5, and y = (667−100)/2 − 100 = 183.5.
    EXPECT_EQ(hud->bezelRect(), (Rect{87.5, 183.5, 200, 100}));
}

// The custom view replaces the spinner, becomes the HUD's subview and is centred on the host. Its
// 200×40 size gives a 240×80 bezel, which implies a default margin of 20.
TEST_F(HudTest, CustomViewModeShowsTheViewInsteadOfTheSpinner) {
    auto hud = Hud::showHUDAddedTo(*host, false);
    auto toast = View::make<Label>(Rect{0, 0, 200, 40});
    hud->setCustomView(toast);
    hud->setMode(HudMode::CustomView);
    hud->layoutIfNeeded();
    EXPECT_EQ(toast->superview(), hud.get());
    EXPECT_EQ(toast->center(), host->bounds().center());
    EXPECT_EQ(hud->bezelRect().size, (Size{240, 80}));
}

// By default the bezel is black at opacity 0.8, and setOpacity changes that alpha. A colour set
// with setColor is used as given, including its own alpha.
TEST_F(HudTest, BezelColourIsTheGivenColourOrBlackAtTheOpacity) {
    Hud hud;
    EXPECT_EQ(hud.bezelColor(), Color::black().withAlpha(0.8));
    hud.setOpacity(0.5);
    EXPECT_EQ(hud.bezelColor(), Color::black().withAlpha(0.5));
    hud.setColor(Color::rgb255(0x9c, 0xdf, 0xde, 0.96));
    EXPECT_EQ(hud.bezelColor(), Color::rgb255(0x9c, 0xdf, 0xde, 0.96));
}

}  // namespace
