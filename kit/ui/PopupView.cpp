/*
 * Presents a modal panel of buttons over a host view and fades it in and out over
 * kAnimationDuration. present adds the popup to a static registry of shared owners and places it
 * over its host. A press calls reportClick, then the button's action, then dismiss. dismiss
 * removes the popup from the registry and calls finishDismissal once the fade ends. Subclasses
 * place the panel in layoutPanel and hear of presses and dismissal through the report hooks.
 */
#include "kit/ui/PopupView.h"

#include <algorithm>

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {
// Shown popups in the order they were presented; the shared pointers held here keep each popup
// alive while it is shown.
std::vector<std::shared_ptr<PopupView>>& registry() {
    static std::vector<std::shared_ptr<PopupView>> shown;
    return shown;
}

View* keyWindowView() {
    return Application::shared().keyWindow().get();
}
}  // namespace

// The popup itself is the dimmed backdrop: 40% black that stretches with its host, with the
// rounded and clipped panel inside it.
PopupView::PopupView() : panel_(std::make_shared<View>()), titleLabel_(std::make_shared<Label>()) {
    setBackgroundColor(Color::black().withAlpha(0.4));
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    panel_->setBackgroundColor(Color::white(0.97));
    panel_->layer().cornerRadius = 12;
    panel_->setClipsToBounds(true);
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    panel_->addSubview(titleLabel_);
    addSubview(panel_);
}

void PopupView::setTitle(std::string title) {
    titleLabel_->setText(std::move(title));
    setNeedsLayout();
}

int PopupView::addButtonWithTitle(std::string title) {
    return addButton(std::move(title), {});
}

int PopupView::addButton(std::string title, std::function<void()> action) {
    int index = int(buttons_.size());
    auto button = std::make_shared<Button>(ButtonType::System);
    button->setTitle(std::move(title));
    button->setTitleFont(Font::systemFont(17));
    // The handler keeps the index the button had when it was added, which is its slot in actions_.
    button->addTarget(ControlEvent::TouchUpInside, [this, index](Control&) { clickButtonAtIndex(index); });
    panel_->addSubview(button);
    buttons_.push_back(std::move(button));
    // buttons_ and actions_ grow together, so an index that is valid for one is valid for the
    // other.
    actions_.push_back(std::move(action));
    setNeedsLayout();
    return index;
}

int PopupView::addCancelButton(std::string title, std::function<void()> action) {
    int index = addButton(std::move(title), std::move(action));
    setCancelButtonIndex(index);
    return index;
}

void PopupView::setButtonAction(int index, std::function<void()> action) {
    if (buttonAtIndex(index)) actions_[std::size_t(index)] = std::move(action);
}

void PopupView::setCancelButtonIndex(int index) {
    cancelButtonIndex_ = index;
    // Every button's font is set again, so at most one title is bold; an index outside the buttons
    // leaves none bold.
    for (int i = 0; i < numberOfButtons(); ++i)
        buttons_[i]->setTitleFont(i == index ? Font::boldSystemFont(17) : Font::systemFont(17));
}

Button* PopupView::buttonAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[index].get() : nullptr;
}

std::string PopupView::buttonTitleAtIndex(int index) const {
    auto* button = buttonAtIndex(index);
    return button ? button->titleForState(ControlState::Normal) : std::string();
}

int PopupView::indexOfButtonWithTitle(const std::string& title) const {
    for (int i = 0; i < numberOfButtons(); ++i)
        if (buttonTitleAtIndex(i) == title) return i;
    return kNoButton;
}

void PopupView::present(View* host) {
    if (visible_) return;
    // Without a shared owner (a popup not made with View::make) the lock fails and nothing is
    // shown.
    auto self = std::dynamic_pointer_cast<PopupView>(weak_from_this().lock());
    if (!self) return;
    visible_ = true;
    registry().push_back(self);
    // With no host and no key window, the popup is still listed as visible but is added to no
    // view.
    if (!host) host = keyWindowView();
    if (host) {
        setFrame(host->bounds());
        host->addSubview(self);
    }
    layoutIfNeeded();
    // Alpha is set to 0 outside any animation, so the fade always starts from transparent.
    View::performWithoutAnimation([this] { setAlpha(0); });
    View::animate(kAnimationDuration, [this] { setAlpha(1); });
}

void PopupView::clickButtonAtIndex(int index) {
    if (!visible_ || !buttonAtIndex(index)) return;
    // dismiss drops the registry's reference, which may be the last one; this reference keeps the
    // popup alive until the method returns.
    auto keepAlive = weak_from_this().lock();
    reportClick(index);
    // The action may replace itself (a kept popup given new content): run a copy.
    if (auto action = actions_[std::size_t(index)]) action();
    dismiss(index, true);
}

bool PopupView::clickButtonWithTitle(const std::string& title) {
    int index = indexOfButtonWithTitle(title);
    // When several buttons share a title, the first of them is pressed.
    if (!visible_ || index == kNoButton) return false;
    clickButtonAtIndex(index);
    return true;
}

void PopupView::dismiss(int index, bool animated) {
    if (!visible_) return;
    auto self = std::dynamic_pointer_cast<PopupView>(weak_from_this().lock());
    // Cleared first, so a second press or dismiss during the fade is ignored.
    visible_ = false;
    reportWillDismiss(index);
    std::erase(registry(), self);
    if (!animated) return finishDismissal(index);
    // The completion holds self, which keeps the popup alive through the fade after the registry
    // has let it go.
    View::animate(
        kAnimationDuration, [this] { setAlpha(0); }, [self, index](bool) { self->finishDismissal(index); });
}

void PopupView::finishDismissal(int index) {
    // Removal from the superview may drop the last owner; this reference holds the popup until
    // onDismissed has run.
    auto keepAlive = weak_from_this().lock();
    removeFromSuperview();
    reportDidDismiss(index);
    if (onDismissed) onDismissed(index);
}

std::vector<std::shared_ptr<PopupView>> PopupView::visiblePopups() {
    return registry();
}

std::shared_ptr<PopupView> PopupView::topPopup() {
    return registry().empty() ? nullptr : registry().back();
}

void PopupView::layoutSubviews() {
    layoutPanel();
}

}  // namespace kit
