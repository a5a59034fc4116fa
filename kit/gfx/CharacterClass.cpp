/*
 * Sorts code points into the kinds that measuring and line breaking test for. Two of the kinds use
 * ranges of code points, emoji tests ask ICU for Unicode properties, and the rest use small fixed
 * sets. Every function is stateless, so any caller may use them in any order.
 */
#include "kit/gfx/CharacterClass.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <unicode/uchar.h>

namespace kit {

namespace {

// A closed range: both first and last belong to it.
struct Span {
    char32_t first, last;
};

// A linear scan over every span. The tables are short and unsorted, so there is no binary search.
template <std::size_t N>
bool inSpans(const Span (&spans)[N], char32_t ch) {
    return std::any_of(std::begin(spans), std::end(spans),
                       [ch](Span s) { return ch >= s.first && ch <= s.last; });
}

constexpr Span kFullWidthSpans[] = {
    {0x1100, 0x115F},   {0x2014, 0x2014},   {0x2026, 0x2026}, {0x2E80, 0x303E}, {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6}, {0xFFFD, 0xFFFD}, {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

constexpr Span kZeroWidthSpans[] = {
    {0x0000, 0x0008}, {0x000A, 0x001F}, {0x007F, 0x009F}, {0x0300, 0x036F}, {0x200B, 0x200F},
    {0x2028, 0x202E}, {0x2060, 0x2064}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

bool oneOf(std::u32string_view set, char32_t ch) {
    return set.find(ch) != std::u32string_view::npos;
}

}  // namespace

// An emoji counts as full-width even when it lies outside every span.
bool isFullWidth(char32_t ch) {
    return inSpans(kFullWidthSpans, ch) || isEmoji(ch);
}

bool isEmoji(char32_t ch) {
    if (ch < 0x80) return false;  // ASCII's digits, "#" and "*" are emoji only in keycaps
    auto c = UChar32(ch);
    // Characters shown as emoji by default count at any code point. Those that merely have an
    // emoji form count only from 0x1F000 up.
    return u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) ||
           (ch >= 0x1F000 && u_hasBinaryProperty(c, UCHAR_EMOJI));
}

bool isZeroWidth(char32_t ch) {
    return inSpans(kZeroWidthSpans, ch);
}

// Only these three count, so other Unicode blanks are treated like ordinary characters.
bool isSpace(char32_t ch) {
    return ch == ' ' || ch == '\t' || ch == 0x3000;
}

// A CR LF pair is two characters here, and each one tests true.
bool isLineBreak(char32_t ch) {
    return ch == '\n' || ch == '\r' || ch == 0x2028 || ch == 0x2029;
}

// A linear search of the string, so the cost grows with the set.
bool cannotStartLine(char32_t ch) {
    return oneOf(
        U",.;:?!)]}%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\uFF01\uFF09"
        U"\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\u30FC",
        ch);
}

bool cannotEndLine(char32_t ch) {
    // The currency signs are here so a sign stays on the same line as the number after it.
    return oneOf(U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF3B\uFF5B\uFFE5$\u00A5", ch);
}

}  // namespace kit
