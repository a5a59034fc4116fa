/*
 * Holds UTF-8 text with attribute spans counted in UTF-16 units, flattens overlapping spans into
 * runs of equal attributes, and lays the text out into styled lines. Spans are kept in the order
 * added and merged on lookup. layout() resolves each run against the TextStyle defaults and gives
 * every character its run's style. It then builds one glyph per cluster, lets LineBreaker wrap or
 * truncate them, and splits each line into single-style segments. measure() adds those lines up.
 */
#include "kit/gfx/AttributedString.h"

#include <algorithm>

#include "kit/gfx/LineBreaker.h"
#include "kit/gfx/Utf8.h"

namespace kit {

namespace {

template <typename T>
void take(std::optional<T>& target, const std::optional<T>& source) {
    // Only a set source overrides; an unset one keeps the target's value, which is how merge
    // layers spans.
    if (source) target = source;
}

// The defaults with the run's attributes over them; every attribute but the background ends up set.
TextAttributes resolve(const TextAttributes& set, const TextStyle& defaults) {
    TextAttributes resolved;
    resolved.font = defaults.font;
    resolved.foregroundColor = defaults.color;
    resolved.kern = defaults.layout.kerning;
    // Alignment and line break start unset so a run's paragraph style can supply them. A run that
    // sets a paragraph style replaces this one whole, line spacing included, and the two unset
    // parts are then filled from the defaults below.
    resolved.paragraphStyle = ParagraphStyle{defaults.layout.lineSpacing, {}, {}};
    resolved.underlineStyle = 0;
    resolved.strikethroughStyle = 0;
    resolved.strokeWidth = 0;
    resolved.merge(set);
    // The stroke colour falls back to the resolved foreground colour when no run sets one.
    take(resolved.strokeColor, resolved.foregroundColor);
    if (!resolved.paragraphStyle->alignment) resolved.paragraphStyle->alignment = defaults.alignment;
    if (!resolved.paragraphStyle->lineBreak) resolved.paragraphStyle->lineBreak = defaults.layout.lineBreak;
    return resolved;
}

}  // namespace

void TextAttributes::merge(const TextAttributes& other) {
    take(font, other.font);
    take(foregroundColor, other.foregroundColor);
    take(backgroundColor, other.backgroundColor);
    take(kern, other.kern);
    take(paragraphStyle, other.paragraphStyle);
    take(underlineStyle, other.underlineStyle);
    take(strikethroughStyle, other.strikethroughStyle);
    take(strokeColor, other.strokeColor);
    take(strokeWidth, other.strokeWidth);
    take(shadow, other.shadow);
}

TextAttributes textAttribute(TextAttributeName name, const TextAttributeValue& value) {
    TextAttributes attributes;
    // T is deduced from the field. A value holding a different alternative leaves the field unset,
    // so a mismatched name and value give empty attributes.
    auto set = [&]<typename T>(std::optional<T>& field) {
        if (auto* typed = std::get_if<T>(&value)) field = *typed;
    };
    switch (name) {
        case TextAttributeName::Font:
            set(attributes.font);
            break;
        case TextAttributeName::ForegroundColor:
            set(attributes.foregroundColor);
            break;
        case TextAttributeName::BackgroundColor:
            set(attributes.backgroundColor);
            break;
        case TextAttributeName::ParagraphStyle:
            set(attributes.paragraphStyle);
            break;
        case TextAttributeName::StrokeColor:
            set(attributes.strokeColor);
            break;
        case TextAttributeName::Shadow:
            set(attributes.shadow);
            break;
        case TextAttributeName::StrikethroughStyle:
            set(attributes.strikethroughStyle);
            break;
        case TextAttributeName::UnderlineStyle:
            set(attributes.underlineStyle);
            break;
        case TextAttributeName::Kern:
            set(attributes.kern);
            break;
        case TextAttributeName::StrokeWidth:
            set(attributes.strokeWidth);
            break;
    }
    return attributes;
}

AttributedString::AttributedString(std::string utf8, const TextAttributes& attributes)
    : text_(std::move(utf8)), length_(utf16Length(text_)) {
    addAttributes({0, length_}, attributes);
}

void AttributedString::addAttributes(TextRange range, const TextAttributes& attributes) {
    std::size_t begin = std::min(range.location, length_);
    // If location + length wraps around, end() falls below location and the range is taken to the
    // end of the text.
    std::size_t end =
        std::min(range.end() < range.location ? length_ : range.end(), length_);  // overflow-safe
    // Empty ranges and empty attribute sets add no span.
    if (begin < end && attributes != TextAttributes{}) spans_.push_back({{begin, end - begin}, attributes});
}

void AttributedString::append(const AttributedString& other) {
    std::size_t offset = length_;
    text_ += other.text_;
    length_ += other.length_;
    // The other string's spans are shifted by the old length so they cover the appended text, and
    // they are added after this string's spans.
    for (auto span : other.spans_) {
        span.range.location += offset;
        spans_.push_back(span);
    }
}

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    TextAttributes attributes;
    for (auto& span : spans_)
        if (span.range.contains(index)) attributes.merge(span.attributes);
    return attributes;
}

std::vector<AttributedString::Run> AttributedString::runs() const {
    // Text ends and span boundaries become edges, and attributes are constant between neighbouring
    // edges. For example, length 10 with spans [2,5) and [4,8) gives edges 0,2,4,5,8,10, which
    // makes five pieces; neighbouring pieces with equal attributes are then joined.
    std::vector<std::size_t> edges{0, length_};
    for (auto& span : spans_) edges.insert(edges.end(), {span.range.location, span.range.end()});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Run> runs;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        TextAttributes attributes = attributesAt(edges[i]);
        if (!runs.empty() && runs.back().attributes == attributes) {
            runs.back().range.length += edges[i + 1] - edges[i];
        } else {
            runs.push_back({{edges[i], edges[i + 1] - edges[i]}, attributes});
        }
    }
    return runs;
}

std::vector<AttributedLine> AttributedString::layout(const TextStyle& defaults) const {
    auto chars = decodeUtf8(text_);
    auto textRuns = runs();
    std::vector<TextAttributes> styles;
    styles.reserve(textRuns.size());
    for (auto& run : textRuns) styles.push_back(resolve(run.attributes, defaults));
    // Empty text has no runs, and this single default style keeps styles.front() valid.
    if (styles.empty()) styles.push_back(resolve({}, defaults));

    std::vector<std::size_t> styleOf(chars.size());
    for (std::size_t i = 0, run = 0; i < chars.size(); ++i) {
        while (run + 1 < textRuns.size() && chars[i].utf16Offset >= textRuns[run].range.end()) ++run;
        styleOf[i] = run;
    }
    // A cluster takes the style of its first character.
    std::vector<Glyph> glyphs;
    for (CharacterCluster cluster : clustersOf(chars)) {
        const TextAttributes& style = styles[styleOf[cluster.first]];
        // The advance adds the style's kern, which resolve always sets.
        glyphs.push_back({chars[cluster.first].ch, style.font->advance(chars, cluster) + *style.kern,
                          cluster.first, cluster.count});
    }

    TextLayoutOptions options = defaults.layout;
    // The first run's line break mode applies to the whole string.
    options.lineBreak = *styles.front().paragraphStyle->lineBreak;
    LineBreaker breaker;
    // An ellipsis takes the style of the glyph it replaces and keeps that glyph's source
    // character.
    breaker.makeEllipsis = [&](const Glyph& replaced) {
        const TextAttributes& style = styles[styleOf[replaced.source]];
        return Glyph{U'\u2026', style.font->advance(U'\u2026') + *style.kern, replaced.source};
    };

    std::vector<AttributedLine> lines;
    for (auto& glyphLine : breaker.breakLines(glyphs, options)) {
        AttributedLine line;
        line.width = glyphLine.width;
        // styles.size() is never a valid style, so the first glyph always opens a segment. Later
        // glyphs open one only when the style changes, starting at the current x.
        std::size_t current = styles.size();
        double x = 0;
        for (auto& glyph : glyphLine.glyphs) {
            std::size_t style = styleOf[glyph.source];
            if (style != current) line.segments.push_back({{}, x, 0, styles[style]});
            current = style;
            appendShown(line.segments.back().text, glyph, chars);
            line.segments.back().width += glyph.advance;
            x += glyph.advance;
        }
        // A line with no segments takes its spacing, alignment and metrics from the first run's
        // style.
        const TextAttributes& first =
            line.segments.empty() ? styles.front() : line.segments.front().attributes;
        line.lineSpacing = first.paragraphStyle->lineSpacing;
        line.alignment = *first.paragraphStyle->alignment;
        line.ascender = first.font->ascender();
        line.height = first.font->lineHeight();
        // The line's ascender and height are the largest among the fonts of its segments.
        for (auto& segment : line.segments) {
            line.ascender = std::max(line.ascender, segment.attributes.font->ascender());
            line.height = std::max(line.height, segment.attributes.font->lineHeight());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

Size AttributedString::measure(const TextStyle& defaults) const {
    auto lines = layout(defaults);
    Size size;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        size.width = std::max(size.width, lines[i].width);
        // Line spacing is added only between lines, not after the last one.
        size.height += lines[i].height + (i + 1 < lines.size() ? lines[i].lineSpacing : 0);
    }
    // When maxWidth is positive the width is capped at it, even if a line reports more.
    if (defaults.layout.maxWidth > 0) size.width = std::min(size.width, defaults.layout.maxWidth);
    return size;
}

}  // namespace kit
