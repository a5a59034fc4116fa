#pragma once

#include <string>

namespace qb {

// Puts the text on the general pasteboard; always true.
bool copyToUIPasteboard(const std::string& text);

}  // namespace qb
