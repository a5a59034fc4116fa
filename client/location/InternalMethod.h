#pragma once

#include "kit/gfx/Image.h"

namespace qb {

// The picture turned clockwise by `degrees` about its middle, in an image of the same pixel size
// at one pixel a point: what turns out of the frame is cut off (a round picture keeps its size).
kit::Image imageRotatedByDegrees(const kit::Image& image, double degrees);

}  // namespace qb
