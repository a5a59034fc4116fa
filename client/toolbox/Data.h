#pragma once

#include <string>
#include <string_view>

namespace qb {

// The text's UTF-8 bytes (the text is held as UTF-8 already: a copy).
std::string toUTF8Data(std::string_view text);

}  // namespace qb
