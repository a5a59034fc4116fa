#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/gfx/CharacterCluster.h"
#include "kit/gfx/Geometry.h"

namespace kit {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// A font by size and weight. Metrics are computed from the text alone (a table of advance widths
// per kind of character, close to a CJK UI font), so layouts are the same on every machine.
// `name` picks a face the font library knows (empty: the system font); it changes only the drawing.
struct Font {
    double pointSize = 17;
    bool bold = false;
    std::string name;

    static Font systemFont(double size) { return {size, false, {}}; }
    static Font boldSystemFont(double size) { return {size, true, {}}; }
    bool operator==(const Font&) const = default;

    double lineHeight() const;  // distance between baselines
    double ascender() const;
    double descender() const;  // positive
    // Advance width of one code point.
    double advance(char32_t ch) const;
    // Advance width of one user-perceived character: what its code points add up to, but a cluster
    // drawn as one colour emoji (a skin tone, a family, a flag) is one full-width picture.
    double advance(const std::vector<DecodedChar>& chars, CharacterCluster cluster) const;
    // Width of a text on one line (no wrapping); `kerning` is added after every user-perceived
    // character.
    double widthOf(std::string_view utf8, double kerning = 0) const;
};

// One line of laid-out text as shown ("…" included) and its width.
struct TextLine {
    std::string text;
    double width = 0;
};

struct TextLayoutOptions {
    double maxWidth = 0;    // 0: unlimited (one line per explicit line break)
    int numberOfLines = 0;  // 0: unlimited
    LineBreakMode lineBreak = LineBreakMode::WordWrap;
    double lineSpacing = 0;  // extra space between lines
    double kerning = 0;
};

// Lays a text out into lines. Truncating modes put "…" where the text was cut.
std::vector<TextLine> layoutText(std::string_view utf8, const Font& font, const TextLayoutOptions& options);
// The size a text needs under the given options (the box a label would size itself to).
Size measureText(std::string_view utf8, const Font& font, const TextLayoutOptions& options);

// Where a caret before byte `offset` of a text stands once the text is laid out: on which line (from
// 0), how far from the line's start, and how wide that line is (to align it).
struct CaretPlace {
    std::size_t line = 0;
    double x = 0;
    double lineWidth = 0;
};
CaretPlace caretPlace(std::string_view utf8, std::size_t offset, const Font& font,
                      const TextLayoutOptions& options);

}  // namespace kit
