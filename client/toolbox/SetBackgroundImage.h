#pragma once

#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"

namespace qb {

// Small pictures stretched to the button by tiling between caps of 10, 7, 10, 10 (top, left,
// bottom, right): the normal and the highlighted background.
void setBackgroundSmallImageNor(kit::Button& button, const kit::Image& nor, const kit::Image& smallImagePre);

}  // namespace qb
