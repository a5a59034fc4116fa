/*
 * A single-line editable text field that draws its border, placeholder, text and caret itself, and
 * places a left view, a right view and a clear button. Every edit goes through replaceCharacters:
 * the delegate may veto, then the edit model changes, layout is flagged and EditingChanged is
 * sent. Placement chains: the right view sits at the right edge, the clear button to its left, and
 * the text between the left view and the clear button within the border padding. layoutSubviews
 * and drawRect share these rect functions. Editing begins through becomeFirstResponder, which a
 * tap released inside calls, and ends through the shouldEndEditing and didEndEditing hooks.
 */
#include "kit/ui/TextField.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr double kClearButtonSize = 19;
constexpr double kRoundedRectPadding = 7;

Rect centredVertically(const Rect& bounds, double x, Size size) {
    return {x, bounds.y() + (bounds.height() - size.height) / 2, size.width, size.height};
}
}  // namespace

// The clear button stays hidden until layoutSubviews finds text and a matching mode. Tapping it
// runs clear, which still asks the delegate.
TextField::TextField() : TextAppearance(Font::systemFont(17)), clearButton_(std::make_shared<Button>()) {
    clearButton_->setTitle("✕");
    clearButton_->setTitleColor(Color::gray());
    clearButton_->setTitleFont(Font::systemFont(13));
    clearButton_->setHidden(true);
    clearButton_->addTarget(ControlEvent::TouchUpInside, [this](Control&) { clear(); });
    addSubview(clearButton_);
}

TextField::TextField(const Rect& frame) : TextField() {
    setFrame(frame);
}

// Unlike typed edits, setText asks no delegate and sends no events.
void TextField::setText(std::string text) {
    edited_.setText(std::move(text));
    setNeedsLayout();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsLayout();
}

// slot is leftView_ or rightView_ itself. The old view leaves the hierarchy, and null simply
// clears the slot.
void TextField::replaceAccessoryView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    if (slot) slot->removeFromSuperview();
    slot = std::move(view);
    if (slot) addSubview(slot);
    setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    replaceAccessoryView(leftView_, std::move(view));
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    replaceAccessoryView(rightView_, std::move(view));
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    setNeedsLayout();
}

bool TextField::shows(TextFieldViewMode mode, const std::shared_ptr<View>& view) const {
    if (!view) return false;
    switch (mode) {
        case TextFieldViewMode::Never:
            return false;
        case TextFieldViewMode::WhileEditing:
            return editing_;
        case TextFieldViewMode::UnlessEditing:
            return !editing_;
        case TextFieldViewMode::Always:
            return true;
    }
    return false;
}

bool TextField::isClearButtonShown() const {
    return !text().empty() && shows(clearButtonMode_, clearButton_);
}

bool TextField::insertText(const std::string& text) {
    return replaceCharacters(edited_.insertion(), text);
}

bool TextField::deleteBackward() {
    // At the start of the text the range is empty, so false is returned without asking the
    // delegate.
    TextRange range = edited_.characterBefore();
    return range.length > 0 && replaceCharacters(range, {});
}

bool TextField::deleteForward() {
    TextRange range = edited_.characterAfter();
    return range.length > 0 && replaceCharacters(range, {});
}

bool TextField::moveCaret(CaretMove move) {
    return edited_.moveCaret(move);
}

bool TextField::replaceCharacters(TextRange range, const std::string& replacement) {
    // The delegate or action handlers could drop the last owner of the field; the locked pointer
    // keeps it alive until the method returns.
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate();
        d && d->textFieldShouldChangeCharactersInRange(*this, range, replacement) == false)
        return false;
    edited_.replace(range, replacement);
    setNeedsLayout();
    sendActions(ControlEvent::EditingChanged);
    return true;
}

bool TextField::returnKey() {
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && d->textFieldShouldReturn(*this) == false) return false;
    sendActions(ControlEvent::EditingDidEndOnExit);
    return true;
}

bool TextField::clear() {
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && d->textFieldShouldClear(*this) == false) return false;
    edited_.setText({});
    setNeedsLayout();
    sendActions(ControlEvent::EditingChanged);
    return true;
}

// Order matters: the delegate can veto before the base class takes first responder. Only after
// that succeeds is editing_ set, the caret put at the end, and the delegate and EditingDidBegin
// told.
bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && d->textFieldShouldBeginEditing(*this) == false) return false;
    if (!Control::becomeFirstResponder()) return false;
    editing_ = true;
    edited_.placeCaretAtEnd();
    setNeedsLayout();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::shouldEndEditing() {
    // With no delegate, editing may always end.
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(*this) != false;
}

void TextField::didEndEditing() {
    editing_ = false;
    setNeedsLayout();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
}

void TextField::touchesEnded(const Touch& touch) {
    // Tracking is read before the base handler processes the end, so only a tap that was tracked
    // and released inside the bounds starts editing.
    bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    if (wasTracking && isTouchInside() && bounds().contains(touch.locationIn(this))) becomeFirstResponder();
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
    // A hidden left view gives a zero-width rect at the left edge, so the text starts at the
    // padding. A hidden right view likewise sits at maxX.
    if (!shows(leftViewMode_, leftView_)) return {bounds.x(), bounds.y(), 0, 0};
    return centredVertically(bounds, bounds.x(), leftView_->frame().size);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
    if (!shows(rightViewMode_, rightView_)) return {bounds.maxX(), bounds.y(), 0, 0};
    Size size = rightView_->frame().size;
    return centredVertically(bounds, bounds.maxX() - size.width, size);
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
    // The button sits 5 points left of the right view. Example: a field 200 wide with no right
    // view puts a 19x19 button at x 176, centred vertically.
    double right = rightViewRectForBounds(bounds).x();
    if (!isClearButtonShown()) return {right, bounds.y(), 0, 0};
    return centredVertically(bounds, right - kClearButtonSize - 5, {kClearButtonSize, kClearButtonSize});
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
    // Example: bounds 0..200, rounded border, no left view, clear button shown: left = max(0, 7) =
    // 7, right = min(176, 193) = 176, giving width 169.
    double padding = borderStyle_ == TextBorderStyle::None ? 0 : kRoundedRectPadding;
    double left = std::max(leftViewRectForBounds(bounds).maxX(), bounds.x() + padding);
    double right = std::min(clearButtonRectForBounds(bounds).x(), bounds.maxX() - padding);
    return {left, bounds.y(), std::max(0.0, right - left), bounds.height()};
}

void TextField::layoutSubviews() {
    Rect area = bounds();
    if (leftView_) {
        leftView_->setHidden(!shows(leftViewMode_, leftView_));
        leftView_->setFrame(leftViewRectForBounds(area));
    }
    if (rightView_) {
        rightView_->setHidden(!shows(rightViewMode_, rightView_));
        rightView_->setFrame(rightViewRectForBounds(area));
    }
    clearButton_->setHidden(!isClearButtonShown());
    clearButton_->setFrame(clearButtonRectForBounds(area));
}

Size TextField::sizeThatFits(Size size) const {
    // The width is returned unchanged; the height is the rounded-up line height plus 13 when there
    // is a border.
    return {size.width, std::ceil(font_.lineHeight()) + (borderStyle_ == TextBorderStyle::None ? 0 : 13)};
}

std::string TextField::displayedText() const {
    return isSecureTextEntry() ? maskedText(text()) : text();
}

std::string TextField::accessibleText() const {
    // The placeholder is used only for empty text; secure text is masked.
    return text().empty() ? placeholder_ : displayedText();
}

void TextField::drawRect(Canvas& canvas, const Rect&) {
    // Only RoundedRect (radius 5) and Line draw a border.
    if (borderStyle_ == TextBorderStyle::RoundedRect || borderStyle_ == TextBorderStyle::Line) {
        Path border;
        border.addRoundedRect(bounds().insetBy(0.5, 0.5),
                              borderStyle_ == TextBorderStyle::RoundedRect ? 5 : 0);
        canvas.stroke(border, Color::lightGray(), {});
    }
    Rect area = textRectForBounds(bounds());
    Rect line = centredVertically(area, area.x(), {area.width(), font_.lineHeight()});
    // While editing with text, drawEditedText scrolls instead of truncating. Otherwise the
    // placeholder uses the full font, the text shrinks to fit, and both cut at the tail. Editing
    // an empty field draws only the caret, at the aligned position of zero-width text.
    if (editing_ && !text().empty()) return drawEditedText(canvas, line);
    bool empty = text().empty();
    if (!empty || !placeholder_.empty()) {
        TextStyle style =
            empty ? textStyle(placeholderColor_, font_) : textStyle(textColor_, fontFitting(line.width()));
        style.layout.lineBreak = LineBreakMode::TruncateTail;
        style.layout.maxWidth = line.width();
        canvas.drawText(empty ? placeholder_ : displayedText(), line, style);
    }
    if (editing_) drawCaretBar(canvas, line, alignedX(0, line, alignment_));
}

Font TextField::fontFitting(double width) const {
    // Example: 17-point text needing 300 in 200 scales to 17*200/300, about 11.3 points, raised to
    // minimumFontSize_ if that is larger. Nothing changes unless adjustsFontSize_ is set.
    if (!adjustsFontSize_ || text().empty() || width <= 0) return font_;
    double needed = font_.widthOf(displayedText());
    if (needed <= width) return font_;
    Font fitted = font_;
    fitted.pointSize = std::max(minimumFontSize_, font_.pointSize * width / needed);
    return fitted;
}

TextStyle TextField::textStyle(const Color& color, const Font& font) const {
    TextStyle style;
    style.font = font;
    style.color = color;
    style.alignment = alignment_;
    style.layout.numberOfLines = 1;
    return style;
}

// While edited the text is never cut: it shrinks as far as the field lets it, then scrolls as little
// as keeps the caret in view, as a desktop's field does: typing at the end of a long text lets its
// start leave on the left, and a caret moved back past what shows brings the text back.
void TextField::drawEditedText(Canvas& canvas, const Rect& line) const {
    std::string shown = displayedText();
    // The caret's width is kept free so the caret fits after the last character.
    Font font = fontFitting(line.width() - kCaretWidth);
    double width = font.widthOf(shown);
    std::string_view beforeCaret = edited_.beforeCaret();
    double caret = font.widthOf(isSecureTextEntry() ? maskedText(beforeCaret) : std::string(beforeCaret));
    double x = alignedX(width, line, alignment_);
    if (width + kCaretWidth > line.width()) {
        double overflow = width + kCaretWidth - line.width();
        scrolled_ = std::max(std::min(scrolled_, caret), caret + kCaretWidth - line.width());
        scrolled_ = std::clamp(scrolled_, 0.0, overflow);
        x = line.x() - scrolled_;
    }
    TextStyle style = textStyle(textColor_, font);
    style.alignment = TextAlignment::Left;
    style.layout.lineBreak = LineBreakMode::Clip;
    // The clip keeps scrolled-out text from drawing beyond the text line; save and restore confine
    // it to this text.
    canvas.save();
    canvas.clipRect(line.insetBy(0, -font_.descender()));
    canvas.drawText(shown, {x, line.y(), width, line.height()}, style);
    canvas.restore();
    // The caret goes where the text before it ends, measured masked if the entry is secure.
    drawCaretBar(canvas, line, x + caret);
}

}  // namespace kit
