#pragma once

#include "kit/gfx/Image.h"
#include "kit/ui/View.h"

namespace qb {

// The frame takes the image's size (or the given size) times the factors; the origin stays.
// A null image changes nothing.
void resetSizeWithImage(kit::View& view, const kit::Image& image, double scale);
void resetSizeWithImageSize(kit::View& view, kit::Size size, double scale);
void resetSizeWithImage(kit::View& view, const kit::Image& image, double widthScale, double heightScale);
void resetSizeWithImageSize(kit::View& view, kit::Size size, double widthScale, double heightScale);

}  // namespace qb
