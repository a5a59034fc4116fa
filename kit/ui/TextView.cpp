/*
 * Implements TextView's editing and drawing. Every typed change runs through replaceCharacters,
 * which asks the delegate, edits the EditedText, then tells the delegate and onTextChanged in that
 * order. Editing begins in becomeFirstResponder and ends through View's resignFirstResponder,
 * which calls the shouldEndEditing and didEndEditing overrides here. drawRect wraps the text to
 * the inset area and, while editing, shifts it up so the caret's line stays visible.
 */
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
    return replaceCharacters(edited_.insertion(), text);
}

bool TextView::deleteBackward() {
    TextRange range = edited_.characterBefore();
    // A caret at the text's start gives an empty range, so the delegate is not asked and false is
    // answered.
    return range.length > 0 && replaceCharacters(range, {});
}

bool TextView::deleteForward() {
    TextRange range = edited_.characterAfter();
    return range.length > 0 && replaceCharacters(range, {});
}

bool TextView::replaceCharacters(TextRange range, const std::string& replacement) {
    // The delegate's callbacks may release the last owner of this view; the lock holds it until
    // the method returns.
    auto keepAlive = weak_from_this().lock();
    auto d = delegate();
    // Only an explicit false refuses; no delegate or nullopt lets the change through.
    if (d && d->textViewShouldChangeTextInRange(*this, range, replacement) == false) return false;
    edited_.replace(range, replacement);
    if (d) d->textViewDidChange(*this);
    if (onTextChanged) onTextChanged(*this);
    return true;
}

Size TextView::contentSizeForWidth(double width) const {
    TextLayoutOptions options;
    options.maxWidth = width - inset_.left - inset_.right;
    // Only the height depends on the text: the top and bottom insets are added to it, and the
    // width comes back as given.
    Size measured = measureText(text(), font_, options);
    return {width, measured.height + inset_.top + inset_.bottom};
}

bool TextView::becomeFirstResponder() {
    // Already editing: true without asking the delegate again.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && d->textViewShouldBeginEditing(*this) == false) return false;
    // Window-level acceptance can still fail (no window), so editing_ is set only after it
    // succeeds.
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    // Each start of editing puts the caret at the end, whatever it was before.
    edited_.placeCaretAtEnd();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::shouldEndEditing() {
    auto d = delegate();
    // No delegate, or an unanswered question, lets editing end.
    return !d || d->textViewShouldEndEditing(*this) != false;
}

void TextView::didEndEditing() {
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const Touch& touch) {
    // A touch outside, or a tap that cannot start editing, goes on to View's handling.
    if (bounds().contains(touch.locationIn(this)) && becomeFirstResponder()) return;
    View::touchesEnded(touch);
}

Rect TextView::textRect() const {
    return bounds().inset(inset_);
}

void TextView::drawRect(Canvas& canvas, const Rect&) {
    TextStyle style;
    style.font = font_;
    style.color = text().empty() ? placeholderColor_ : textColor_;
    style.alignment = alignment_;
    Rect area = textRect();
    style.layout.maxWidth = area.width();
    style.layout.lineBreak = LineBreakMode::WordWrap;
    CaretPlace caret;
    if (editing_) {
        // A text taller than the view shows the caret's line, so what is typed or pasted is seen:
        // at the end of the text its last lines show and the first ones leave at the top.
        caret = caretPlace(text(), edited_.beforeCaret().size(), font_, style.layout);
        double overflow = double(caret.line + 1) * font_.lineHeight() - area.height();
        if (overflow > 0) area.origin.y -= overflow;
    }
    // Nothing is drawn when both the text and the placeholder are empty; the caret is still drawn
    // while editing.
    if (!text().empty() || !placeholder_.empty())
        canvas.drawText(text().empty() ? placeholder_ : text(), area, style);
    if (!editing_) return;
    Rect line{area.x(), area.y() + double(caret.line) * font_.lineHeight(), area.width(), font_.lineHeight()};
    // The caret's x is its offset within its line plus where the alignment puts a line of that
    // width.
    drawCaretBar(canvas, line, alignedX(caret.lineWidth, area, alignment_) + caret.x);
}

}  // namespace kit
