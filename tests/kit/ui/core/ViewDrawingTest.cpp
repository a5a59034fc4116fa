/*
 * Exercises View::drawHierarchy on two canvases. RecordingCanvas keeps every operation, with its
 * colour, alpha, bounds and groups, and draws everything. CairoCanvas paints real pixels and lets
 * views outside its extent, or under an opaque cover, be skipped. The tests cover painting order,
 * border placement, rounded clips, multiplied alpha, scrolled bounds and transforms, group
 * compositing for translucent views, culling, and windows hiding one another through
 * Application::draw. Counted subclasses count drawRect calls to tell which views were visited.
 */
#include <functional>

#include <gtest/gtest.h>

#include "kit/gfx/CairoCanvas.h"
#include "kit/gfx/RecordingCanvas.h"
#include "kit/ui/Application.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Fills its rect inset by one with a distinct colour, so its content op can be told apart from the
// background fill.
class Marked : public View {
public:
    using View::View;
    void drawRect(Canvas& canvas, const Rect& rect) override { canvas.fillRect(rect.insetBy(1, 1), mark); }
    Color mark = Color::rgb(0, 0, 1);
};

// The four ops come in order: background, drawRect content, subview background, then border
// stroke.
TEST(ViewDrawing, BackgroundThenContentThenSubviewsThenBorder) {
    auto parent = View::make<Marked>(Rect{0, 0, 100, 100});
    parent->setBackgroundColor(Color::whiteColor());
    parent->layer().borderWidth = 2;
    parent->layer().borderColor = Color::red();
    auto child = View::make(Rect{10, 20, 30, 30});
    child->setBackgroundColor(Color::gray());
    parent->addSubview(child);

    RecordingCanvas canvas;
    parent->drawHierarchy(canvas);
    auto& ops = canvas.ops();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].color, Color::whiteColor());
    EXPECT_EQ(ops[1].color, parent->mark);
    EXPECT_EQ(ops[2].color, Color::gray());
    EXPECT_EQ(ops[2].deviceBounds(), (Rect{10, 20, 30, 30}));
    EXPECT_EQ(ops[3].kind, CanvasOp::Kind::Stroke);
    EXPECT_EQ(ops[3].stroke.width, 2);
    // A width-2 stroke is centred on a rect inset by half the width, 1 on each side, so its outer
    // edge meets the 100 x 100 bounds.
    EXPECT_EQ(ops[3].bounds, (Rect{1, 1, 98, 98}));  // the border lies inside the bounds
}

// Alpha multiplies down the tree, giving 0.5 × 0.5 = 0.25. The child at 50..150 is clipped by the
// parent's 100 x 100 bounds, leaving a visible 50 x 50.
TEST(ViewDrawing, ClipsToTheRoundedBoundsAndMultipliesAlpha) {
    auto parent = View::make(Rect{0, 0, 100, 100});
    parent->setClipsToBounds(true);
    parent->layer().cornerRadius = 10;
    parent->setAlpha(0.5);
    auto child = View::make(Rect{50, 50, 100, 100});
    child->setBackgroundColor(Color::black());
    child->setAlpha(0.5);
    parent->addSubview(child);

    RecordingCanvas canvas;
    parent->drawHierarchy(canvas);
    // Only the parent clips, so there is exactly one clip op and its path contains curve elements
    // from the corner radius.
    auto clips = canvas.opsOfKind(CanvasOp::Kind::Clip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].bounds, (Rect{0, 0, 100, 100}));
    bool curved = false;
    for (auto& element : clips[0].path.elements()) curved = curved || element.op == Path::Op::Curve;
    EXPECT_TRUE(curved) << "the clip follows the rounded corners";

    auto fills = canvas.opsOfKind(CanvasOp::Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_DOUBLE_EQ(fills[0].alpha, 0.25);
    EXPECT_EQ(fills[0].visibleBounds(), (Rect{50, 50, 50, 50}));
}

// The child's centre is (20, 55); scaling by 2 around it gives 40 x 20 at (0, 45). The parent's
// bounds origin y of 40 then shifts that up to (0, 5).
TEST(ViewDrawing, ScrolledBoundsAndTransformsPlaceTheSubviews) {
    auto root = View::make(Rect{0, 0, 100, 100});
    auto parent = View::make(Rect{0, 0, 100, 100});
    parent->setBounds({0, 40, 100, 100});
    root->addSubview(parent);
    auto child = View::make(Rect{10, 50, 20, 10});
    child->setBackgroundColor(Color::black());
    child->setTransform(AffineTransform::scale(2, 2));
    parent->addSubview(child);

    RecordingCanvas canvas;
    root->drawHierarchy(canvas);
    ASSERT_EQ(canvas.ops().size(), 1u);
    EXPECT_EQ(canvas.ops()[0].deviceBounds(), (Rect{0, 5, 40, 20}));
}

// A view at half alpha fades as one picture: its overlapping subviews do not show through each
// other, so the overlap looks like the rest.
TEST(ViewDrawing, TranslucentViewIsComposedAsOnePicture) {
    // The two black children overlap at x 10..20, and the parent's alpha applies to them together.
    auto parent = View::make(Rect{0, 0, 40, 10});
    parent->setAlpha(0.5);
    for (double x : {0.0, 10.0}) {
        auto child = View::make(Rect{x, 0, 20, 10});
        child->setBackgroundColor(Color::black());
        parent->addSubview(child);
    }
    CairoCanvas canvas({40, 10});
    canvas.clear(Color::whiteColor());
    parent->drawHierarchy(canvas);
    // Pixel 5 is covered by one child and pixel 15 by both; equal values show the overlap was not
    // darkened twice.
    EXPECT_EQ(canvas.pixel(5, 5), canvas.pixel(15, 5));
    EXPECT_EQ(canvas.pixel(5, 5) >> 24, 0x7Fu);

    RecordingCanvas recording;
    parent->drawHierarchy(recording);
    // The recording shows one group wrapping both child fills, which is how the pair is faded as
    // one picture.
    ASSERT_EQ(recording.groups().size(), 1u);
    EXPECT_EQ(recording.groups()[0].end - recording.groups()[0].begin, 2u);
}

// Counts drawRect calls so the tests can tell whether a view was visited at all.
class Counted : public View {
public:
    using View::View;
    void drawRect(Canvas&, const Rect&) override { ++draws; }
    int draws = 0;
};

// Views wholly outside the canvas are skipped, unless a part they do not clip reaches into it;
// a recording canvas still sees everything.
TEST(ViewDrawing, ViewsOutsideTheCanvasAreSkipped) {
    // On the 100 x 100 Cairo canvas, `below` starts at y 500 and is skipped. reachingChild sits at
    // 500 − 480 = 20 in content coordinates and is drawn because `reaching` does not clip.
    // clippedChild is skipped because `clipped` limits it to its own offscreen box. `inside`
    // overlaps the corner, so it is drawn.
    auto root = View::make(Rect{0, 0, 100, 100});
    auto content = View::make(Rect{0, 0, 100, 100});
    root->addSubview(content);
    auto below = std::make_shared<Counted>(Rect{0, 500, 100, 40});
    auto reaching = View::make(Rect{0, 500, 10, 10});
    auto reachingChild = std::make_shared<Counted>(Rect{0, -480, 10, 10});
    reaching->addSubview(reachingChild);
    auto clipped = View::make(Rect{0, 500, 10, 10});
    clipped->setClipsToBounds(true);
    auto clippedChild = std::make_shared<Counted>(Rect{0, -480, 10, 10});
    clipped->addSubview(clippedChild);
    auto inside = std::make_shared<Counted>(Rect{90, 90, 40, 40});
    for (auto& view : std::vector<std::shared_ptr<View>>{below, reaching, clipped, inside})
        content->addSubview(view);

    CairoCanvas canvas({100, 100}, 2);
    root->drawHierarchy(canvas);
    EXPECT_EQ(below->draws, 0);
    EXPECT_EQ(reachingChild->draws, 1);
    EXPECT_EQ(clippedChild->draws, 0);
    EXPECT_EQ(inside->draws, 1);

    // Scrolled into view, the row is drawn.
    content->setBounds({0, 450, 100, 100});
    // With content's bounds origin at y 450, `below` lands at 500 − 450 = 50, inside the canvas.
    root->drawHierarchy(canvas);
    EXPECT_EQ(below->draws, 1);

    // A recording canvas has no extent to cull against, so both previously skipped views are drawn
    // once more.
    RecordingCanvas recording;
    content->setBounds({0, 0, 100, 100});
    root->drawHierarchy(recording);
    EXPECT_EQ(below->draws, 2);
    EXPECT_EQ(clippedChild->draws, 1);
}

// What lies under a view that paints the whole canvas opaquely is not drawn; anything that could
// let a pixel of it show keeps it drawn.
TEST(ViewDrawing, WhatAnOpaqueCoverHidesIsNotDrawn) {
    // `change` alters the cover or the canvas before drawing; `hides` tells whether `under` should
    // then be skipped.
    struct Case {
        const char* name;
        std::function<void(ImageView&, Canvas&)> change;
        bool hides;
    };
    // `photo` is fully opaque; `translucent` is the same colour at alpha 0.5, so only its
    // transparency differs.
    Image photo = Image::filled({50, 50}, Color::rgb255(30, 120, 60));
    Image translucent = Image::filled({50, 50}, Color::rgb255(30, 120, 60, 0.5));
    const Case cases[] = {
        {"an opaque picture over the whole canvas", [](ImageView&, Canvas&) {}, true},
        {"an opaque background instead",
         [](ImageView& cover, Canvas&) {
             cover.setImage({});
             cover.setBackgroundColor(Color::whiteColor());
         },
         true},
        {"a picture that fills by its aspect",
         [](ImageView& cover, Canvas&) { cover.setContentMode(ContentMode::ScaleAspectFill); }, true},
        {"a picture with transparency", [&](ImageView& cover, Canvas&) { cover.setImage(translucent); },
         false},
        {"a picture shown at its aspect",
         [](ImageView& cover, Canvas&) { cover.setContentMode(ContentMode::ScaleAspectFit); }, false},
        {"a translucent cover", [](ImageView& cover, Canvas&) { cover.setAlpha(0.99); }, false},
        {"rounded corners", [](ImageView& cover, Canvas&) { cover.layer().cornerRadius = 4; }, false},
        {"a pixel short of the edge",
         [](ImageView& cover, Canvas&) {
             // A height of 99.5 leaves a half-point strip uncovered at the bottom, enough to keep
             // `under` drawn.
             cover.setFrame({0, 0, 100, 99.5});
         },
         false},
        {"turned a little",
         [](ImageView& cover, Canvas&) { cover.setTransform(AffineTransform::rotation(0.01)); }, false},
        {"on a translucent canvas", [](ImageView&, Canvas& canvas) { canvas.setAlpha(0.5); }, false},
        {"hidden", [](ImageView& cover, Canvas&) { cover.setHidden(true); }, false},
    };
    // Each case builds a fresh hierarchy and canvas. `over` sits above the cover and must be drawn
    // in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = View::make(Rect{0, 0, 100, 100});
        auto under = std::make_shared<Counted>(Rect{10, 10, 20, 20});
        under->setBackgroundColor(Color::red());
        auto cover = View::make<ImageView>(photo);
        cover->setFrame({0, 0, 100, 100});
        auto over = std::make_shared<Counted>(Rect{40, 40, 20, 20});
        for (auto& view : std::vector<std::shared_ptr<View>>{under, cover, over}) root->addSubview(view);
        CairoCanvas canvas({100, 100}, 2);
        // The change runs after the cover's frame is set, so a case that sets its own frame
        // replaces the full-canvas one.
        c.change(*cover, canvas);
        root->drawHierarchy(canvas);
        EXPECT_EQ(under->draws, c.hides ? 0 : 1);
        EXPECT_EQ(over->draws, 1);
    }
}

// A window over the whole screen hides the windows under it.
TEST(ViewDrawing, AWindowOverTheScreenHidesThoseUnderIt) {
    // The shared application is reset before and after the test so that windows from other tests
    // do not take part.
    auto& application = Application::shared();
    application.reset();
    auto main = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto under = std::make_shared<Counted>(Rect{0, 0, 10, 10});
    main->addSubview(under);
    main->makeKeyAndVisible();
    CairoCanvas canvas({100, 100});
    application.draw(canvas);
    EXPECT_EQ(under->draws, 1);

    // The full-screen guide window has an opaque background, so the main window's `under` is not
    // drawn again and its count stays 1.
    auto guide = std::make_shared<Window>(Rect{0, 0, 100, 100});
    guide->setBackgroundColor(Color::whiteColor());
    guide->makeKeyAndVisible();
    application.draw(canvas);
    EXPECT_EQ(under->draws, 1);
    // The pixel reads as the guide's white.
    EXPECT_EQ(canvas.pixel(5, 5), 0xFFFFFFFFu);
    application.reset();
}

// A hidden view suppresses its whole subtree, including `inside`, and an alpha-0 view draws
// nothing, so no op is recorded.
TEST(ViewDrawing, HiddenAndTransparentViewsDrawNothing) {
    auto parent = View::make(Rect{0, 0, 100, 100});
    auto hidden = View::make(Rect{0, 0, 10, 10});
    auto clear = View::make(Rect{0, 0, 10, 10});
    hidden->setBackgroundColor(Color::black());
    hidden->setHidden(true);
    clear->setBackgroundColor(Color::black());
    clear->setAlpha(0);
    auto inside = View::make(Rect{0, 0, 5, 5});
    inside->setBackgroundColor(Color::black());
    hidden->addSubview(inside);
    parent->addSubview(hidden);
    parent->addSubview(clear);

    RecordingCanvas canvas;
    parent->drawHierarchy(canvas);
    EXPECT_TRUE(canvas.ops().empty());
}

}  // namespace
}  // namespace kit
