/*
 * Packs a colour into 8-bit channels and prints it in a readable form for test output.
 */
#include "kit/gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace kit {

std::uint32_t Color::rgba8() const {
    auto byte = [](double v) {
        // Out-of-range components are clamped first. For example, 0.5 × 255 = 127.5 rounds to 128,
        // so {1, 0.5, 0, 1} gives 0xFF8000FF.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace kit
