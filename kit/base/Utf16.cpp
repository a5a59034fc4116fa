/*
 * Maps UTF-16 code-unit positions to UTF-8 byte offsets by decoding the text one character at a
 * time with ICU. Each operation builds on forEachCharacter, which reports each character's byte
 * span and unit count. byteOffset turns a unit position into a byte boundary, rounding a position
 * inside a surrogate pair down or up. Malformed bytes count as one unit and are copied unchanged.
 */
#include "kit/base/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <unicode/utf8.h>

namespace kit {

namespace {

struct Character {
    std::size_t start;
    std::size_t end;
    std::size_t units;
    bool valid;
};

// Calls `visit` for each character of `text` until it answers false.
// NOLINTBEGIN(readability-function-cognitive-complexity): ICU's U8_NEXT expands to the branches counted
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // U8_NEXT works with 32-bit offsets, so text longer than INT32_MAX bytes is walked only up to
    // that limit.
    const auto size = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    std::int32_t offset = 0;
    while (offset < size) {
        const std::int32_t start = offset;
        UChar32 c;
        // U8_NEXT always moves offset forward, past malformed bytes too, so the loop ends; c comes
        // back negative for a malformed sequence.
        U8_NEXT(bytes, offset, size, c);
        const bool valid = c >= 0;
        // For example "😀" is four bytes and 2 units, and "é" is two bytes and 1 unit.
        if (!visit(Character{std::size_t(start), std::size_t(offset), valid && c > 0xFFFF ? 2u : 1u, valid}))
            return;
    }
}
// NOLINTEND(readability-function-cognitive-complexity)

enum class Round { Down, Up };

// The byte offset of unit position `units`; a position inside a surrogate pair moves to the start
// (Down) or the end (Up) of its character. Positions beyond the end give the end.
std::size_t byteOffset(std::string_view text, std::size_t units, Round round) {
    std::size_t counted = 0;
    std::size_t offset = text.size();
    forEachCharacter(text, [&](const Character& character) {
        // Reached when the previous character ended exactly at `units`: in "a😀b" with units 1,
        // this answers the emoji's start, byte 1.
        if (counted >= units) {
            offset = character.start;
            return false;
        }
        counted += character.units;
        // The position falls inside a pair: in "a😀b" with units 2, counted jumps from 1 to 3, so
        // Down answers byte 1 and Up byte 5.
        if (counted > units) {
            offset = round == Round::Down ? character.start : character.end;
            return false;
        }
        return true;
    });
    return offset;
}

// Saturates so that a huge length means "to the end" rather than wrapping to a small position.
std::size_t endOf(std::size_t location, std::size_t length) {
    return length > std::numeric_limits<std::size_t>::max() - location
               ? std::numeric_limits<std::size_t>::max()
               : location + length;
}

}  // namespace

std::size_t Utf16::length(std::string_view text) {
    std::size_t units = 0;
    forEachCharacter(text, [&](const Character& character) {
        units += character.units;
        return true;
    });
    return units;
}

std::string Utf16::prefix(std::string_view text, std::size_t units) {
    return std::string(text.substr(0, byteOffset(text, units, Round::Down)));
}

std::string Utf16::substring(std::string_view text, std::size_t location, std::size_t length) {
    const std::size_t start = byteOffset(text, location, Round::Down);
    const std::size_t end = byteOffset(text, endOf(location, length), Round::Up);
    // Start rounds down and end rounds up, so a range inside one emoji takes the whole emoji, and
    // end is never before start.
    return std::string(text.substr(start, end - start));
}

std::string Utf16::replace(std::string_view text, std::size_t location, std::size_t length,
                           std::string_view replacement) {
    const std::size_t start = byteOffset(text, location, Round::Down);
    const std::size_t end = byteOffset(text, endOf(location, length), Round::Up);
    std::string result(text.substr(0, start));
    result += replacement;
    result += text.substr(end);
    return result;
}

bool Utf16::isValidUtf8(std::string_view text) {
    bool valid = true;
    // The assignment inside the return stops the walk at the first malformed character, leaving
    // valid false.
    forEachCharacter(text, [&](const Character& character) { return valid = character.valid; });
    return valid;
}

}  // namespace kit
