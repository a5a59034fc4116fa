#pragma once

#include "kit/ui/View.h"

namespace qb {

// The view's bounds in the other view's coordinates.
kit::Rect rectInView(const kit::View& view, const kit::View& in);

}  // namespace qb
