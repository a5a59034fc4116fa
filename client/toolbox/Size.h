#pragma once

#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/Geometry.h"

namespace qb {

// The size of the text in the font, wrapped at andSize's width; its height is not a limit.
kit::Size sizeForFont(const std::string& text, const kit::Font& font, kit::Size andSize);

}  // namespace qb
