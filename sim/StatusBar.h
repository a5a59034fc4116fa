#pragma once

#include "kit/gfx/Canvas.h"
#include "kit/ui/StatusBar.h"

namespace sim {

// The phone's status bar over the top of the screen: signal dots at the left, the time in the
// middle, the battery at the right; dark ink, or light ink for the light-content style.
class StatusBar {
public:
    static constexpr double kHeight = 20;

    // Draws the bar for a screen `width` points wide at the wall-clock time `now`.
    static void draw(kit::Canvas& canvas, double width, kit::StatusBarStyle style, double now);
};

}  // namespace sim
