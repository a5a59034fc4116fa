#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/Control.h"
#include "kit/ui/TextInput.h"

namespace kit {

class TextField;

// What a text field asks and tells its delegate. An unanswered question (nullopt) counts as yes.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual std::optional<bool> textFieldShouldBeginEditing(TextField&) { return {}; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual std::optional<bool> textFieldShouldEndEditing(TextField&) { return {}; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // `range` is in UTF-16 units of the current text; `replacement` is empty for a deletion.
    virtual std::optional<bool> textFieldShouldChangeCharactersInRange(TextField&, TextRange,
                                                                       const std::string& /*replacement*/) {
        return {};
    }
    virtual std::optional<bool> textFieldShouldClear(TextField&) { return {}; }
    virtual std::optional<bool> textFieldShouldReturn(TextField&) { return {}; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// One line of editable text. A tap makes it the first responder (the window then shows the
// keyboard, the caret at the end of the text); the host and tests type with insertText, the delete
// keys and returnKey, which ask the delegate first and report EditingChanged, and move the caret
// with moveCaret. Setting the text from code asks and reports nothing, and puts the caret at its end.
class TextField : public Control, public TextAppearance {
public:
    TextField();
    explicit TextField(const Rect& frame);

    const std::string& text() const { return edited_.text(); }
    void setText(std::string text);
    // Where typing goes, in UTF-16 units.
    std::size_t caretPosition() const { return edited_.caret(); }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) { borderStyle_ = style; }
    // A text wider than the field is drawn in a smaller font, down to the minimum size (0: no
    // limit), before it is cut; the placeholder keeps the field's font.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { minimumFontSize_ = size; }
    // The font the text is drawn in while the field is not edited.
    Font textFont() const { return fontFitting(textRectForBounds(bounds()).width()); }

    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool secure) { traits_.secureTextEntry = secure; }

    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }

    // Typing at the caret, deleting the character before or after it. Each answers whether the text
    // changed.
    bool insertText(const std::string& text);
    bool deleteBackward();
    bool deleteForward();
    // The arrow, Home and End keys; answers whether the caret moved.
    bool moveCaret(CaretMove move);
    // Replaces a range (UTF-16 units), as a paste over a selection would.
    bool replaceCharacters(TextRange range, const std::string& replacement);
    // The keyboard's return key: answers the delegate's shouldReturn.
    bool returnKey();
    // The clear button: empties the text unless the delegate refuses.
    bool clear();

    Rect textRectForBounds(const Rect& bounds) const;
    Rect leftViewRectForBounds(const Rect& bounds) const;
    Rect rightViewRectForBounds(const Rect& bounds) const;
    Rect clearButtonRectForBounds(const Rect& bounds) const;
    bool isClearButtonShown() const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    void touchesEnded(const Touch& touch) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    // The text as shown (dots when secure), or the placeholder when empty.
    std::string accessibleText() const override;

protected:
    bool shouldEndEditing() override;
    void didEndEditing() override;

private:
    bool shows(TextFieldViewMode mode, const std::shared_ptr<View>& view) const;
    void replaceAccessoryView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
    std::string displayedText() const;
    Font fontFitting(double width) const;
    TextStyle textStyle(const Color& color, const Font& font) const;
    void drawEditedText(Canvas& canvas, const Rect& line) const;

    EditedText edited_;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<Button> clearButton_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    // How far an edited text wider than the field is scrolled to the left: drawing keeps the caret
    // in view, moving the text as little as it can.
    mutable double scrolled_ = 0;
};

}  // namespace kit
