#pragma once

#include <optional>
#include <string>

#include "kit/gfx/Font.h"

namespace qb {

// Measures in the given font, the system font of 18 without one.
// The height of the text wrapped at the width; 0 for an empty text.
double heightWithLabelFont(const std::string& text, const std::optional<kit::Font>& font,
                           double withLabelWidth);
// The width of the text on one line; 0 for an empty text.
double widthWithLabelFont(const std::string& text, const std::optional<kit::Font>& font);

}  // namespace qb
