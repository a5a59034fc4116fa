/*
 * Unit tests for small UI helpers: parsing hex colour texts, frame-based geometry getters and
 * setters on views, corner rounding with clipping, folder paths chosen by a type number, eased
 * point sequences and duplicate removal. The geometry tests compare against the view's frame,
 * which includes the transform, and not against its center property. Each test builds its own
 * views.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "client/ui/Color16ToRgb.h"
#include "client/ui/File.h"
#include "client/ui/SetRect.h"
#include "client/ui/Sort.h"
#include "client/ui/ZwEasing.h"
#include "kit/gfx/CairoCanvas.h"

namespace qb {

namespace {

// Six hex digits are parsed after trimming whitespace and an optional 0x, #, or both. Non-hex
// digits give black, and any length other than six gives clear.
TEST(Color16ToRgb, HexTexts) {
    struct Case {
        const char* text;
        kit::Color color;
    };
    const Case cases[] = {
        {"d8d8d8", kit::Color::rgb255(216, 216, 216)},
        {"#39AC69", kit::Color::rgb255(57, 172, 105)},
        {"0x999999", kit::Color::rgb255(153, 153, 153)},
        {"  #ff6569 \n", kit::Color::rgb255(255, 101, 105)},
        {"GG0000", kit::Color::black()},
        {"0X#a0b0c0", kit::Color::rgb255(160, 176, 192)},
        {"#fff", kit::Color::clear()},
        {"12345", kit::Color::clear()},
        {"#1234567", kit::Color::clear()},
        {"", kit::Color::clear()},
    };
    for (const auto& c : cases) EXPECT_EQ(colorWithHexString(c.text), c.color) << '"' << c.text << '"';
}

// Rotating a 100 x 40 view by a quarter turn and then shifting it 30 points gives a 40 x 100 frame
// whose middle lies 30 points right of the center property. setCenter places the frame's middle at
// (200, 300), which puts the center property at 170.
TEST(SetRect, CenterIsTheFrameMiddleOnATransformedView) {
    kit::View view(kit::Rect(0, 0, 100, 40));
    view.setTransform(kit::AffineTransform::rotation(std::numbers::pi / 2)
                          .concat(kit::AffineTransform::translation(30, 0)));
    // Turned a quarter and shifted: the frame is 40 x 100 and lies 30 points right of the layer's centre.
    EXPECT_NEAR(center(view).x, view.center().x + 30, 1e-9);

    setCenter(view, {200, 300});
    kit::Rect frame = view.frame();
    EXPECT_NEAR(frame.midX(), 200, 1e-9);
    EXPECT_NEAR(frame.midY(), 300, 1e-9);
    EXPECT_NEAR(frame.width(), 40, 1e-9);
    EXPECT_NEAR(view.center().x, 170, 1e-9);

    setCenterX(view, 50);
    EXPECT_NEAR(centerX(view), 50, 1e-9);
    EXPECT_NEAR(centerY(view), 300, 1e-9);
}

// setRight keeps the width, so right 100 minus width 30 gives x 70. In the same way setBottom
// gives y 200 - 40 = 160, and setWidth keeps the origin. middlePoint is the middle in the view's
// own bounds: half of 50 x 40.
TEST(SetRect, SettersKeepTheOtherValues) {
    kit::View view(kit::Rect(10, 20, 30, 40));
    setRight(view, 100);
    setBottom(view, 200);
    EXPECT_EQ(view.frame(), kit::Rect(70, 160, 30, 40));
    setWidth(view, 50);
    EXPECT_EQ(view.frame(), kit::Rect(70, 160, 50, 40));
    EXPECT_EQ(middlePoint(view), (kit::Point{25, 20}));
}

// A radius of 0 already turns on clipping. With radius 15 on the 30 x 30 child, the corner pixel
// shows the parent's colour. The black subview that reaches past the child's bounds is cut off
// there as well.
TEST(SetRect, CornerRadiusClipsEvenAtZero) {
    auto parent = kit::View::make(kit::Rect(0, 0, 40, 40));
    parent->setBackgroundColor(kit::Color::whiteColor());
    auto child = kit::View::make(kit::Rect(0, 0, 40, 40));
    child->setBackgroundColor(kit::Color::red());
    auto overflow = kit::View::make(kit::Rect(30, 30, 40, 40));
    overflow->setBackgroundColor(kit::Color::black());
    child->addSubview(overflow);
    parent->addSubview(child);
    child->setFrame({0, 0, 30, 30});

    setCornerRadius(*child, 0);
    EXPECT_TRUE(child->clipsToBounds());
    setCornerRadius(*child, 15);

    kit::CairoCanvas canvas({40, 40});
    parent->drawHierarchy(canvas);
    EXPECT_EQ(canvas.pixel(1, 1), 0xffffffffu) << "the rounded corner is cut off";
    EXPECT_EQ(canvas.pixel(15, 15), 0xff0000ffu);
    EXPECT_EQ(canvas.pixel(35, 35), 0xffffffffu) << "the subview outside the bounds is clipped";
}

// Types 0 to 3 put the name under Documents, Library/Caches, Library/Preferences and tmp. Any
// other type, such as 7 or -1, returns the name alone.
TEST(File, PathWithFoldType) {
    struct Case {
        int type;
        const char* path;
    };
    const Case cases[] = {{0, "Documents/default"},
                          {1, "Library/Caches/default"},
                          {2, "Library/Preferences/default"},
                          {3, "tmp/default"},
                          {7, "default"},
                          {-1, "default"}};
    for (const auto& c : cases) EXPECT_EQ(File::pathWithFoldType("default", c.type), c.path) << c.type;
}

// The easing curve used by the tests is t squared, so halfway through the time gives a quarter of
// the distance.
double square(double t) {
    return t * t;
}

// Zero frames give nothing, one frame gives just the end, and two give start and end. With five,
// point 2 has x halfway, 0.2, and y 10 + 40 * 0.5 squared = 20. The last point is exactly the end.
TEST(ZwEasing, EasedPoints) {
    kit::Point from{0.1, 10}, to{0.3, 50};
    EXPECT_TRUE(ZwEasing::calculateFrameFromPoint(from, to, square, 0).empty());

    auto one = ZwEasing::calculateFrameFromPoint(from, to, square, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], to);

    auto two = ZwEasing::calculateFrameFromPoint(from, to, square, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], from);
    EXPECT_EQ(two[1], to);

    auto five = ZwEasing::calculateFrameFromPoint(from, to, square, 5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_NEAR(five[2].x, 0.2, 1e-12);
    EXPECT_NEAR(five[2].y, 10 + 40 * 0.25, 1e-12);
    EXPECT_EQ(five[4], to) << "the last point is exactly the end";
}

// With a duration passed, every count gives n finite points that end exactly at the end point. For
// five points, point 0 has x 0 but y already 90 * 0.04 = 3.6. Point 2 has x 0.35, half of 0.7.
TEST(ZwEasing, ThrowPoints) {
    kit::Point from{0, 0}, to{0.7, 90};
    const double time = 0.6;
    for (int n : {1, 2, 5}) {
        auto points = ZwEasing::calculateFrameFromPoint(from, to, square, n, time);
        ASSERT_EQ(points.size(), std::size_t(n));
        EXPECT_EQ(points.back(), to) << n;
        for (auto& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << n;
    }
    auto five = ZwEasing::calculateFrameFromPoint(from, to, square, 5, time);
    EXPECT_EQ(five[0].x, 0);
    EXPECT_NEAR(five[0].y, 90 * 0.04, 1e-9) << "y falls by (i/n)^2 of the drop";
    EXPECT_NEAR(five[2].x, 0.35, 1e-12);
}

// The first occurrence of each value is kept in order and returned as a new vector; the input
// keeps all five entries. An empty input gives an empty result.
TEST(Sort, RemoveTheSameKeepsFirstOccurrences) {
    std::vector<std::string> ids{"a", "b", "a", "c", "b"};
    EXPECT_EQ(removeTheSame(ids), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_TRUE(removeTheSame(std::vector<int>{}).empty());
}

}  // namespace

}  // namespace qb
