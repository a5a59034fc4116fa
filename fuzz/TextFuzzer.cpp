// Measures, wraps, truncates, draws and edits arbitrary bytes as text. Beyond not crashing: every
// line break makes a line; a wrap drops blanks only, never a character with ink; a truncated line
// fits its width but for the blanks that hang past it; the caret stays between whole characters
// whatever the keys; and a secure field shows as many dots as Backspace takes presses to clear it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kit/gfx/CairoCanvas.h"
#include "kit/gfx/CharacterClass.h"
#include "kit/gfx/CharacterCluster.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Utf8.h"
#include "kit/ui/TextInput.h"

namespace {

constexpr std::size_t kEditedBytes = 256;  // deleting to the end costs the square of the length
constexpr double kTolerance = 1e-6;
const kit::Font kFont = kit::Font::systemFont(10);

// The checks below count in code points, apart from the clusters the layout goes by.
std::u32string codePoints(std::string_view utf8) {
    std::u32string text;
    for (const kit::DecodedChar& c : kit::decodeUtf8(utf8)) text += c.ch;
    return text;
}

std::size_t lineBreaks(const std::u32string& text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kit::isLineBreak(text[i]) && !(text[i] == '\n' && i > 0 && text[i - 1] == '\r')) ++breaks;
    return breaks;
}

std::u32string withoutBlanksAndBreaks(std::u32string text) {
    std::erase_if(text, [](char32_t ch) { return kit::isSpace(ch) || kit::isLineBreak(ch); });
    return text;
}

void checkLines(std::string_view text, const kit::TextLayoutOptions& options) {
    std::u32string chars = codePoints(text);
    kit::TextLayoutOptions unwrapped;
    if (!text.empty() && kit::layoutText(text, kFont, unwrapped).size() != lineBreaks(chars) + 1)
        std::abort();

    kit::TextLayoutOptions wrapped = options;
    wrapped.numberOfLines = 0;
    wrapped.lineBreak =
        options.lineBreak == kit::LineBreakMode::CharWrap ? options.lineBreak : kit::LineBreakMode::WordWrap;
    std::string shown;
    for (const kit::TextLine& line : kit::layoutText(text, kFont, wrapped)) shown += line.text;
    if (withoutBlanksAndBreaks(codePoints(shown)) != withoutBlanksAndBreaks(chars)) std::abort();
}

void checkTruncation(std::string_view text, kit::TextLayoutOptions options) {
    options.numberOfLines = 1;
    bool truncates = options.lineBreak == kit::LineBreakMode::TruncateHead ||
                     options.lineBreak == kit::LineBreakMode::TruncateTail ||
                     options.lineBreak == kit::LineBreakMode::TruncateMiddle;
    if (!truncates || options.maxWidth < kFont.advance(U'\u2026')) return;
    for (const kit::TextLine& line : kit::layoutText(text, kFont, options)) {
        std::u32string chars = codePoints(line.text);
        while (!chars.empty() && kit::isSpace(chars.back())) chars.pop_back();
        std::string inked;
        for (char32_t ch : chars) kit::appendUtf8(inked, ch);
        if (kFont.widthOf(inked) > options.maxWidth + kTolerance) std::abort();
    }
}

bool onClusterBoundary(const std::string& text, std::size_t caret) {
    auto chars = kit::decodeUtf8(text);
    if (caret == kit::utf16Length(text)) return true;
    auto clusters = kit::clustersOf(chars);
    return std::any_of(clusters.begin(), clusters.end(),
                       [&](kit::CharacterCluster c) { return chars[c.first].utf16Offset == caret; });
}

// Each byte of the text is also a key. A delete may join the characters on either side of the
// caret into one (a letter and a mark, a CR and an LF); a move always ends between whole ones.
void checkEditing(std::string_view text) {
    kit::EditedText edited;
    edited.setText(std::string(text));
    constexpr kit::CaretMove kMoves[] = {kit::CaretMove::Left, kit::CaretMove::Right,
                                         kit::CaretMove::LineStart, kit::CaretMove::LineEnd};
    for (unsigned char key : text) {
        if (key % 6 < 4) {
            edited.moveCaret(kMoves[key % 6]);
            if (!onClusterBoundary(edited.text(), edited.caret())) std::abort();
        } else {
            edited.replace(key % 6 == 4 ? edited.characterBefore() : edited.characterAfter(), "");
        }
    }
    // Backspace clears the text a dot a press.
    edited.setText(std::string(text));
    std::size_t dots = kit::maskedText(text).size() / std::string_view("•").size(), presses = 0;
    for (; !edited.text().empty() && presses <= dots; ++presses) edited.replace(edited.characterBefore(), "");
    if (presses != dots) std::abort();
}

}  // namespace

// The first byte picks the line break mode, the second the width; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    kit::TextLayoutOptions options;
    options.lineBreak = static_cast<kit::LineBreakMode>(data[0] % 6);
    options.numberOfLines = data[0] / 6 % 4;
    options.maxWidth = data[1] / 2.0;
    std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    (void)kit::measureText(text, kFont, options);
    checkLines(text, options);
    checkTruncation(text, options);
    checkEditing(text.substr(0, kEditedBytes));

    kit::CairoCanvas canvas({140, 60});
    kit::TextStyle style;
    style.font = kFont;
    style.layout = options;
    canvas.drawText(std::string(text), {0, 0, 140, 60}, style);
    return 0;
}
