#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Bytes read as text, given back as UTF-8.

// The bytes when they are valid UTF-8; none otherwise.
std::optional<std::string> toUTF_8_String(std::string_view bytes);
// The bytes read as UTF-16: little-endian after a leading FF FE, big-endian otherwise (after FE FF
// or without a mark). None for an odd length or a broken surrogate pair.
std::optional<std::string> toUTF_16_String(std::string_view bytes);

}  // namespace qb
