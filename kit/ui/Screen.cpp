/*
 * Reads bounds in points, scale, and current mode in pixels from Device::current() on each call,
 * so values set there show at once.
 */
#include "kit/ui/Screen.h"

#include "kit/base/Device.h"

namespace kit {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

Rect Screen::bounds() const {
    auto size = Device::current().screenSize();
    return {0, 0, size.width, size.height};
}

double Screen::scale() const {
    return Device::current().scale();
}

Size Screen::currentModeSize() const {
    auto pixels = Device::current().currentModeSize();
    return {pixels.width, pixels.height};
}

}  // namespace kit
