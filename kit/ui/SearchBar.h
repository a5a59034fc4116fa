/*
 * Declares a search bar that wraps a text field and a cancel button, and the delegate protocol it
 * reports editing, typing, search and cancel to. The bar passes its text, placeholder,
 * first-responder and accessibility calls on to the field.
 */
#pragma once

#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/TextField.h"
#include "kit/ui/View.h"

namespace kit {

class SearchBar;

// What a search bar tells its delegate. Every hook is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    // Every change of the text by typing (not by setText).
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

// A search field with a cancel button at its right that shows while the field is edited.
class SearchBar : public View {
public:
    static constexpr double kDefaultHeight = 44;
    static constexpr double kCancelButtonWidth = 60;

    SearchBar();
    explicit SearchBar(const Rect& frame);

    const std::string& text() const { return field_->text(); }
    void setText(std::string text) { field_->setText(std::move(text)); }
    const std::string& placeholder() const { return field_->placeholder(); }
    void setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<TextField>& textField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }
    // Derived from the cancel button's hidden flag rather than kept apart, so hiding the button
    // through cancelButton() also changes this answer and the next layout.
    bool showsCancelButton() const { return !cancelButton_->isHidden(); }

    bool isFirstResponder() const { return field_->isFirstResponder(); }
    // The bar itself never holds the first responder: both calls pass to the field, whose editing
    // events then reach the delegate.
    bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return field_->resignFirstResponder(); }

    void layoutSubviews() override;
    // Keeps any width offered and always answers kDefaultHeight.
    Size sizeThatFits(Size size) const override { return {size.width, kDefaultHeight}; }
    std::string accessibleText() const override { return field_->accessibleText(); }

private:
    void setUp();
    void setShowsCancelButton(bool shows);

    // Both subviews are made at construction, before setUp styles and adds them, so textField()
    // and cancelButton() hold a view from the start.
    std::shared_ptr<TextField> field_ = std::make_shared<TextField>();
    std::shared_ptr<Button> cancelButton_ = std::make_shared<Button>(ButtonType::System);
    // Held weakly: each hook call locks it first and is skipped once the delegate is gone.
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace kit
