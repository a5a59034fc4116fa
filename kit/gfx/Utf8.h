#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// One decoded character with its position in the source, counted both in UTF-8 bytes and in
// UTF-16 units (the platform's string indexes).
struct DecodedChar {
    char32_t ch = 0;
    std::size_t byteOffset = 0;
    std::size_t utf16Offset = 0;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8; every malformed sequence becomes one U+FFFD, so any input decodes.
std::vector<DecodedChar> decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t ch);
// Length of the text in UTF-16 units, after the same repair as decodeUtf8.
std::size_t utf16Length(std::string_view utf8);

}  // namespace kit
