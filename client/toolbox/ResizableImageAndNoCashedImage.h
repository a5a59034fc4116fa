#pragma once

#include "client/toolbox/Extend.h"
#include "kit/gfx/Geometry.h"
#include "kit/gfx/Image.h"

namespace qb {

// scaleToSize (Extend.h) belongs to this family too.

// A resizable copy: stretching from system 6 on, tiling before.
kit::Image resizedImageWithCapInsets(const kit::Image& image, const kit::EdgeInsets& insets);
// Saves the image to the photo album; the answer is not waited for.
void writeToalbum(const kit::Image& image);

}  // namespace qb
