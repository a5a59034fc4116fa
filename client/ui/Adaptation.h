#pragma once

#include "kit/gfx/Font.h"

namespace qb {

// The system font of the given size, unscaled on every screen.
kit::Font fontWithSizeAdaptation(double size);

}  // namespace qb
