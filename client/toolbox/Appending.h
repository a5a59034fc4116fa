#pragma once

#include <string>
#include <string_view>

namespace qb {

// The text followed by `other`.
std::string add(std::string_view text, std::string_view other);
// Whether `other` occurs in the text.
bool containsOtherString(std::string_view text, std::string_view other);

}  // namespace qb
