#pragma once

#include "kit/gfx/Font.h"

// The system font of the given size, unscaled on every screen.
kit::Font fontWithSizeAdaptation(double size);
