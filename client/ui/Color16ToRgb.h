#pragma once

#include <string_view>

#include "kit/gfx/Color.h"

namespace qb {

// An opaque colour from six hexadecimal digits ("d8d8d8", "#39AC69", "0x999999"), blanks around
// them and case ignored; any other text gives the clear colour. A pair that starts with a
// non-digit counts as 0.
kit::Color colorWithHexString(std::string_view text);

}  // namespace qb
