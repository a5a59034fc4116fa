#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/AttributedString.h"
#include "kit/gfx/Font.h"
#include "kit/ui/View.h"

namespace kit {

// Read-only text: one line by default, truncated at the tail, centred vertically in its bounds.
class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);

    // Setting either the text or the attributed text replaces the other; text() is always the
    // plain string shown.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(AttributedString text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color) { highlightedTextColor_ = color; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);
    double kerning() const { return kerning_; }
    void setKerning(double kerning);

    // A one-line text too wide for the bounds is drawn smaller, down to this share of the font size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }

    // The font the text is drawn with in the current bounds (smaller when it was fitted to the width).
    Font effectiveFont() const;
    // The lines of the plain text as drawn in the current bounds, after wrapping and truncation.
    std::vector<TextLine> visibleLines() const;
    // Where the text is drawn: its lines' box, centred vertically in the bounds.
    Rect textRect() const;

    // Multi-line labels wrap at the given width; one-line labels take the width their text needs.
    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    std::string accessibleText() const override { return text_; }

protected:
    // The font, colour, alignment and layout the text is drawn with in the current bounds.
    TextStyle textStyle() const;

private:
    TextLayoutOptions layoutOptions(double maxWidth, int lines) const;
    // The number of lines drawn in the bounds: numberOfLines, but no more than fit in the height.
    int linesInBounds(const Font& font) const;
    Size measure(const TextStyle& style) const;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    double lineSpacing_ = 0;
    double kerning_ = 0;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
};

}  // namespace kit
