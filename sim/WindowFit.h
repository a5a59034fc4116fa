#pragma once

#include <optional>

#include "kit/gfx/Geometry.h"

namespace sim {

// Where the window showing the phone's screen opens on a display, and at what scale. Lives in the
// window's library, beside the window that asks it.
struct WindowFit {
    double scale = 1;  // pixels per point
    kit::Rect frame;   // the window's drawing area in display pixels; decorations lie around it

    // For a screen of `points`: at `scale` when one is given, else at the largest scale (in
    // hundredths, from Options::kMinScale to kMaxScale) at which the window and its `decorations`
    // fit into `usable`, the display's area for windows. The window stands in the middle of that
    // area; one larger than it starts at its top left, so that the title and the phone's status
    // bar stay on screen.
    static WindowFit choose(kit::Size points, std::optional<double> scale, const kit::Rect& usable,
                            const kit::EdgeInsets& decorations);
};

}  // namespace sim
