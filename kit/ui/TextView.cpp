#include "kit/ui/TextView.h"

namespace kit {

// A text taller than the view is cut at its edges, as a scrolling text view's is.
TextView::TextView() : TextAppearance(Font::systemFont(12)) {
    setClipsToBounds(true);
}

TextView::TextView(const Rect& frame) : View(frame), TextAppearance(Font::systemFont(12)) {
    setClipsToBounds(true);
}

bool TextView::insertText(const std::string& text) {
    return replaceCharacters(insertionRange(text_), text);
}

bool TextView::deleteBackward() {
    if (text_.empty()) return false;
    return replaceCharacters(lastCharacterRange(text_), {});
}

bool TextView::replaceCharacters(TextRange range, const std::string& replacement) {
    auto keepAlive = weak_from_this().lock();
    auto d = delegate();
    if (d && d->textViewShouldChangeTextInRange(*this, range, replacement) == false) return false;
    text_ = replacingRange(text_, range, replacement);
    if (d) d->textViewDidChange(*this);
    if (onTextChanged) onTextChanged(*this);
    return true;
}

Size TextView::contentSizeForWidth(double width) const {
    TextLayoutOptions options;
    options.maxWidth = width - inset_.left - inset_.right;
    Size text = measureText(text_.empty() ? "" : text_, font_, options);
    return {width, text.height + inset_.top + inset_.bottom};
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && d->textViewShouldBeginEditing(*this) == false) return false;
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::shouldEndEditing() {
    auto d = delegate();
    return !d || d->textViewShouldEndEditing(*this) != false;
}

void TextView::didEndEditing() {
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const Touch& touch) {
    if (bounds().contains(touch.locationIn(this)) && becomeFirstResponder()) return;
    View::touchesEnded(touch);
}

Rect TextView::textRect() const {
    return bounds().inset(inset_);
}

void TextView::drawRect(Canvas& canvas, const Rect&) {
    if (text_.empty() && placeholder_.empty()) return;
    TextStyle style;
    style.font = font_;
    style.color = text_.empty() ? placeholderColor_ : textColor_;
    style.alignment = alignment_;
    Rect area = textRect();
    style.layout.maxWidth = area.width();
    style.layout.lineBreak = LineBreakMode::WordWrap;
    // Typing goes to the end of the text: while editing, a text taller than the view shows its last
    // lines, so what is typed or pasted is seen; the first lines leave at the top.
    if (editing_ && !text_.empty()) {
        double overflow = measureText(text_, font_, style.layout).height - area.height();
        if (overflow > 0) area.origin.y -= overflow;
    }
    canvas.drawText(text_.empty() ? placeholder_ : text_, area, style);
}

}  // namespace kit
