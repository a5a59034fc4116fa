#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"

namespace kit {

// A range of UTF-16 units, the way the platform indexes strings.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
    std::size_t end() const { return location + length; }
    bool contains(std::size_t index) const { return index >= location && index < end(); }
};

struct ParagraphStyle {
    double lineSpacing = 0;
    std::optional<TextAlignment> alignment;
    std::optional<LineBreakMode> lineBreak;
    bool operator==(const ParagraphStyle&) const = default;
};

// A text shadow: drawn under the text at the offset; without a colour, black at a third.
struct Shadow {
    std::optional<Color> color;
    Size offset;
    double blurRadius = 0;
    bool operator==(const Shadow&) const = default;
};

// Attributes over a range; unset ones fall through to earlier ranges and then to the defaults the
// text is drawn with. Underline and strike-through styles are the platform's numbers (0: none).
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<double> kern;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<int> underlineStyle;
    std::optional<int> strikethroughStyle;
    std::optional<Color> strokeColor;
    std::optional<double> strokeWidth;
    std::optional<Shadow> shadow;
    bool operator==(const TextAttributes&) const = default;

    // Takes every attribute `other` sets.
    void merge(const TextAttributes& other);
};

// Attributes by name, for code that builds them from lists of (name, value) pairs.
enum class TextAttributeName {
    Font,
    ForegroundColor,
    BackgroundColor,
    ParagraphStyle,
    StrokeColor,
    Shadow,
    StrikethroughStyle,
    UnderlineStyle,
    Kern,
    StrokeWidth,
};
using TextAttributeValue = std::variant<Font, Color, ParagraphStyle, Shadow, int, double>;
// The one attribute set; nothing is set when the value is not of the attribute's kind.
TextAttributes textAttribute(TextAttributeName name, const TextAttributeValue& value);

// A piece of one laid-out line drawn in one style; x is from the line's left edge.
struct TextSegment {
    std::string text;
    double x = 0;
    double width = 0;
    TextAttributes attributes;  // fully resolved: every optional set but backgroundColor
};

struct AttributedLine {
    std::vector<TextSegment> segments;
    double width = 0;
    double ascender = 0;     // largest among the line's fonts
    double height = 0;       // largest line height among the line's fonts
    double lineSpacing = 0;  // space below this line when another follows
    TextAlignment alignment = TextAlignment::Left;
};

// Text with attributes over UTF-16 ranges. Attributes added later win where ranges overlap.
class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string utf8, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; }  // in UTF-16 units

    // The range is clipped to the text.
    void addAttributes(TextRange range, const TextAttributes& attributes);
    void append(const AttributedString& other);
    // What was set at a UTF-16 index, merged in order.
    TextAttributes attributesAt(std::size_t index) const;

    struct Run {
        TextRange range;
        TextAttributes attributes;
    };
    // Maximal ranges of equal attributes, covering the whole text in order.
    std::vector<Run> runs() const;

    // Lays the text out with the defaults' font, colour and layout options for what the text leaves
    // unset. A paragraph style at the first character sets the line break mode and alignment.
    std::vector<AttributedLine> layout(const TextStyle& defaults) const;
    Size measure(const TextStyle& defaults) const;

private:
    struct Span {
        TextRange range;
        TextAttributes attributes;
    };
    std::string text_;
    std::size_t length_ = 0;
    std::vector<Span> spans_;
};

}  // namespace kit
