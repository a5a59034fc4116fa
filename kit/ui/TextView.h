#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ui/TextInput.h"
#include "kit/ui/View.h"

namespace kit {

class TextView;

// What a text view asks and tells its delegate. An unanswered question (nullopt) counts as yes.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual std::optional<bool> textViewShouldBeginEditing(TextView&) { return {}; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual std::optional<bool> textViewShouldEndEditing(TextView&) { return {}; }
    virtual void textViewDidEndEditing(TextView&) {}
    // `range` is in UTF-16 units of the current text; `replacement` is empty for a deletion.
    virtual std::optional<bool> textViewShouldChangeTextInRange(TextView&, TextRange,
                                                                const std::string& /*replacement*/) {
        return {};
    }
    virtual void textViewDidChange(TextView&) {}
};

// Editable text of several lines, with a placeholder shown while it is empty. Typing goes through
// insertText, the delete keys and returnKey (a line break) at the caret, each asking the delegate
// first; moveCaret moves the caret. Setting the text from code puts the caret at its end.
class TextView : public View, public TextAppearance {
public:
    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const { return edited_.text(); }
    void setText(std::string text) { edited_.setText(std::move(text)); }
    // Where typing goes, in UTF-16 units.
    std::size_t caretPosition() const { return edited_.caret(); }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) { inset_ = inset; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called after every typed change, after the delegate's textViewDidChange.
    std::function<void(TextView&)> onTextChanged;

    bool isEditing() const { return editing_; }
    bool isShowingPlaceholder() const { return text().empty() && !placeholder_.empty(); }

    bool insertText(const std::string& text);
    bool deleteBackward();
    bool deleteForward();
    // The arrow keys, Home and End (to the start and end of the caret's line); answers whether the
    // caret moved.
    bool moveCaret(CaretMove move) { return edited_.moveCaret(move); }
    bool replaceCharacters(TextRange range, const std::string& replacement);
    // The return key types a line break.
    bool returnKey() { return insertText("\n"); }

    // The size the text takes, wrapped at the width (the content size of a scrolling text view).
    Size contentSizeForWidth(double width) const;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    void touchesEnded(const Touch& touch) override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    std::string accessibleText() const override { return text().empty() ? placeholder_ : text(); }

protected:
    bool shouldEndEditing() override;
    void didEndEditing() override;

private:
    Rect textRect() const;

    EditedText edited_;
    EdgeInsets inset_{8, 5, 8, 5};
    bool editable_ = true;
    std::weak_ptr<TextViewDelegate> delegate_;
    bool editing_ = false;
};

}  // namespace kit
