#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Text positions as the platform's text classes count them: UTF-16 code units of UTF-8 text. A
// character beyond the basic plane (most emoji) counts 2. Each malformed part of invalid UTF-8 counts
// as one unit (the U+FFFD it would decode to) and is kept as it is.
class Utf16 {
public:
    static std::size_t length(std::string_view text);
    // The longest start of `text` of at most `units` units; never splits a character.
    static std::string prefix(std::string_view text, std::size_t units);
    // Ranges that end inside a character take all of it; ranges beyond the end are cut at the end.
    static std::string substring(std::string_view text, std::size_t location, std::size_t length);
    // `text` with the range replaced: what a text field's edit by range produces.
    static std::string replace(std::string_view text, std::size_t location, std::size_t length,
                               std::string_view replacement);
    static bool isValidUtf8(std::string_view text);
};

}  // namespace kit
