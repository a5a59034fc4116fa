#pragma once

#include "kit/gfx/Geometry.h"

namespace qb {

// The three places of the lemon spinner's picture: above its rest (before show), at rest, below it
// (after hide).
struct LemonRotateViewStoreValue {
    kit::Rect startRect;
    kit::Rect midRect;
    kit::Rect endRect;
};

}  // namespace qb
