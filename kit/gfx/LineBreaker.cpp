/*
 * Breaks a run of measured glyphs into lines for text layout. breakLines splits the run into
 * paragraphs at line-break characters. It then asks nextBreak, which uses canBreakBefore, where
 * each line ends; blanks hang past the width and are trimmed from wrapped line ends. When the line
 * limit is reached in a mode other than the two wrapping ones, lastLine takes the rest of the
 * paragraph. truncated then cuts that around a "…" built by makeEllipsis.
 */
#include "kit/gfx/LineBreaker.h"

#include <limits>

#include "kit/gfx/CharacterClass.h"

namespace kit {

namespace {

// Absorbs rounding in sums of advances, so text that fits exactly is not wrapped.
constexpr double kTolerance = 1e-9;

bool cutsLastLine(LineBreakMode mode) {
    return mode != LineBreakMode::WordWrap && mode != LineBreakMode::CharWrap;
}

// A blank on its own. A blank that carries a mark (an accent, a skin tone, a Thai vowel) is one
// cluster with ink of its own: it is neither trimmed nor left hanging past the edge.
bool isBlank(const Glyph& glyph) {
    return glyph.length <= 1 && isSpace(glyph.ch);
}

void append(GlyphLine& line, const Glyph& glyph) {
    line.glyphs.push_back(glyph);
    line.width += glyph.advance;
}

void trimTrailingSpaces(GlyphLine& line) {
    while (!line.glyphs.empty() && isBlank(line.glyphs.back())) {
        line.width -= line.glyphs.back().advance;
        line.glyphs.pop_back();
    }
}

// Takes the line by value, so the caller's line keeps its blanks.
double trimmedWidth(GlyphLine line) {
    trimTrailingSpaces(line);
    return line.width;
}

}  // namespace

void appendShown(std::string& out, const Glyph& glyph, const std::vector<DecodedChar>& chars) {
    // A length of zero marks an inserted glyph, shown as its own character. A cluster with source
    // 3 and length 2 shows chars[3] and chars[4].
    if (glyph.length == 0) return appendUtf8(out, glyph.ch);
    for (std::size_t i = glyph.source; i < glyph.source + glyph.length; ++i) appendUtf8(out, chars[i].ch);
}

// Ranges between line breaks (a cluster each, "\r\n" among them); a text ending in a break ends in an
// empty one.
std::vector<LineBreaker::Range> LineBreaker::splitParagraphs(const std::vector<Glyph>& glyphs) const {
    // The break glyph belongs to no range: "ab\ncd\n" gives [0,2), [3,5) and the empty [6,6). No
    // glyphs give no ranges.
    std::vector<Range> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (!isLineBreak(glyphs[i].ch)) continue;
        paragraphs.push_back({start, i});
        start = i + 1;
    }
    if (!glyphs.empty()) paragraphs.push_back({start, glyphs.size()});
    return paragraphs;
}

std::vector<GlyphLine> LineBreaker::breakLines(const std::vector<Glyph>& glyphs,
                                               const TextLayoutOptions& options) const {
    std::vector<Range> paragraphs = splitParagraphs(glyphs);
    std::size_t limit =
        options.numberOfLines > 0 ? options.numberOfLines : std::numeric_limits<std::size_t>::max();
    std::vector<GlyphLine> lines;
    for (std::size_t k = 0; k < paragraphs.size(); ++k) {
        auto [pos, end] = paragraphs[k];
        // A do-while, so an empty paragraph still yields one empty line.
        do {
            // With one line left in a cutting mode, the whole rest of this paragraph goes to
            // lastLine, which is told only whether later paragraphs follow.
            if (cutsLastLine(options.lineBreak) && lines.size() + 1 == limit) {
                lines.push_back(lastLine(glyphs, {pos, end}, k + 1 < paragraphs.size(), options));
                return lines;
            }
            std::size_t lineEnd = options.maxWidth > 0
                                      ? nextBreak(glyphs, {pos, end}, options.maxWidth, options.lineBreak)
                                      : end;
            GlyphLine line;
            line.first = pos;
            for (std::size_t i = pos; i < lineEnd; ++i) append(line, glyphs[i]);
            // Only wrapped line ends lose their blanks; a paragraph's last line keeps them.
            if (lineEnd < end) trimTrailingSpaces(line);
            lines.push_back(std::move(line));
            if (lines.size() == limit) return lines;
            pos = lineEnd;
        } while (pos < end);
    }
    return lines;
}

bool LineBreaker::canBreakBefore(const std::vector<Glyph>& glyphs, std::size_t i, LineBreakMode mode) const {
    char32_t previous = glyphs[i - 1].ch, current = glyphs[i].ch;
    // Called only for an i past the paragraph's start, so i - 1 is valid. A break never comes
    // before a blank, so blanks stay on the line they follow.
    if (isBlank(glyphs[i])) return false;
    if (mode == LineBreakMode::CharWrap) return true;
    bool opportunity = isBlank(glyphs[i - 1]) || isFullWidth(previous) || isFullWidth(current);
    return opportunity && !cannotStartLine(current) && !cannotEndLine(previous);
}

// The end of the line that starts at paragraph.begin. Blanks hang past the edge; a word wider than
// the line is broken between characters; a line holds at least one character.
std::size_t LineBreaker::nextBreak(const std::vector<Glyph>& glyphs, Range paragraph, double maxWidth,
                                   LineBreakMode mode) const {
    double width = 0;
    std::size_t lastBreak = paragraph.begin;
    for (std::size_t i = paragraph.begin; i < paragraph.end; ++i) {
        // The opportunity is recorded before the width check, so when glyph i overflows and a
        // break is allowed before it, the line ends at i.
        if (i > paragraph.begin && canBreakBefore(glyphs, i, mode)) lastBreak = i;
        const Glyph& glyph = glyphs[i];
        // Blanks never overflow, and the first glyph always fits. With advances of 10 and a
        // maxWidth of 30, in "ab cd" the glyphs a, b and the blank reach 30, and c would make 40,
        // so the line ends at 3. breakLines then trims it to "ab". Without an earlier opportunity,
        // the word is cut at i.
        if (!isBlank(glyph) && i > paragraph.begin && width + glyph.advance > maxWidth + kTolerance)
            return lastBreak > paragraph.begin ? lastBreak : i;
        width += glyph.advance;
    }
    return paragraph.end;
}

GlyphLine LineBreaker::lastLine(const std::vector<Glyph>& glyphs, Range rest, bool textFollows,
                                const TextLayoutOptions& options) const {
    GlyphLine whole;
    whole.first = rest.begin;
    for (std::size_t i = rest.begin; i < rest.end; ++i) append(whole, glyphs[i]);
    double maxWidth = options.maxWidth > 0 ? options.maxWidth : std::numeric_limits<double>::infinity();
    // Overflow is judged without trailing blanks, which hang anyway.
    bool overflows = trimmedWidth(whole) > maxWidth + kTolerance;
    if (options.lineBreak == LineBreakMode::Clip || (!overflows && !textFollows)) return whole;

    // Text cut after this line always ends it in "…"; otherwise the mode says where the cut goes.
    LineBreakMode mode = textFollows ? LineBreakMode::TruncateTail : options.lineBreak;
    // The "…" copies the style of the glyph nearest the cut. An empty rest reaches this point only
    // when text follows, so rest.end is then the line break that ends it.
    std::size_t styleSource = mode == LineBreakMode::TruncateHead     ? rest.begin
                              : mode == LineBreakMode::TruncateMiddle ? (rest.begin + rest.end) / 2
                              : rest.end > rest.begin                 ? rest.end - 1
                                                                      : rest.end;
    Glyph ellipsis = makeEllipsis(glyphs[styleSource]);
    return truncated(glyphs, rest, ellipsis, maxWidth, mode);
}

GlyphLine LineBreaker::truncated(const std::vector<Glyph>& glyphs, Range rest, Glyph ellipsis,
                                 double maxWidth, LineBreakMode mode) const {
    // Takes glyphs while they fit, then drops trailing blanks so that the "…" never follows a
    // space. takeBack mirrors this from the end.
    auto takeFront = [&](Range r, double budget) {
        double width = 0;
        std::size_t end = r.begin;
        while (end < r.end && width + glyphs[end].advance <= budget + kTolerance)
            width += glyphs[end++].advance;
        while (end > r.begin && isBlank(glyphs[end - 1])) --end;
        return end;
    };
    auto takeBack = [&](Range r, double budget) {
        double width = 0;
        std::size_t begin = r.end;
        while (begin > r.begin && width + glyphs[begin - 1].advance <= budget + kTolerance)
            width += glyphs[--begin].advance;
        while (begin < r.end && isBlank(glyphs[begin])) ++begin;
        return begin;
    };

    // The ellipsis's width comes out of the budget first. A negative budget leaves only the "…".
    double budget = maxWidth - ellipsis.advance;
    std::size_t frontEnd = rest.begin, backBegin = rest.end;
    if (mode == LineBreakMode::TruncateTail) frontEnd = takeFront(rest, budget);
    if (mode == LineBreakMode::TruncateHead) backBegin = takeBack(rest, budget);
    if (mode == LineBreakMode::TruncateMiddle) {
        // The front gets half the budget, and the back gets whatever the front left unused. With a
        // maxWidth of 50, a "…" of 10 and glyphs of 10 in "abcdefgh", the budget is 40. The front
        // "ab" uses 20, the back gets 20 for "gh", and the line reads "ab…gh".
        frontEnd = takeFront(rest, budget / 2);
        double used = 0;
        for (std::size_t i = rest.begin; i < frontEnd; ++i) used += glyphs[i].advance;
        backBegin = takeBack({frontEnd, rest.end}, budget - used);
    }

    GlyphLine line;
    line.first = rest.begin;
    for (std::size_t i = rest.begin; i < frontEnd; ++i) append(line, glyphs[i]);
    append(line, ellipsis);
    for (std::size_t i = backBegin; i < rest.end; ++i) append(line, glyphs[i]);
    return line;
}

}  // namespace kit
