/*
 * Measures and lays out text using table-based metrics rather than a real font. The text is
 * decoded, split into grapheme clusters, and each cluster becomes one glyph whose advance includes
 * kerning. A LineBreaker then splits those glyphs into lines. layoutText, measureText and
 * caretPlace each repeat this whole path from the string; no result is kept between calls.
 */
#include "kit/gfx/Font.h"

#include <algorithm>

#include "kit/gfx/CharacterClass.h"
#include "kit/gfx/LineBreaker.h"
#include "kit/gfx/Utf8.h"

namespace kit {

namespace {

// Advance widths of printable ASCII in thousandths of an em, shaped like the Latin part of a CJK
// UI font: narrow i/l/j and punctuation, wide m/w/M/W, digits of one width.
constexpr short kAsciiWidths[95] = {
    270, 280, 360, 560, 560, 880, 670,  190, 330, 330, 390, 580, 270, 330, 270, 280,  //  !"#$%&'()*+,-./
    550, 550, 550, 550, 550, 550, 550,  550, 550, 550,                                // 0-9
    270, 270, 580, 580, 580, 550, 1000,                                               // :;<=>?@
    670, 670, 720, 720, 670, 610, 780,  720, 280, 500, 670, 560, 830,                 // A-M
    720, 780, 670, 780, 720, 670, 610,  720, 670, 940, 670, 670, 610,                 // N-Z
    280, 280, 280, 470, 560, 330,                                                     // [\]^_`
    550, 560, 500, 560, 550, 280, 560,  560, 220, 220, 500, 220, 830,                 // a-m
    560, 560, 560, 560, 330, 500, 280,  560, 500, 720, 500, 500, 500,                 // n-z
    330, 260, 330, 580,                                                               // {|}~
};

// Only proportional widths are scaled; full-width characters stay one em wide even in bold.
constexpr double kBoldFactor = 1.06;

// Width in ems of characters that are not full-width.
double proportionalWidth(char32_t ch) {
    // The table is indexed from the space character. 'A' falls at index 33, which is 670, so it is
    // 0.67 em, or 11.39 at 17 pt.
    if (ch >= 0x20 && ch < 0x7F) return kAsciiWidths[ch - 0x20] / 1000.0;
    // Tab and no-break space take the width of a space.
    if (ch == '\t' || ch == 0x00A0) return kAsciiWidths[0] / 1000.0;
    if (ch == 0x2018 || ch == 0x2019) return 0.33;
    if (ch == 0x201C || ch == 0x201D) return 0.5;
    if (ch == 0x00B7) return 0.27;
    if (ch >= 0x00C0 && ch <= 0x024F) return 0.58;  // accented Latin
    return 0.6;
}

}  // namespace

// This is 1.2 × pointSize, so 20.4 at 17 pt.
double Font::lineHeight() const {
    return ascender() + descender();
}

double Font::ascender() const {
    return pointSize * 0.95;
}

double Font::descender() const {
    return pointSize * 0.25;
}

double Font::advance(char32_t ch) const {
    // Line breaks and zero-width characters are tested before full-width ones, so they measure 0
    // even if a span also lists them.
    if (isLineBreak(ch) || isZeroWidth(ch)) return 0;
    if (isFullWidth(ch)) return pointSize;
    return pointSize * proportionalWidth(ch) * (bold ? kBoldFactor : 1);
}

double Font::advance(const std::vector<DecodedChar>& chars, CharacterCluster cluster) const {
    // A one-character cluster skips the emoji test.
    if (cluster.count == 1) return advance(chars[cluster.first].ch);
    if (isEmojiCluster(chars, cluster)) return pointSize;
    double width = 0;
    // Combining marks add 0 here, so an accented cluster measures like its base.
    for (std::size_t i = cluster.first; i < cluster.end(); ++i) width += advance(chars[i].ch);
    return width;
}

namespace {

// A text's characters and a glyph for each of its clusters; a glyph's source is the index of its
// cluster's first character.
struct MeasuredText {
    std::vector<DecodedChar> chars;
    std::vector<Glyph> glyphs;

    std::size_t byteOffsetOf(std::size_t source) const { return chars[source].byteOffset; }
};

// Kerning is added once per cluster, including after the last one.
MeasuredText measured(std::string_view utf8, const Font& font, double kerning) {
    MeasuredText text{decodeUtf8(utf8), {}};
    for (CharacterCluster cluster : clustersOf(text.chars))
        text.glyphs.push_back({text.chars[cluster.first].ch, font.advance(text.chars, cluster) + kerning,
                               cluster.first, cluster.count});
    return text;
}

std::vector<GlyphLine> breakIntoLines(const std::vector<Glyph>& glyphs, const Font& font,
                                      const TextLayoutOptions& options) {
    LineBreaker breaker;
    breaker.makeEllipsis = [&](const Glyph& replaced) {
        char32_t ellipsis = U'\u2026';
        // The ellipsis takes the source of the glyph it replaces, so its position still maps back
        // to a byte offset in the text.
        return Glyph{ellipsis, font.advance(ellipsis) + options.kerning, replaced.source};
    };
    return breaker.breakLines(glyphs, options);
}

}  // namespace

// Applies no line breaking, so line-break characters simply add 0.
double Font::widthOf(std::string_view utf8, double kerning) const {
    double width = 0;
    for (const Glyph& glyph : measured(utf8, *this, kerning).glyphs) width += glyph.advance;
    return width;
}

std::vector<TextLine> layoutText(std::string_view utf8, const Font& font, const TextLayoutOptions& options) {
    auto text = measured(utf8, font, options.kerning);
    std::vector<TextLine> lines;
    for (auto& glyphLine : breakIntoLines(text.glyphs, font, options)) {
        TextLine line{{}, glyphLine.width};
        for (auto& glyph : glyphLine.glyphs) appendShown(line.text, glyph, text.chars);
        lines.push_back(std::move(line));
    }
    return lines;
}

// A line can be wider than maxWidth because blanks hang past the edge, so the width is clamped.
// Empty text returns before lines.size() − 1 could wrap around.
Size measureText(std::string_view utf8, const Font& font, const TextLayoutOptions& options) {
    auto lines = breakIntoLines(measured(utf8, font, options.kerning).glyphs, font, options);
    if (lines.empty()) return {};
    double width = 0;
    for (auto& line : lines) width = std::max(width, line.width);
    if (options.maxWidth > 0) width = std::min(width, options.maxWidth);
    // Three lines at 17 pt with lineSpacing 4 give 3 × 20.4 + 2 × 4 = 69.2.
    double height = double(lines.size()) * font.lineHeight() + double(lines.size() - 1) * options.lineSpacing;
    return {width, height};
}

CaretPlace caretPlace(std::string_view utf8, std::size_t offset, const Font& font,
                      const TextLayoutOptions& options) {
    auto text = measured(utf8, font, options.kerning);
    auto lines = breakIntoLines(text.glyphs, font, options);
    auto startOf = [&](const GlyphLine& line) {
        return line.first < text.glyphs.size() ? text.byteOffsetOf(text.glyphs[line.first].source)
                                               : utf8.size();
    };
    CaretPlace place;
    // The caret goes on the last line whose first byte is at or before the offset. A line with no
    // glyphs starts at the text's end.
    for (std::size_t k = 1; k < lines.size() && startOf(lines[k]) <= offset; ++k) place.line = k;
    if (lines.empty()) return place;
    const GlyphLine& line = lines[place.line];
    // x adds the advances of this line's glyphs that start before the offset. An offset inside a
    // cluster therefore places the caret after that cluster.
    for (const Glyph& glyph : line.glyphs)
        if (text.byteOffsetOf(glyph.source) < offset) place.x += glyph.advance;
    place.lineWidth = line.width;
    return place;
}

}  // namespace kit
