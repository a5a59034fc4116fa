/*
 * Gives EditedText its caret arithmetic over UTF-8 text whose positions count UTF-16 units, and
 * adds helpers to splice a range, draw the caret and mask secure text. Every position goes through
 * decodeUtf8: byteOffsetOf turns a UTF-16 position into a byte offset, and charactersOf groups the
 * decoded code points into clusters, so caret moves and deletions step over whole user-perceived
 * characters. Each query decodes the whole text again, so its cost grows with the text's length.
 */
#include "kit/ui/TextInput.h"

#include <algorithm>
#include <vector>

#include "kit/gfx/CharacterClass.h"
#include "kit/gfx/CharacterCluster.h"
#include "kit/gfx/Utf8.h"

namespace kit {

namespace {

// The byte offset of a UTF-16 position, clamped to the text.
std::size_t byteOffsetOf(std::string_view utf8, std::size_t utf16Position) {
    // The first code point at or past the position wins, so a position inside a surrogate pair
    // rounds up: with an emoji at units 0–1, position 1 yields the byte offset of the code point
    // at unit 2.
    for (auto& decoded : decodeUtf8(utf8))
        if (decoded.utf16Offset >= utf16Position) return decoded.byteOffset;
    return utf8.size();
}

// The user-perceived characters of a text in order, in UTF-16 units, and which of them break the line.
struct Character {
    TextRange range;
    bool breaksLine;
};

std::vector<Character> charactersOf(std::string_view utf8) {
    auto chars = decodeUtf8(utf8);
    auto unitOf = [&](std::size_t index) {
        // Index one past the last code point maps to the text's UTF-16 length, so the last cluster
        // gets an end.
        return index < chars.size() ? chars[index].utf16Offset : utf16Length(utf8);
    };
    std::vector<Character> characters;
    for (CharacterCluster cluster : clustersOf(chars)) {
        std::size_t start = unitOf(cluster.first);
        // A cluster breaks the line when its first code point is a line break.
        characters.push_back({{start, unitOf(cluster.end()) - start}, isLineBreak(chars[cluster.first].ch)});
    }
    return characters;
}

// The user-perceived character that ends or starts at `position` (UTF-16 units) of `utf8`.
TextRange characterAt(std::string_view utf8, std::size_t position, bool before) {
    for (const Character& character : charactersOf(utf8)) {
        std::size_t start = character.range.location, end = character.range.end();
        // Before takes the character with start < position <= end, after the one with start <=
        // position < end; for a cluster {1,2} and position 3, before yields {1,2}. A position
        // inside a cluster yields only the part up to or from it.
        if (before ? start < position && position <= end : start <= position && position < end)
            return before ? TextRange{start, position - start} : TextRange{position, end - position};
    }
    // Nothing matched (caret at the start for before, at the end for after): an empty range at the
    // position.
    return {position, 0};
}

// The start and end of the line (the text between two line breaks) that holds `position`.
TextRange lineAt(std::string_view utf8, std::size_t position) {
    // Starts as the whole text; each break ending at or before the position moves the start past
    // it, and the first break after it cuts the length. For "ab\ncd": position 4 gives {3,2},
    // position 2 gives {0,2}.
    TextRange line{0, utf16Length(utf8)};
    for (const Character& character : charactersOf(utf8)) {
        if (!character.breaksLine) continue;
        if (character.range.end() <= position) {
            line = {character.range.end(), line.end() - character.range.end()};
        } else {
            line.length = character.range.location - line.location;
            break;
        }
    }
    return line;
}

}  // namespace

void EditedText::setText(std::string text) {
    text_ = std::move(text);
    placeCaretAtEnd();
}

void EditedText::placeCaretAtEnd() {
    caret_ = utf16Length(text_);
}

std::string_view EditedText::beforeCaret() const {
    return std::string_view(text_).substr(0, byteOffsetOf(text_, caret_));
}

TextRange EditedText::characterBefore() const {
    return characterAt(text_, caret_, true);
}

TextRange EditedText::characterAfter() const {
    return characterAt(text_, caret_, false);
}

void EditedText::replace(TextRange range, std::string_view replacement) {
    text_ = replacingRange(text_, range, replacement);
    // The clamp keeps the caret inside the text when the range started past its end, since
    // replacingRange clamps such ranges.
    caret_ = std::min(range.location + utf16Length(replacement), utf16Length(text_));
}

bool EditedText::moveCaret(CaretMove move) {
    std::size_t to = caret_;
    switch (move) {
        case CaretMove::Left:
            to = characterBefore().location;
            break;
        case CaretMove::Right:
            to = characterAfter().end();
            break;
        case CaretMove::LineStart:
            to = lineAt(text_, caret_).location;
            break;
        case CaretMove::LineEnd:
            to = lineAt(text_, caret_).end();
            break;
    }
    // At the start or end the character ranges are empty and sit at the caret, so the caret stays
    // and false is answered.
    if (to == caret_) return false;
    caret_ = to;
    return true;
}

std::string replacingRange(std::string_view utf8, TextRange range, std::string_view replacement) {
    // Both ends are clamped to the text, so a range past the end appends the replacement.
    std::size_t begin = byteOffsetOf(utf8, range.location);
    std::size_t end = byteOffsetOf(utf8, range.location + range.length);
    std::string result(utf8.substr(0, begin));
    result += replacement;
    result += utf8.substr(end);
    return result;
}

void drawCaretBar(Canvas& canvas, const Rect& line, double x) {
    // The max keeps the clamp's lower bound at most its upper one when the line is narrower than
    // the caret.
    x = std::clamp(x, line.x(), std::max(line.x(), line.maxX() - kCaretWidth));
    canvas.fillRect({x, line.y(), kCaretWidth, line.height()}, Color::rgb255(0, 122, 255));
}

std::string maskedText(std::string_view utf8) {
    std::string dots;
    // One dot per cluster, the same clusters the delete keys remove.
    for (std::size_t i = 0, n = clustersOf(decodeUtf8(utf8)).size(); i < n; ++i) dots += "•";
    return dots;
}

}  // namespace kit
