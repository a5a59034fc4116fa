/*
 * Lays out tag buttons two to a row, each as wide as its measured title plus padding, and keeps
 * the chosen titles in commendString_ as comma-led entries. loadTags rebuilds the buttons and
 * clears the choice; buEvent toggles one tag by its title against that string.
 */
#include "client/orders/TagView.h"

#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Label.h"

namespace qb {

namespace {

constexpr double kPairGap = 20;
constexpr double kTextPadding = 30;
constexpr double kHeightPerTag = 20;
constexpr char kSeparator = ',';

const kit::Color kTagGrey = colorWithHexString("9A9A9A");
const kit::Color kChosenFill = kit::Color::rgb255(254, 207, 9);

// Where `entry` stands in ",A,B" as a whole entry (from its comma), or npos.
std::size_t findEntry(const std::string& chosen, const std::string& entry) {
    std::string marked = kSeparator + entry;
    // Skips matches that are only the start of a longer entry. In ",AB,A", the entry "A" first
    // matches at 0 but is followed by 'B', so the loop goes on and returns 3.
    for (auto at = chosen.find(marked); at != std::string::npos; at = chosen.find(marked, at + 1)) {
        auto end = at + marked.size();
        if (end == chosen.size() || chosen[end] == kSeparator) return at;
    }
    return std::string::npos;
}

}  // namespace

void TagView::loadTags(const std::vector<std::string>& tags) {
    // Old buttons leave the view, so a second load does not stack new buttons over them.
    for (auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        auto button = std::make_shared<kit::Button>(kit::ButtonType::Custom);
        button->setTitle(tags[i]);
        button->setTitleColor(kTagGrey);
        button->setTitleFont(kit::Font::systemFont(14));
        setCornerRadius(*button, kTagHeight / 2);
        setBorderWidth(*button, 1);
        setBorderColor(*button, kTagGrey);
        kit::Label measure;
        measure.setFont(kit::Font::systemFont(14));
        measure.setText(tags[i]);
        // The title is measured in the same 14-point font at tag height, with 1000 as the width
        // limit.
        double textWidth = measure.sizeThatFits({kit::Size{1000, kTagHeight}}).width;
        // An even index starts a row at x 0. An odd index sits 20 right of the previous button.
        // Rows step by 40, so tag 3 lands at y 40.
        double left = i % 2 == 0 ? 0 : right(*buttons_.back()) + kPairGap;
        button->setFrame({left, double(i / 2) * kRowStep, textWidth + kTextPadding, kTagHeight});
        kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                       [this](kit::Button& control) { buEvent(control); });
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
    // For example, 4 tags give a height of 100. The second row starts at 40 and ends at 70.
    setHeight(*this, double(tags.size() + 1) * kHeightPerTag);
    // The choice is cleared because the buttons it was made on are gone.
    commendString_.clear();
}

void TagView::buEvent(kit::Button& tag) {
    std::string text = tag.titleForState(kit::ControlState::Normal);
    if (auto at = findEntry(commendString_, text); at != std::string::npos) {
        // Removes the comma and the title together. Removing "B" from ",A,B" leaves ",A".
        commendString_.erase(at, text.size() + 1);
        tag.setBackgroundColor(kit::Color::clear());
        setBorderColor(tag, kTagGrey);
        return;
    }
    // Appending keeps the tags in the order they were chosen.
    commendString_ += kSeparator + text;
    tag.setBackgroundColor(kChosenFill);
    setBorderColor(tag, kit::Color::clear());
}

}  // namespace qb
