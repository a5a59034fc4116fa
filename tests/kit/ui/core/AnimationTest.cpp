/*
 * Checks how view-block animations and layer animations change a view's presentation values over
 * time while its model values stay as set. Each test animates one 100 by 100 view, moves the
 * fixture's clock with advance, then reads the layer's presentation state, its animation keys and
 * the completion flags gathered by record. Block animations set the model at once and run their
 * completion once per block, with false when the animation was replaced, removed or its view
 * destroyed. Layer animations (basic, keyframe, spring and groups) leave the model untouched and
 * report through onStop.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "kit/gfx/RecordingCanvas.h"
#include "kit/ui/AnimationGroup.h"
#include "kit/ui/BasicAnimation.h"
#include "kit/ui/KeyframeAnimation.h"
#include "kit/ui/SpringAnimation.h"
#include "kit/ui/View.h"
#include "tests/kit/ui/core/UiCoreFixture.h"

namespace kit {
namespace {

class AnimationTest : public UiCoreFixture {
protected:
    std::shared_ptr<View> view = View::make(Rect{0, 0, 100, 100});
    // Finished flags from completion blocks, in the order they ran.
    std::vector<bool> completions;
    View::Completion record() {
        return [this](bool finished) { completions.push_back(finished); };
    }
    // The transform's a component, which the scale animations in these tests drive.
    double scaleShown() const { return view->layer().presentation().transform.a; }
};

// Linear over one second: the centre moves from x 50 to 150, so at 0.5 s the presentation x is 100
// and opacity, halfway from 1 to 0, is 0.5. Right after the call the presentation still shows the
// old centre while frame and alpha already hold the new values.
TEST_F(AnimationTest, ModelChangesAtOnceAndTheCompletionRunsAtTheEnd) {
    View::animate(
        1.0, 0, AnimationCurveLinear,
        [&] {
            view->setFrame({100, 0, 100, 100});
            view->setAlpha(0);
        },
        record());
    EXPECT_EQ(view->frame(), (Rect{100, 0, 100, 100}));
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->layer().presentation().position, (Point{50, 50}));

    advance(0.5);
    auto halfway = view->layer().presentation();
    EXPECT_DOUBLE_EQ(halfway.position.x, 100);
    EXPECT_DOUBLE_EQ(halfway.opacity, 0.5);
    EXPECT_TRUE(completions.empty());

    advance(0.5);
    EXPECT_EQ(completions, std::vector<bool>{true}) << "once, for both values";
    EXPECT_TRUE(view->layer().animationKeys().empty());
    EXPECT_EQ(view->layer().presentation().position, (Point{150, 50}));
}

// The delay keeps opacity at 1 until 0.5 s; at 1.0 s the animation is half through its one-second
// run, opacity 0.5, and the completion runs at 0.5 + 1.0 = 1.5 s, not at 1.49.
TEST_F(AnimationTest, ADelayedAnimationShowsTheOldValueUntilItStarts) {
    View::animate(
        1.0, 0.5, AnimationCurveLinear, [&] { view->setAlpha(0); }, record());
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 1);
    advance(0.75);
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 0.5);
    advance(0.49);
    EXPECT_TRUE(completions.empty());
    advance(0.01);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

// The second block, begun from the current state, replaces the first's animation of the same
// property; the first completion then gets false and the second true after its full second.
TEST_F(AnimationTest, AReplacedAnimationReportsThatItDidNotFinish) {
    View::animate(
        1.0,
        [&] {
            view->setCenter({0, 0});
        },
        record());
    advance(0.4);
    View::animate(
        1.0, 0, AnimationBeginFromCurrentState,
        [&] {
            view->setCenter({10, 10});
        },
        record());
    EXPECT_TRUE(completions.empty()) << "told on the next turn, not inside the call";
    // Runs the pending run-loop turn without moving time, which is when the replaced block's
    // completion is delivered.
    advance(0);
    EXPECT_EQ(completions, std::vector<bool>{false});
    advance(1.0);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

// Removing the animations does not undo the model change: alpha keeps 0.5, and the block completes
// with false.
TEST_F(AnimationTest, RemovingAllAnimationsEndsTheBlockUnfinished) {
    View::animate(
        1.0, [&] { view->setAlpha(0.5); }, record());
    view->layer().removeAllAnimations();
    advance(2);
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_EQ(view->alpha(), 0.5);
}

// Setting alpha to the value it already has adds no animation, yet the completion still waits the
// 0.2 s delay plus 0.3 s duration.
TEST_F(AnimationTest, ABlockWithoutChangesCompletesAfterDelayAndDuration) {
    View::animate(
        0.3, 0.2, AnimationOptionNone, [&] { view->setAlpha(1); }, record());
    advance(0.49);
    EXPECT_TRUE(completions.empty());
    advance(0.01);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

// With zero duration no animation key is added and the presentation already shows the new value;
// the completion is still deferred to the next run-loop turn.
TEST_F(AnimationTest, ZeroDurationChangesWithoutAnimating) {
    View::animate(
        0, [&] { view->setAlpha(0.5); }, record());
    EXPECT_TRUE(view->layer().animationKeys().empty());
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 0.5);
    advance(0);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

// Destroying the view reports its block as unfinished on the next turn, and exactly once.
TEST_F(AnimationTest, AViewThatGoesAwayEndsItsAnimationsUnfinished) {
    View::animate(
        1.0, [&] { view->setAlpha(0.5); }, record());
    view.reset();
    advance(0);
    EXPECT_EQ(completions, std::vector<bool>{false});
    advance(2);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(AnimationTest, PerformWithoutAnimationInsideABlock) {
    View::animate(1.0, [&] {
        view->setAlpha(0.5);
        View::performWithoutAnimation([&] { view->setCenter({0, 0}); });
    });
    // Only opacity is animated; the centre change inside performWithoutAnimation is applied
    // without an animation key.
    EXPECT_EQ(view->layer().animationKeys(), std::vector<std::string>{"opacity"});
}

// A scale from 0.8 to 1.0 over 0.4 s reads 0.9 at 0.2 s while the view's own transform stays
// identity; once finished it is removed from the layer and onStop gets true.
TEST_F(AnimationTest, LayerAnimationsRunWithoutTouchingTheModel) {
    std::optional<bool> stopped;
    auto bounce = std::make_shared<BasicAnimation>("transform.scale", 0.8, 1.0);
    bounce->duration = 0.4;
    bounce->onStop = [&](bool finished) { stopped = finished; };
    view->layer().addAnimation(bounce, "bounce");

    EXPECT_EQ(view->layer().animationForKey("bounce"), bounce);
    EXPECT_DOUBLE_EQ(scaleShown(), 0.8);
    advance(0.2);
    EXPECT_DOUBLE_EQ(scaleShown(), 0.9);
    EXPECT_TRUE(view->transform().isIdentity());
    advance(0.2);
    EXPECT_EQ(stopped, true);
    EXPECT_EQ(view->layer().animationForKey("bounce"), nullptr);
    EXPECT_DOUBLE_EQ(scaleShown(), 1.0);
}

// Rotation from 0 to 6 radians per one-second pass; at 100.5 s the pass is half done, angle 3, so
// the transform's b component is sin(3). Removing it ends it with onStop false on the next turn.
TEST_F(AnimationTest, EndlessAnimationRunsUntilRemoved) {
    std::optional<bool> stopped;
    auto spin = std::make_shared<BasicAnimation>("transform.rotation", 0.0, 6.0);
    spin->duration = 1;
    spin->repeatCount = Animation::kForever;
    spin->onStop = [&](bool finished) { stopped = finished; };
    view->layer().addAnimation(spin, "spin");
    advance(100.5);
    EXPECT_NEAR(view->layer().presentation().transform.b, std::sin(3.0), 1e-9);
    EXPECT_FALSE(stopped);
    view->layer().removeAnimation("spin");
    advance(0);
    EXPECT_EQ(stopped, false);
    EXPECT_EQ(view->layer().animationForKey("spin"), nullptr);
}

// A pass is 1 s and a forward-and-back cycle 2 s, so 1.5 repeats end at 3 s on a forward pass at
// opacity 0. At 0.25 s forward gives 0.75; at 1.5 s half back gives 0.5; at 2.25 s forward again
// gives 0.75. With removedOnCompletion false and fillsForwards the end value stays and the
// animation remains on the layer.
TEST_F(AnimationTest, RepeatsAutoreversesAndKeepsTheEndWhenAskedTo) {
    auto fade = std::make_shared<BasicAnimation>("opacity", 1.0, 0.0);
    fade->duration = 1;
    fade->autoreverses = true;
    fade->repeatCount = 1.5;  // forward, back, forward
    fade->removedOnCompletion = false;
    fade->fillsForwards = true;
    view->layer().addAnimation(fade, "fade");
    auto opacityAt = [&](double t) {
        // Moves the clock to absolute time t, since advance takes a step rather than a time.
        advance(t - loop.now());
        return view->layer().presentation().opacity;
    };
    EXPECT_DOUBLE_EQ(opacityAt(0.25), 0.75);
    EXPECT_DOUBLE_EQ(opacityAt(1.5), 0.5);
    EXPECT_DOUBLE_EQ(opacityAt(2.25), 0.75);
    EXPECT_DOUBLE_EQ(opacityAt(10), 0.0) << "the end value stays";
    EXPECT_NE(view->layer().animationForKey("fade"), nullptr);
}

// With damping 4 the scale rises above 1.05 before settling; one pass lasts exactly
// settlingDuration, after which the animation is gone from the layer. fitTo(0.5, 0.3) must yield a
// spring settling in about 0.5 s whose displacementAt(0.5) is within 0.002 of 1.
TEST_F(AnimationTest, SpringOvershootsThenSettles) {
    auto spring = std::make_shared<SpringAnimation>("transform.scale", 0.8, 1.0);
    spring->damping = 4;  // springy
    double settle = spring->settlingDuration();
    EXPECT_GT(settle, 0.5);
    EXPECT_DOUBLE_EQ(spring->passDuration(), settle);
    view->layer().addAnimation(spring, "bounce");
    double highest = 0;
    for (double t = 0; t < settle; t += 0.01) {
        advance(0.01);
        highest = std::max(highest, scaleShown());
    }
    EXPECT_GT(highest, 1.05);
    EXPECT_EQ(view->layer().animationForKey("bounce"), nullptr);

    SpringAnimation fitted;
    fitted.fitTo(0.5, 0.3);
    EXPECT_NEAR(fitted.settlingDuration(), 0.5, 0.05);
    EXPECT_NEAR(fitted.displacementAt(0.5), 1, 0.002);
}

// The block completes after its 0.5 s, not at 0.49 s.
TEST_F(AnimationTest, SpringViewAnimationCompletesAfterItsDuration) {
    View::animateWithSpring(
        0.5, 0, 0.5, 0, AnimationOptionNone,
        [&] {
            view->setCenter({150, 50});
        },
        record());
    advance(0.49);
    EXPECT_TRUE(completions.empty());
    advance(0.01);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(AnimationTest, KeyframesFollowTheirKeyTimes) {
    auto path = std::make_shared<KeyframeAnimation>(
        "position", std::vector<AnimationValue>{Point{0, 0}, Point{100, 0}, Point{100, 100}});
    path->keyTimes = {0, 0.25, 1};
    path->duration = 1;
    view->layer().addAnimation(path, "path");
    advance(0.125);
    EXPECT_EQ(view->layer().presentation().position, (Point{50, 0}));
    advance(0.5);
    EXPECT_EQ(view->layer().presentation().position, (Point{100, 50}));
}

// Member times count from the group's start: fade begins at 1 s, so the group lasts 2 s. At 0.5 s
// move is at 50 and fade has not begun; at 1.5 s fade is half done, 0.5; at 2 s the group stops
// with true.
TEST_F(AnimationTest, GroupRunsItsMembersOnItsOwnClock) {
    auto group = std::make_shared<AnimationGroup>();
    auto move = std::make_shared<BasicAnimation>("position.x", 0.0, 100.0);
    move->duration = 1;
    auto fade = std::make_shared<BasicAnimation>("opacity", 1.0, 0.0);
    fade->beginTime = 1;
    fade->duration = 1;
    group->animations = {move, fade};
    std::optional<bool> stopped;
    group->onStop = [&](bool finished) { stopped = finished; };
    view->layer().addAnimation(group, "group");

    EXPECT_DOUBLE_EQ(group->passDuration(), 2);
    advance(0.5);
    EXPECT_DOUBLE_EQ(view->layer().presentation().position.x, 50);
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 1);
    advance(1.0);
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 0.5);
    advance(0.5);
    EXPECT_EQ(stopped, true);
}

// At 0.75 s of a linear fade from 1 to 0 the alpha is 0.25; the single recorded op is the
// background fill, drawn with that alpha.
TEST_F(AnimationTest, DrawingShowsTheAnimationAsItStands) {
    view->setBackgroundColor(Color::black());
    View::animate(1.0, 0, AnimationCurveLinear, [&] { view->setAlpha(0); });
    advance(0.75);
    RecordingCanvas canvas;
    view->drawHierarchy(canvas);
    ASSERT_EQ(canvas.ops().size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.ops()[0].alpha, 0.25);
}

}  // namespace
// What the host's `idle` waits for: animations that end by themselves, until they have ended.
TEST_F(AnimationTest, EndingAnimationsAreToldApartFromEndlessOnesAndKeptOnes) {
    auto& layer = view->layer();
    EXPECT_FALSE(layer.hasEndingAnimations());
    // An endless animation is never counted as ending.
    auto endless = std::make_shared<BasicAnimation>("opacity", 1.0, 0.5);
    endless->repeatCount = Animation::kForever;
    layer.addAnimation(endless, "pulse");
    EXPECT_FALSE(layer.hasEndingAnimations());

    auto kept = std::make_shared<BasicAnimation>("opacity", 1.0, 0.0);
    kept->duration = 1;
    kept->removedOnCompletion = false;
    layer.addAnimation(kept, "fade");
    // A kept animation counts only until its duration is over, even though it stays on the layer
    // afterwards.
    EXPECT_TRUE(layer.hasEndingAnimations());
    advance(0.99);
    EXPECT_TRUE(layer.hasEndingAnimations());
    advance(0.01);
    EXPECT_FALSE(layer.hasEndingAnimations()) << "ended, though still on the layer";
    EXPECT_TRUE(layer.animationForKey("fade"));
}

}  // namespace kit
