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
// insertText, deleteBackward and returnKey (a line break), each asking the delegate first.
class TextView : public View, public TextAppearance {
public:
    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) { inset_ = inset; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called after every typed change, after the delegate's textViewDidChange.
    std::function<void(TextView&)> onTextChanged;

    bool isEditing() const { return editing_; }
    bool isShowingPlaceholder() const { return text_.empty() && !placeholder_.empty(); }

    bool insertText(const std::string& text);
    bool deleteBackward();
    bool replaceCharacters(TextRange range, const std::string& replacement);
    // The return key types a line break.
    bool returnKey() { return insertText("\n"); }

    // The size the text takes, wrapped at the width (the content size of a scrolling text view).
    Size contentSizeForWidth(double width) const;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    void touchesEnded(const Touch& touch) override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    std::string accessibleText() const override { return text_.empty() ? placeholder_ : text_; }

protected:
    bool shouldEndEditing() override;
    void didEndEditing() override;

private:
    Rect textRect() const;

    std::string text_;
    EdgeInsets inset_{8, 5, 8, 5};
    bool editable_ = true;
    std::weak_ptr<TextViewDelegate> delegate_;
    bool editing_ = false;
};

}  // namespace kit
