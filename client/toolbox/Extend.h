#pragma once

#include <optional>
#include <string>

#include "kit/gfx/Image.h"

namespace qb {

// The package's file of that name (extension included), read afresh each time; nothing when absent.
std::optional<kit::Image> noCacheImageNamed(const std::string& name);
// The image fitted into a transparent canvas of the size (scale 1), centred, its offsets cut to
// whole points.
kit::Image scaleToSize(const kit::Image& image, kit::Size size);

}  // namespace qb
