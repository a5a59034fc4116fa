/*
 * Lays out and draws a label's text. Each setter that changes layout marks the view for layout.
 * Drawing, sizing and visibleLines work out the font and line count afresh from the current bounds
 * through effectiveFont and linesInBounds.
 */
#include "kit/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace kit {

Label::Label() {
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    attributedText_.reset();
    setNeedsLayout();
}

void Label::setAttributedText(AttributedString text) {
    // The plain copy keeps text(), the empty check in drawRect and accessibleText in step with the
    // attributed string.
    text_ = text.string();
    attributedText_ = std::move(text);
    setNeedsLayout();
}

Size Label::measure(const TextStyle& style) const {
    return attributedText_ ? attributedText_->measure(style) : measureText(text_, style.font, style.layout);
}

void Label::setFont(const Font& font) {
    font_ = font;
    setNeedsLayout();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
    setNeedsLayout();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsLayout();
}

void Label::setLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    setNeedsLayout();
}

void Label::setKerning(double kerning) {
    kerning_ = kerning;
    setNeedsLayout();
}

TextLayoutOptions Label::layoutOptions(double maxWidth, int lines) const {
    TextLayoutOptions options;
    options.maxWidth = maxWidth;
    options.numberOfLines = lines;
    options.lineBreak = lineBreakMode_;
    options.lineSpacing = lineSpacing_;
    options.kerning = kerning_;
    return options;
}

Font Label::effectiveFont() const {
    double available = bounds().width();
    // Shrinking applies only to one-line labels that have a width. At 100 pt for text needing 150
    // pt, 17 pt scales to about 11.3 pt, but a minimum factor of 0.8 holds it at 13.6 pt and the
    // text still overflows.
    if (!adjustsFontSize_ || numberOfLines_ != 1 || available <= 0) return font_;
    double needed = font_.widthOf(text_, kerning_);
    if (needed <= available) return font_;
    Font fitted = font_;
    fitted.pointSize = font_.pointSize * std::max(minimumScaleFactor_, available / needed);
    return fitted;
}

int Label::linesInBounds(const Font& font) const {
    double step = font.lineHeight() + lineSpacing_;
    // Counts whole lines, adding back the gap after the last one: height 44, line height 20 and
    // spacing 2 give floor(46 / 22) = 2. At least one line is always allowed.
    int fitting = std::max(1, int(std::floor((bounds().height() + lineSpacing_) / step)));
    return numberOfLines_ == 0 ? fitting : std::min(numberOfLines_, fitting);
}

std::vector<TextLine> Label::visibleLines() const {
    Font font = effectiveFont();
    return layoutText(text_, font, layoutOptions(bounds().width(), linesInBounds(font)));
}

Rect Label::textRect() const {
    Size size = measure(textStyle());
    double y = (bounds().height() - size.height) / 2;
    return {bounds().x(), bounds().y() + y, bounds().width(), size.height};
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return {0, 0};
    TextStyle style = textStyle();
    style.font = font_;
    // One-line labels are measured at the unshrunk font with a max width of 0 instead of the
    // offered width; results round up to whole points, so 57.3 becomes 58.
    style.layout = layoutOptions(numberOfLines_ == 1 ? 0 : size.width, numberOfLines_);
    Size fitting = measure(style);
    return {std::ceil(fitting.width), std::ceil(fitting.height)};
}

TextStyle Label::textStyle() const {
    TextStyle style;
    style.font = effectiveFont();
    style.color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    // A disabled label draws at half its colour's alpha, so 1 becomes 0.5.
    if (!enabled_) style.color = style.color.withAlpha(style.color.a * 0.5);
    style.alignment = alignment_;
    style.layout = layoutOptions(bounds().width(), linesInBounds(style.font));
    return style;
}

void Label::drawRect(Canvas& canvas, const Rect&) {
    if (text_.empty()) return;
    if (attributedText_)
        canvas.drawAttributedText(*attributedText_, textRect(), textStyle());
    else
        canvas.drawText(text_, textRect(), textStyle());
}

}  // namespace kit
