/*
 * Builds a bar holding a rounded text field and a cancel button that starts hidden, and relays the
 * field's editing events to a weakly held delegate. Beginning an edit reveals the cancel button.
 * Tapping the button ends the edit, hides the button again and then tells the delegate. Showing or
 * hiding the button only marks the bar for layout, and layoutSubviews then narrows or widens the
 * field to make room.
 */
#include "kit/ui/SearchBar.h"

namespace kit {

namespace {

constexpr double kInset = 8;
constexpr double kFieldHeight = 28;

}  // namespace

SearchBar::SearchBar() : SearchBar(Rect(0, 0, 320, kDefaultHeight)) {}

SearchBar::SearchBar(const Rect& frame) : View(frame) {
    setUp();
}

void SearchBar::setUp() {
    setBackgroundColor(Color::rgb255(201, 201, 206));
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setBackgroundColor(Color::whiteColor());
    field_->setFont(Font::systemFont(14));
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field_->layer().cornerRadius = 5;
    field_->addTarget(ControlEvent::EditingDidBegin, [this](Control&) {
        // The button is shown before the delegate hears of the edit, so showsCancelButton()
        // already answers true inside that hook.
        setShowsCancelButton(true);
        if (auto receiver = delegate()) receiver->searchBarTextDidBeginEditing(*this);
    });
    field_->addTarget(ControlEvent::EditingDidEnd, [this](Control&) {
        if (auto receiver = delegate()) receiver->searchBarTextDidEndEditing(*this);
    });
    field_->addTarget(ControlEvent::EditingChanged, [this](Control&) {
        if (auto receiver = delegate()) receiver->searchBarTextDidChange(*this, text());
    });
    // Pressing the return key, whose type is set to Search above, ends the edit on exit and is
    // reported as the search button.
    field_->addTarget(ControlEvent::EditingDidEndOnExit, [this](Control&) {
        if (auto receiver = delegate()) receiver->searchBarSearchButtonClicked(*this);
    });
    cancelButton_->setTitle("取消");
    cancelButton_->setTitleFont(Font::systemFont(15));
    cancelButton_->setHidden(true);
    cancelButton_->addTarget(ControlEvent::TouchUpInside, [this](Control&) {
        // Ending the edit tells the delegate, which may let the last owner of the bar go.
        auto keepAlive = weak_from_this().lock();
        field_->resignFirstResponder();
        setShowsCancelButton(false);
        if (auto receiver = delegate()) receiver->searchBarCancelButtonClicked(*this);
    });
    addSubview(field_);
    addSubview(cancelButton_);
}

void SearchBar::setShowsCancelButton(bool shows) {
    cancelButton_->setHidden(!shows);
    setNeedsLayout();
}

void SearchBar::layoutSubviews() {
    auto size = bounds().size;
    // With the bar 320 wide and 44 high and the button shown, the field is 320 - 16 - 60 = 244
    // wide at x 8, y (44 - 28) / 2 = 8. The button keeps its frame at x 260 even while hidden.
    double buttonWidth = showsCancelButton() ? kCancelButtonWidth : 0;
    double fieldY = (size.height - kFieldHeight) / 2;
    field_->setFrame({kInset, fieldY, size.width - 2 * kInset - buttonWidth, kFieldHeight});
    cancelButton_->setFrame({size.width - kCancelButtonWidth, 0, kCancelButtonWidth, size.height});
}

}  // namespace kit
