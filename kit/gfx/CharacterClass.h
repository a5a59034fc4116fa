#pragma once

namespace kit {

// Character kinds that text measuring and line breaking look at.
bool isFullWidth(char32_t ch);  // CJK ideographs, kana, hangul, full-width forms and punctuation, emoji
// Emoji drawn as colour pictures: those shown so by default, and every emoji past the first planes,
// which only the emoji font draws.
bool isEmoji(char32_t ch);
bool isZeroWidth(char32_t ch);  // controls, combining marks, joiners, variation selectors
bool isSpace(char32_t ch);      // blanks a line may end in; they hang past the line's edge
bool isLineBreak(char32_t ch);  // ends a paragraph
// Punctuation that must not begin a line ("，" "。" ")") or end one ("（" "“").
bool cannotStartLine(char32_t ch);
bool cannotEndLine(char32_t ch);

}  // namespace kit
