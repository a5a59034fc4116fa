/*
 * Checks affine transforms, rect arithmetic, text output, colour packing and path bounds.
 * Table-driven tests build each transform or path in a loop and compare it with the expectNear
 * helpers. The helpers allow a small tolerance because rotations and arcs are computed with
 * trigonometry.
 */
#include "kit/gfx/Geometry.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"

namespace {

using kit::AffineTransform;
using kit::Point;
using kit::Rect;

// Compares both coordinates within 1e-9, so a quarter-turn rotation still matches exact points
// even though its cosine is not exactly zero.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Prints the actual rect on failure; path bounds pass a looser tolerance because arcs are stored
// as curves.
void expectNear(const Rect& actual, const Rect& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << kit::toString(actual);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << kit::toString(actual);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance) << kit::toString(actual);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance) << kit::toString(actual);
}

TEST(Geometry, TransformsMapPoints) {
    constexpr double kPi = std::numbers::pi;
    // Cases also pin the order of composition. Applied to (1, 1), scale(2, 2).translated(5, 0)
    // moves to (6, 1) and then scales to (12, 2). Concat with a translation instead scales to (2,
    // 2) and then moves to (7, 2).
    struct Case {
        AffineTransform transform;
        Point in, out;
    } cases[] = {
        {AffineTransform::identity(), {3, 4}, {3, 4}},
        {AffineTransform::translation(10, -2), {3, 4}, {13, 2}},
        {AffineTransform::scale(2, 3), {3, 4}, {6, 12}},
        {AffineTransform::rotation(kPi / 2), {1, 0}, {0, 1}},  // clockwise on a y-down screen
        // translated() applies the translation first, then the receiver.
        {AffineTransform::scale(2, 2).translated(5, 0), {1, 1}, {12, 2}},
        {AffineTransform::scale(2, 2).concat(AffineTransform::translation(5, 0)), {1, 1}, {7, 2}},
        {AffineTransform::rotation(kPi / 2).translated(10, 0), {0, 0}, {0, 10}},
    };
    for (auto& c : cases) {
        expectNear(c.transform.apply(c.in), c.out);
        // Mapping each expected output back through the inverse must give the input, which checks
        // inverted() on the composed cases too.
        expectNear(c.transform.inverted().apply(c.out), c.in);
    }
}

TEST(Geometry, RectOperations) {
    Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({40, 20}));  // max edges are outside
    // The rect spans x 10..40 and y 20..60, so the overlap with a rect starting at (30, 50) is 10
    // by 10.
    EXPECT_EQ(r.intersection({30, 50, 100, 100}), (Rect{30, 50, 10, 10}));
    // Touching only along x = 40 leaves no area, so the intersection is empty.
    EXPECT_TRUE(r.intersection({40, 20, 5, 5}).isEmpty());
    EXPECT_EQ(r.united({0, 0, 5, 5}), (Rect{0, 0, 40, 60}));
    // Insets read top, left, bottom, right: x moves by 2 and width loses 2 + 4, while y moves by 1
    // and height loses 1 + 3.
    EXPECT_EQ(r.inset({1, 2, 3, 4}), (Rect{12, 21, 24, 36}));
    // A negative width extends the rect leftward, so minX is 10 + (-4) = 6.
    EXPECT_EQ(Rect(10, 10, -4, 6).minX(), 6);
    // A quarter turn sends (x, y) to (-y, x), so the corners land within x -20..0 and y 0..10, and
    // the result is their bounding box.
    expectNear(AffineTransform::rotation(std::numbers::pi / 2).apply(Rect{0, 0, 10, 20}), {-20, 0, 20, 10});
}

TEST(Geometry, ToStringReadsBack) {
    EXPECT_EQ(kit::toString(Point{1.5, -2}), "{1.5, -2}");
    EXPECT_EQ(kit::toString(kit::Size{375, 667}), "{375, 667}");
    // Negative zero prints as 0.
    EXPECT_EQ(kit::toString(Rect{0, -0.0, 10, 0.25}), "{{0, 0}, {10, 0.25}}");
}

// A failing assertion shows the values, not the bytes of the object.
TEST(Geometry, PrintsItsValuesInAFailingAssertion) {
    EXPECT_EQ(testing::PrintToString(Rect{0, -0.0, 10, 0.25}), "{{0, 0}, {10, 0.25}}");
    EXPECT_EQ(testing::PrintToString(Point{1.5, -2}), "{1.5, -2}");
    EXPECT_EQ(testing::PrintToString(kit::Size{375, 667}), "{375, 667}");
    EXPECT_EQ(testing::PrintToString(kit::EdgeInsets{0, 10, 70, 10}), "{0, 10, 70, 10}");
    EXPECT_EQ(testing::PrintToString(AffineTransform::translation(3, -4)), "[1, 0, 0, 1, 3, -4]");
    EXPECT_EQ(testing::PrintToString(kit::Color::rgb(1, 0.5, 0, 0.25)), "rgba(1, 0.5, 0, 0.25)");
}

TEST(Color, Rgba8RoundsAndClamps) {
    // rgba8 puts red in the high byte and alpha in the low byte, so 101 and 105 become 0x65 and
    // 0x69.
    EXPECT_EQ(kit::Color::rgb255(255, 101, 105).rgba8(), 0xFF6569FFu);
    EXPECT_EQ(kit::Color::clear().rgba8(), 0u);
    // Components are clamped to 0..1 before scaling, and 0.5 * 255 = 127.5 rounds up to 0x80 for
    // both blue and alpha.
    EXPECT_EQ(kit::Color::rgb(2, -1, 0.5, 0.5).rgba8(), 0xFF008080u);
}

TEST(Path, ShapesHaveTightBounds) {
    constexpr double kPi = std::numbers::pi;
    struct Case {
        const char* name;
        std::function<void(kit::Path&)> build;
        Rect bounds;
    } cases[] = {
        {"rect",
         [](kit::Path& p) {
             p.addRect({1, 2, 3, 4});
         },
         {1, 2, 3, 4}},
        {"rounded",
         [](kit::Path& p) {
             p.addRoundedRect({0, 0, 40, 20}, 8);
         },
         {0, 0, 40, 20}},
        {"over-rounded",
         [](kit::Path& p) {
             // A radius larger than half the rect still keeps the path inside the rect's bounds.
             p.addRoundedRect({0, 0, 40, 20}, 50);
         },
         {0, 0, 40, 20}},
        {"ellipse",
         [](kit::Path& p) {
             p.addEllipse({5, 5, 20, 10});
         },
         {5, 5, 20, 10}},
        {"full circle",
         [=](kit::Path& p) {
             p.addArc({0, 0}, 10, 0, 2 * kPi, kit::Path::Turn::Clockwise);
         },
         {-10, -10, 20, 20}},
        // Clockwise from 0 to kPi/2 is the lower right quarter; the other way round is the rest.
        {"quarter",
         [=](kit::Path& p) {
             p.addArc({0, 0}, 10, 0, kPi / 2, kit::Path::Turn::Clockwise);
         },
         {0, 0, 10, 10}},
        {"three quarters",
         [=](kit::Path& p) {
             p.addArc({0, 0}, 10, 0, kPi / 2, kit::Path::Turn::Counterclockwise);
         },
         {-10, -10, 20, 20}},
        {"arc crossing the top",
         [=](kit::Path& p) {
             // On a y-down screen angle -pi/2 points up, so the arc passes (0, -10) and ends at
             // (±10·√0.5, -10·√0.5).
             p.addArc({0, 0}, 10, -3 * kPi / 4, -kPi / 4, kit::Path::Turn::Clockwise);
         },
         {-10 * std::sqrt(0.5), -10, 20 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5)}},
        {"line then arc",
         [=](kit::Path& p) {
             p.moveTo({-20, 0});
             // Start and end angles are equal, so the bounds run only from the moved-to point
             // (-20, 0) to the arc's start (-5, 0).
             p.addArc({0, 0}, 5, kPi, kPi, kit::Path::Turn::Clockwise);
         },
         {-20, 0, 15, 0}},
    };
    for (auto& c : cases) {
        kit::Path path;
        c.build(path);
        // Names the failing case, since all cases share one loop.
        SCOPED_TRACE(c.name);
        expectNear(path.bounds(), c.bounds, 1e-6);
    }
}

TEST(Path, ArcEndsOnTheCircle) {
    kit::Path path;
    // Sweeping 3·pi/4 clockwise from angle 0 ends below and left of the centre on a y-down screen.
    path.addArc({50, 50}, 10, 0, std::numbers::pi * 0.75, kit::Path::Turn::Clockwise);
    ASSERT_EQ(path.elements().front().op, kit::Path::Op::Move);
    expectNear(path.elements().front().points[0], {60, 50});
    auto& last = path.elements().back();
    ASSERT_EQ(last.op, kit::Path::Op::Curve);
    // points[2] holds the end point of a Curve element.
    expectNear(last.points[2], {50 - 10 * std::sqrt(0.5), 50 + 10 * std::sqrt(0.5)});
}

TEST(Path, PolylineMovesToTheFirstPointAndClosesOnlyWhenAsked) {
    using Op = kit::Path::Op;
    auto ops = [](const kit::Path& path) {
        std::vector<Op> result;
        for (auto& element : path.elements()) result.push_back(element.op);
        return result;
    };
    const std::vector<kit::Point> points{{0, 0}, {10, 0}, {10, 5}};
    EXPECT_EQ(ops(kit::Path::polyline(points)), (std::vector<Op>{Op::Move, Op::Line, Op::Line}));
    EXPECT_EQ(ops(kit::Path::polyline(points, kit::Path::End::Closed)),
              (std::vector<Op>{Op::Move, Op::Line, Op::Line, Op::Close}));
    EXPECT_EQ(kit::Path::polyline(points).bounds(), kit::Rect(0, 0, 10, 5));
    // Closing a polyline with no points adds nothing, not even a Close element.
    EXPECT_TRUE(kit::Path::polyline({}, kit::Path::End::Closed).isEmpty());
}

}  // namespace
