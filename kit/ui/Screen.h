#pragma once

#include "kit/gfx/Geometry.h"

namespace kit {

// The phone's screen as the views see it: its bounds in points, its scale and its current mode in
// pixels. The numbers come from Device, where the host and tests set them.
class Screen {
public:
    static Screen& main();

    Rect bounds() const;
    double scale() const;
    Size currentModeSize() const;

private:
    Screen() = default;
};

}  // namespace kit
