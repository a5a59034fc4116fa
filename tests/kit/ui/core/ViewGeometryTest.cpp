/*
 * Checks a view's geometry. Frame is derived from bounds, centre and transform, and setting a
 * frame writes back into them. Points and rects convert through scrolled bounds, transforms and
 * windows on the screen. Autoresizing masks share a superview's growth among flexible parts.
 * sizeToFit applies the size from sizeThatFits. Fractional results are compared with the
 * near-equality helpers at the top.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Compares within 1e-9 because rotations and proportional shares are computed in floating point,
// and prints the actual rect on failure.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << toString(actual);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << toString(actual);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << toString(actual);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << toString(actual);
}

void expectPointNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << toString(actual);
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << toString(actual);
}

// Frame {10, 20, 100, 50} has centre (60, 45). Scaling by 2 gives 200 x 100 around it, at (−40,
// −5). A quarter turn swaps the sides to 50 x 100, at (35, −5).
TEST(ViewGeometry, FrameIsTheBoundingBoxOfTheTransformedBoundsAroundTheCenter) {
    auto view = View::make(Rect{10, 20, 100, 50});
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));

    view->setTransform(AffineTransform::scale(2, 2));
    expectRectNear(view->frame(), {-40, -5, 200, 100});
    EXPECT_EQ(view->bounds().size, (Size{100, 50}));

    view->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    expectRectNear(view->frame(), {35, -5, 50, 100});
}

// Under a scale of 2, a frame of 100 x 60 gives bounds of 50 x 30. The rotated view keeps its
// bounds and only moves its centre to (205, 205).
TEST(ViewGeometry, SettingTheFrameOfATransformedView) {
    auto scaled = View::make(Rect{0, 0, 100, 100});
    scaled->setTransform(AffineTransform::scale(2, 2));
    scaled->setFrame({0, 0, 100, 60});
    EXPECT_EQ(scaled->bounds().size, (Size{50, 30}));  // the scale stays
    expectRectNear(scaled->frame(), {0, 0, 100, 60});

    auto turned = View::make(Rect{0, 0, 100, 50});
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    turned->setFrame({200, 200, 10, 10});
    EXPECT_EQ(turned->bounds().size, (Size{100, 50}));  // only moved
    EXPECT_EQ(turned->center(), (Point{205, 205}));
}

// The scroller sits at (10, 10) with bounds origin y 50, so the child's origin (20, 100) ends up
// at (10 + 20, 10 + 100 − 50) = (30, 60). Passing nullptr gives the same answer as root here.
TEST(ViewGeometry, ConvertsThroughScrolledAndTransformedAncestors) {
    auto root = View::make(Rect{0, 0, 375, 667});
    auto scroller = View::make(Rect{10, 10, 200, 200});
    scroller->setBounds({0, 50, 200, 200});  // scrolled down by 50
    auto child = View::make(Rect{20, 100, 50, 50});
    root->addSubview(scroller);
    scroller->addSubview(child);

    expectPointNear(child->convertPoint({0, 0}, nullptr), {30, 60});
    expectPointNear(child->convertPoint({5, 5}, root.get()), {35, 65});
    expectRectNear(child->convertRect({0, 0, 50, 50}, nullptr), {30, 60, 50, 50});
    expectPointNear(child->convertPointFrom({30, 60}, nullptr), {0, 0});

    // Child point (0, 0) is (20, 100) in the scroller, or (−25, −25) from the centre. Scaled by 2
    // that is (−50, −50), placing it at (−5, 75).
    child->setTransform(AffineTransform::scale(2, 2));  // around its center (45, 125)
    expectPointNear(child->convertPoint({0, 0}, scroller.get()), {-5, 75});
    expectPointNear(scroller->convertPoint({-5, 75}, child.get()), {0, 0});
    // Converting out and back again must return the original point even with the transform in
    // place.
    Point there = child->convertPoint({7, 9}, nullptr);
    expectPointNear(child->convertPointFrom(there, nullptr), {7, 9});
}

// inSecond's origin is at (105, 205) on the screen and inFirst's at (10, 10), so the difference is
// (95, 195). With nullptr it stays in its own window, at (5, 5).
TEST(ViewGeometry, ConvertsBetweenWindowsThroughTheScreen) {
    auto first = std::make_shared<Window>(Rect{0, 0, 375, 667});
    auto second = std::make_shared<Window>(Rect{100, 200, 100, 100});
    auto inFirst = View::make(Rect{10, 10, 10, 10});
    auto inSecond = View::make(Rect{5, 5, 10, 10});
    first->addSubview(inFirst);
    second->addSubview(inSecond);

    expectPointNear(inSecond->convertPoint({0, 0}, inFirst.get()), {95, 195});
    expectPointNear(inSecond->convertPoint({0, 0}, nullptr), {5, 5});  // its own window's coordinates
}

// Pairs a mask with the child frame expected after the parent grows.
struct ResizeCase {
    unsigned mask;
    Rect expected;
};

class Autoresizing : public testing::TestWithParam<ResizeCase> {};

// A 100 x 100 superview grows to 200 x 150 around a 30 x 30 subview at (10, 10).
TEST_P(Autoresizing, SharesTheChangeAmongTheFlexibleParts) {
    // The parent grows by 100 in width and 50 in height, and that change is shared out among the
    // parts the mask marks flexible.
    auto parent = View::make(Rect{0, 0, 100, 100});
    auto child = View::make(Rect{10, 10, 30, 30});
    child->setAutoresizingMask(GetParam().mask);
    parent->addSubview(child);
    parent->setFrame({0, 0, 200, 150});
    expectRectNear(child->frame(), GetParam().expected);
}

// Left and right margins are 10 and 60, so the left gets 10/70 of the 100. Height 30 and bottom
// margin 60 share 50, so height gets 30/90 of it.
INSTANTIATE_TEST_SUITE_P(
    Masks, Autoresizing,
    testing::Values(ResizeCase{AutoresizingNone, {10, 10, 30, 30}},
                    ResizeCase{FlexibleWidth, {10, 10, 130, 30}},
                    ResizeCase{FlexibleLeftMargin | FlexibleTopMargin, {110, 60, 30, 30}},
                    ResizeCase{FlexibleRightMargin | FlexibleBottomMargin, {10, 10, 30, 30}},
                    // proportional: the left margin is 10 of the 70 flexible points
                    ResizeCase{FlexibleLeftMargin | FlexibleRightMargin, {10 + 100.0 / 7, 10, 30, 30}},
                    ResizeCase{FlexibleWidth | FlexibleHeight, {10, 10, 130, 80}},
                    ResizeCase{FlexibleHeight | FlexibleBottomMargin, {10, 10, 30, 30 + 50.0 * 30 / 90}}));

// With autoresizesSubviews off, the flexible-width child keeps its frame even though the parent
// triples in width.
TEST(ViewGeometry, NoAutoresizingWhenTheSuperviewTurnsItOff) {
    auto parent = View::make(Rect{0, 0, 100, 100});
    auto child = View::make(Rect{10, 10, 30, 30});
    child->setAutoresizingMask(FlexibleWidth);
    parent->setAutoresizesSubviews(false);
    parent->addSubview(child);
    parent->setFrame({0, 0, 300, 100});
    EXPECT_EQ(child->frame(), (Rect{10, 10, 30, 30}));
}

// sizeToFit takes the size from sizeThatFits and leaves the origin at (5, 6).
TEST(ViewGeometry, SizeToFitKeepsTheOrigin) {
    class Fitting : public View {
    public:
        using View::View;
        Size sizeThatFits(Size) const override { return {42, 24}; }
    };
    auto view = View::make<Fitting>(Rect{5, 6, 100, 100});
    view->sizeToFit();
    EXPECT_EQ(view->frame(), (Rect{5, 6, 42, 24}));
}

}  // namespace
}  // namespace kit
