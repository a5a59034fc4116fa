#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace kit {

// A modal panel of buttons over the screen (alerts and action sheets). It reports the index of the
// button pressed, then goes away; while shown it is listed among the visible popups (the host's
// `alert <button>` command presses buttons of the topmost one) and that list keeps it alive.
// Make popups with View::make: showing one needs a shared owner.
class PopupView : public View {
public:
    static constexpr int kNoButton = -1;

    const std::string& title() const { return titleLabel_->text(); }
    void setTitle(std::string title);

    // Answers the new button's index.
    int addButtonWithTitle(std::string title);
    // A button that runs `action` when pressed, after the delegate and onButtonClicked have heard of
    // the press; answers its index.
    int addButton(std::string title, std::function<void()> action);
    int numberOfButtons() const { return int(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    // The index of the button titled `title`, or kNoButton.
    int indexOfButtonWithTitle(const std::string& title) const;
    Button* buttonAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    // The cancel button's title is bold.
    void setCancelButtonIndex(int index);

    // Told the index of a pressed button, before the popup goes away.
    std::function<void(int index)> onButtonClicked;
    // Told the index the popup was dismissed with, once it has gone.
    std::function<void(int index)> onDismissed;

    bool isVisible() const { return visible_; }
    // A press of a button: reports the click, then dismisses with that index, animated.
    void clickButtonAtIndex(int index);
    // Presses the button with that title; false when there is none.
    bool clickButtonWithTitle(const std::string& title);
    // Goes away as though button `index` was the reason, without reporting a click.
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

    // Tell the subclass's delegate.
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
