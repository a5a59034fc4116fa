#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace kit {

// A modal panel of buttons over the screen (alerts and action sheets). A press of a button runs that
// button's own action, then the popup goes away; while shown it is listed among the visible popups
// (the host's `alert <button>` command presses buttons of the topmost one) and that list keeps it
// alive. Make popups with View::make: showing one needs a shared owner.
class PopupView : public View {
public:
    static constexpr int kNoButton = -1;

    const std::string& title() const { return titleLabel_->text(); }
    void setTitle(std::string title);

    // A button that only closes the popup; answers its index.
    int addButtonWithTitle(std::string title);
    // A button that runs `action` when pressed, before the popup goes away; answers its index.
    int addButton(std::string title, std::function<void()> action);
    // The same, made the cancel button (its title bold).
    int addCancelButton(std::string title, std::function<void()> action = {});
    // Replaces what button `index` does, for a popup kept and shown again for new content.
    void setButtonAction(int index, std::function<void()> action);
    int numberOfButtons() const { return int(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    // The index of the button titled `title`, or kNoButton.
    int indexOfButtonWithTitle(const std::string& title) const;
    Button* buttonAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    // The cancel button's title is bold.
    void setCancelButtonIndex(int index);

    // Told the index the popup was dismissed with, once it has gone.
    std::function<void(int index)> onDismissed;

    bool isVisible() const { return visible_; }
    // A press of a button: runs its action, then dismisses with that index, animated.
    void clickButtonAtIndex(int index);
    // Presses the button with that title; false when there is none.
    bool clickButtonWithTitle(const std::string& title);
    // Goes away as though button `index` was the reason, without running its action.
    void dismiss(int index, bool animated);

    // Shown popups, oldest first.
    static std::vector<std::shared_ptr<PopupView>> visiblePopups();
    static std::shared_ptr<PopupView> topPopup();

    // The popup covers its host and takes every touch on it.
    void layoutSubviews() override;

    static constexpr double kAnimationDuration = 0.2;

protected:
    PopupView();

    Label& titleLabel() const { return *titleLabel_; }
    View& panel() const { return *panel_; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    // Puts the popup over `host` (the key window when null) and lists it as visible.
    void present(View* host);
    // Places the panel and its contents in the popup's bounds.
    virtual void layoutPanel() = 0;

    // Tell a subclass's delegate (the action sheet's) of a press and of the popup going.
    virtual void reportClick(int) {}
    virtual void reportWillDismiss(int) {}
    virtual void reportDidDismiss(int) {}

private:
    void finishDismissal(int index);

    std::shared_ptr<View> panel_;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<std::function<void()>> actions_;
    int cancelButtonIndex_ = kNoButton;
    bool visible_ = false;
};

}  // namespace kit
