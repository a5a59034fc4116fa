/*
 * Checks WindowFit::choose against a table of displays for a 375x667 screen. Each case gives the
 * usable area, the window frame's insets and an optional forced scale, along with the expected
 * scale and frame.
 */
#include "sim/WindowFit.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

using kit::Rect;

// The phone's screen (375x667 points) on displays of many shapes: the largest scale that fits the
// display's area for windows with the window's frame, the window wholly inside that area.
TEST(WindowFit, ChoosesTheLargestScaleThatFitsAndPlacesTheWindowOnTheDisplay) {
    struct Case {
        const char* what;
        Rect usable;
        kit::EdgeInsets decorations;
        std::optional<double> scale;
        double chosen;
        Rect frame;
    };
    // For example, at 800x1000 with no decorations, scale 1.49 gives a window of 559x994 (558.75
    // and 993.83 rounded). It sits at left (800-559)/2 = 120 and top 3, while 1.5 would need
    // 1000.5 points of height.
    const Case cases[] = {
        {"800x1000, no window manager", {0, 0, 800, 1000}, {}, {}, 1.49, {120, 3, 559, 994}},
        {"1920x1080, panel, title bar", {0, 27, 1920, 1053}, {37, 0, 0, 0}, {}, 1.52, {675, 65, 570, 1014}},
        {"the same, title bar unknown", {0, 27, 1920, 1053}, {}, {}, 1.57, {665, 30, 589, 1047}},
        {"a side border and a bottom one", {0, 0, 800, 1000}, {30, 4, 4, 4}, {}, 1.44, {130, 33, 540, 960}},
        {"4K", {0, 0, 3840, 2160}, {}, {}, 3.23, {1314, 3, 1211, 2154}},
        {"8K: no more than 4", {0, 0, 7680, 4320}, {}, {}, 4, {3090, 826, 1500, 2668}},
        {"a narrow display: the width decides", {0, 0, 600, 1600}, {}, {}, 1.6, {0, 266, 600, 1067}},
        {"a second display right of the first", {1920, 0, 1280, 1024}, {}, {}, 1.53, {2273, 1, 574, 1021}},
        {"too small for scale 1: at 1, from the top", {0, 24, 1024, 576}, {}, {}, 1, {324, 24, 375, 667}},
        {"--scale 2 on 800x1000: from its top", {0, 0, 800, 1000}, {}, 2, 2, {25, 0, 750, 1334}},
        {"--scale 1 on 800x1000", {0, 0, 800, 1000}, {}, 1, 1, {212, 166, 375, 667}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fit = sim::WindowFit::choose({375, 667}, c.scale, c.usable, c.decorations);
        // Doubles are compared exactly, so each listed scale must be the very value choose
        // returns.
        EXPECT_EQ(fit.scale, c.chosen);
        EXPECT_EQ(fit.frame, c.frame);
    }
}

}  // namespace
