/*
 * Checks that the status bar draws in dark ink for the default style and light ink for the
 * light-content style, by painting it over mid grey and counting pixels near black or near white.
 */
#include "sim/StatusBar.h"

#include <gtest/gtest.h>

#include "kit/gfx/CairoCanvas.h"

namespace sim {

namespace {

struct Ink {
    int dark = 0;
    int light = 0;
};

// The dark and the light pixels over a mid-grey screen of `width` x `height` points.
Ink inkOf(kit::StatusBarStyle style, double width, double height) {
    kit::CairoCanvas canvas({width, height});
    canvas.clear(kit::Color::rgb(0.5, 0.5, 0.5));
    StatusBar::draw(canvas, width, style, 0);
    Ink ink;
    for (int y = 0; y < canvas.pixelHeight(); ++y)
        for (int x = 0; x < canvas.pixelWidth(); ++x) {
            // The top byte of each pixel is read as red; mid grey sits near 0x80, so only the
            // bar's own ink falls below 0x30 or above 0xD0.
            std::uint32_t red = canvas.pixel(x, y) >> 24;
            if (red < 0x30) ++ink.dark;
            if (red > 0xD0) ++ink.light;
        }
    return ink;
}

TEST(StatusBar, DrawsInTheInkOfItsStyle) {
    Ink dark = inkOf(kit::StatusBarStyle::Default, 375, StatusBar::kHeight);
    EXPECT_GT(dark.dark, 200);
    EXPECT_EQ(dark.light, 0);
    Ink light = inkOf(kit::StatusBarStyle::LightContent, 375, StatusBar::kHeight);
    EXPECT_GT(light.light, 200);
    EXPECT_EQ(light.dark, 0);
    // A taller canvas giving the same dark count shows that the bar leaves everything below its
    // own height untouched.
    EXPECT_EQ(inkOf(kit::StatusBarStyle::Default, 375, 40).dark, dark.dark) << "nothing below the bar";
}

}  // namespace

}  // namespace sim
