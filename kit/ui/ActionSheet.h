#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/PopupView.h"

namespace kit {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, int /*index*/) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, int /*index*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, int /*index*/) {}
};

// A list of choices rising from the bottom of the screen. Buttons are numbered as the platform
// does: the destructive one first, then the others in order, the cancel button last; a button
// added after the sheet was made comes after the cancel button in that count. Whatever its index,
// the cancel button is drawn at the bottom, apart from the others.
class ActionSheet : public PopupView {
public:
    ActionSheet(std::string title, std::string cancelButtonTitle = {},
                std::string destructiveButtonTitle = {}, std::vector<std::string> otherButtonTitles = {});

    int destructiveButtonIndex() const { return destructiveButtonIndex_; }

    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

    // Shows the sheet over the root of `view`'s tree: its window when it is in one.
    void showInView(View& view);

    static std::vector<std::shared_ptr<ActionSheet>> visibleActionSheets();

    static constexpr double kButtonHeight = 50;

protected:
    void layoutPanel() override;
    void reportClick(int index) override;
    void reportWillDismiss(int index) override;
    void reportDidDismiss(int index) override;

private:
    int destructiveButtonIndex_ = kNoButton;
    std::weak_ptr<ActionSheetDelegate> delegate_;
};

}  // namespace kit
