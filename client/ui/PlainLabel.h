#pragma once

#include <memory>

#include "kit/gfx/Color.h"
#include "kit/ui/Label.h"

namespace qb {

// A label of the system font at `size`, in `color`: the rows' plain texts.
std::shared_ptr<kit::Label> plainLabel(double size, const kit::Color& color);
std::shared_ptr<kit::Label> plainLabel(const kit::Rect& frame, double size, const kit::Color& color);

}  // namespace qb
