/*
 * Builds a choice popup on top of PopupView. The constructor adds buttons in index order:
 * destructive, then the others, then cancel. layoutPanel stacks the non-cancel buttons under the
 * title, sets cancel one margin lower, and pins the panel to the bottom inside margins. The report
 * hooks pass events to a weakly held delegate and do nothing once it is gone.
 */
#include "kit/ui/ActionSheet.h"

namespace kit {

namespace {
constexpr double kMargin = 8;
constexpr double kTitleHeight = 44;
}  // namespace

ActionSheet::ActionSheet(std::string title, std::string cancelButtonTitle, std::string destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles) {
    setTitle(std::move(title));
    titleLabel().setFont(Font::systemFont(13));
    titleLabel().setTextColor(Color::gray());
    if (!destructiveButtonTitle.empty()) {
        // When present, the destructive button is added first and so takes index 0.
        destructiveButtonIndex_ = addButtonWithTitle(std::move(destructiveButtonTitle));
        buttonAtIndex(destructiveButtonIndex_)->setTitleColor(Color::red());
    }
    for (auto& other : otherButtonTitles) addButtonWithTitle(std::move(other));
    // An empty cancel title means no cancel button. Otherwise cancel takes the last index given at
    // construction.
    if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButtonWithTitle(std::move(cancelButtonTitle)));
}

void ActionSheet::showInView(View& view) {
    View* root = &view;
    while (root->superview()) root = root->superview();
    present(root);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleActionSheets() {
    std::vector<std::shared_ptr<ActionSheet>> sheets;
    for (auto& popup : visiblePopups())
        if (auto sheet = std::dynamic_pointer_cast<ActionSheet>(popup)) sheets.push_back(sheet);
    return sheets;
}

void ActionSheet::layoutPanel() {
    // Example: with bounds 320 wide, the panel is 304 wide and the title label 288 wide, starting
    // 8 in from the panel's edge.
    double width = bounds().width() - 2 * kMargin;
    double y = 0;
    if (!title().empty()) {
        titleLabel().setFrame({kMargin, 0, width - 2 * kMargin, kTitleHeight});
        y = kTitleHeight;
    }
    // The cancel button stands apart below the others, whatever its index.
    Button* cancel = buttonAtIndex(cancelButtonIndex());
    for (auto& button : buttons()) {
        if (button.get() == cancel) continue;
        button->setFrame({0, y, width, kButtonHeight});
        y += kButtonHeight;
    }
    if (cancel) {
        cancel->setFrame({0, y + kMargin, width, kButtonHeight});
        y += kMargin + kButtonHeight;
    }
    // Example: a title, two buttons and a cancel give y = 44 + 100 + 8 + 50 = 202, so the panel's
    // top sits at height − 210.
    panel().setFrame({kMargin, bounds().height() - y - kMargin, width, y});
}

void ActionSheet::reportClick(int index) {
    // The delegate is locked for the length of the call, so it stays alive while it handles the
    // click.
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::reportWillDismiss(int index) {
    if (auto d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}

void ActionSheet::reportDidDismiss(int index) {
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

}  // namespace kit
