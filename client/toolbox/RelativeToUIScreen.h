#pragma once

#include "kit/ui/View.h"

namespace qb {

// A rectangle at the origin with the view's aspect ratio, as wide as the screen, as high as the
// screen, or the one of the two that fits the screen. A view without area gives the zero rectangle.
kit::Rect scaleAspectFitScreenWidth(const kit::View& view);
kit::Rect scaleAspectFitScreenHeight(const kit::View& view);
kit::Rect ScaleAspectFit(const kit::View& view);

}  // namespace qb
