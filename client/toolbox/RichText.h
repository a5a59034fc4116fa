#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "client/toolbox/ConfigAttributedString.h"
#include "kit/gfx/AttributedString.h"

namespace qb {

// The location of a range that was not found.
inline constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();

// The text with each record's attribute over its range, in list order (later records win).
kit::AttributedString createAttributedStringAndConfig(const std::string& text,
                                                      const AttributedStringConfigs& configs);
// Where `text` lies inside `in`, in UTF-16 units; location kNotFound when it does not.
kit::TextRange rangeFrom(const std::string& text, const std::string& in);
// The whole text.
kit::TextRange range(const std::string& text);

}  // namespace qb
