#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/gfx/Utf8.h"

namespace kit {

// A user-perceived character ready for layout: its first code point (what line breaking looks at; a
// blank counts as one only alone), its advance (kerning included), the index of that code point among
// the source's characters and how many characters it stands for (none for a "…" put in).
struct Glyph {
    char32_t ch = 0;
    double advance = 0;
    std::size_t source = 0;
    std::size_t length = 0;
};

// Appends what a laid-out glyph shows: the characters of its cluster, or the "…".
void appendShown(std::string& out, const Glyph& glyph, const std::vector<DecodedChar>& chars);

struct GlyphLine {
    std::vector<Glyph> glyphs;
    double width = 0;
    std::size_t first = 0;  // the index of the glyph it starts at among those broken (an empty line too)
};

// Breaks measured characters into lines: explicit line breaks end paragraphs; word wrap keeps Latin
// words together and breaks CJK text between any two characters (except before closing or after
// opening punctuation); the last allowed line is clipped or truncated with "…".
class LineBreaker {
public:
    // Makes the "…" that stands in for the given character, in that character's style.
    std::function<Glyph(const Glyph& replaced)> makeEllipsis;

    std::vector<GlyphLine> breakLines(const std::vector<Glyph>& glyphs,
                                      const TextLayoutOptions& options) const;

private:
    struct Range {
        std::size_t begin, end;
    };
    std::vector<Range> splitParagraphs(const std::vector<Glyph>& glyphs) const;
    bool canBreakBefore(const std::vector<Glyph>& glyphs, std::size_t i, LineBreakMode mode) const;
    std::size_t nextBreak(const std::vector<Glyph>& glyphs, Range paragraph, double maxWidth,
                          LineBreakMode mode) const;
    GlyphLine lastLine(const std::vector<Glyph>& glyphs, Range rest, bool textFollows,
                       const TextLayoutOptions& options) const;
    GlyphLine truncated(const std::vector<Glyph>& glyphs, Range rest, Glyph ellipsis, double maxWidth,
                        LineBreakMode mode) const;
};

}  // namespace kit
