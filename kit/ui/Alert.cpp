/*
 * Builds and lays out an alert. The title and message labels sit in a scroll view at the top of a
 * centred panel, with the buttons below. The constructor makes the views and adds the cancel
 * button first, then the other buttons, through the PopupView base. layoutPanel sizes the labels
 * to their wrapped text and caps the text area so that the buttons and the margins above and below
 * the panel fit in the bounds. reportClick passes each pressed index to the attached complete
 * block.
 */
#include "kit/ui/Alert.h"

#include <algorithm>

namespace kit {

namespace {
constexpr double kPadding = 20;
// The text is 230 wide: 270 less 20 of padding on each side.
constexpr double kTextWidth = Alert::kWidth - 2 * kPadding;

// Sizes a label to its wrapped text and places it at `y`; answers the y below it.
double placeLabel(Label& label, double y) {
    // An empty label takes no room and adds no 4-point gap.
    if (label.text().empty()) return y;
    Size size = label.sizeThatFits({kTextWidth, 0});
    label.setFrame({kPadding, y, kTextWidth, size.height});
    // Each placed label is followed by a 4-point gap.
    return y + size.height + 4;
}
}  // namespace

Alert::Alert(std::string title, std::string message, std::string cancelButtonTitle,
             std::vector<std::string> otherButtonTitles)
    : textView_(std::make_shared<ScrollView>()), messageLabel_(std::make_shared<Label>()) {
    messageLabel_->setFont(Font::systemFont(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    textView_->addSubview(titleLabel().sharedAs<Label>());
    textView_->addSubview(messageLabel_);
    panel().addSubview(textView_);
    setTitle(std::move(title));
    setMessage(std::move(message));
    if (!cancelButtonTitle.empty()) addCancelButton(std::move(cancelButtonTitle));
    for (auto& other : otherButtonTitles) addButtonWithTitle(std::move(other));
}

void Alert::setMessage(std::string message) {
    messageLabel_->setText(std::move(message));
    // A new message scrolls the text back to the top.
    textView_->setContentOffset({0, 0});
    setNeedsLayout();
}

void Alert::showAlertWithCompleteBlock(CompleteBlock completeBlock) {
    // An empty block keeps the one already attached.
    if (completeBlock) completeBlock_ = std::move(completeBlock);
    show();
}

void Alert::reportClick(int index) {
    // A copy: the block may replace itself.
    if (auto block = completeBlock_) block(index);
}

std::vector<std::shared_ptr<Alert>> Alert::visibleAlerts() {
    std::vector<std::shared_ptr<Alert>> alerts;
    for (auto& popup : visiblePopups())
        if (auto alert = std::dynamic_pointer_cast<Alert>(popup)) alerts.push_back(alert);
    return alerts;
}

void Alert::layoutPanel() {
    // The text height is 20 of top padding, the title, the message, then 20 of bottom padding,
    // with the -4 taking back the gap after the last label. For example, a title 22 tall and a
    // message 34 tall give 20+22+4+34+4 = 84, then 84+20-4 = 100.
    double textHeight = placeLabel(*messageLabel_, placeLabel(titleLabel(), kPadding)) + kPadding - 4;
    auto& all = buttons();
    // Exactly two buttons share one row of 44. Any other count stacks one button per row.
    bool sideBySide = all.size() == 2;
    double buttonsHeight = (sideBySide ? 1 : double(all.size())) * kButtonHeight;
    double room = std::max(0.0, bounds().height() - 2 * kScreenMargin - buttonsHeight);
    // room is the bounds' height less 40 of margins and less the buttons. The text area gets its
    // full height up to room; beyond that its content stays full height and scrolls.
    double y = std::min(textHeight, room);
    textView_->setFrame({0, 0, kWidth, y});
    textView_->setContentSize({kWidth, textHeight});
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (sideBySide)
            all[i]->setFrame({double(i) * kWidth / 2, y, kWidth / 2, kButtonHeight});
        else
            all[i]->setFrame({0, y + double(i) * kButtonHeight, kWidth, kButtonHeight});
    }
    double height = y + buttonsHeight;
    // The panel is centred both ways within the alert's bounds.
    panel().setFrame({(bounds().width() - kWidth) / 2, (bounds().height() - height) / 2, kWidth, height});
}

}  // namespace kit
