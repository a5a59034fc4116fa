/*
 * Builds the share sheet: a translucent cover the size of its parent, with a bottom panel that
 * holds one button per target in the given order and then a cancel button. Each target button
 * passes its raw target name to the chooser and then dismisses the sheet. Cancel only dismisses.
 * dismiss() acts at most once: it removes the sheet and then calls onDismiss, so both paths report
 * a single dismissal. layoutSubviews sizes the panel from the button count.
 */
#include "kit/services/ShareSheetView.h"

#include <map>

namespace kit {

ShareSheetView::ShareSheetView(const std::vector<std::string>& targets,
                               std::function<void(const std::string& target)> onChoose,
                               std::function<void()> onDismiss)
    : panel_(std::make_shared<View>()), onDismiss_(std::move(onDismiss)) {
    setTag(kTag);
    setBackgroundColor(Color::black().withAlpha(0.4));
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    panel_->setBackgroundColor(Color::whiteColor());
    addSubview(panel_);
    // The chooser sits behind a shared pointer, so every target button's closure shares the one
    // function instead of each copying it.
    auto choose = std::make_shared<std::function<void(const std::string&)>>(std::move(onChoose));
    for (const auto& target : targets)
        buttons_.push_back(makeButton(targetTitle(target), [this, choose, target] {
            auto keep = shared_from_this();  // the choice may take the sheet down
            if (*choose) (*choose)(target);
            // If the choice already dismissed the sheet, the dismissed_ guard makes this call do
            // nothing.
            dismiss();
        }));
    buttons_.push_back(makeButton(kCancelTitle, [this] { dismiss(); }));
}

std::string ShareSheetView::targetTitle(const std::string& target) {
    static const std::map<std::string, std::string> kTitles = {
        {"qq", "QQ"}, {"wxsession", "微信好友"}, {"wxtimeline", "微信朋友圈"}, {"qzone", "QQ空间"}};
    auto found = kTitles.find(target);
    // A target with no entry is shown by its own name, e.g. "mail" stays "mail".
    return found == kTitles.end() ? target : found->second;
}

std::shared_ptr<Button> ShareSheetView::makeButton(const std::string& title, std::function<void()> action) {
    auto button = std::make_shared<Button>();
    button->setTitle(title);
    button->setTitleColor(Color::black());
    button->setTitleFont(Font::systemFont(16));
    button->addTarget(ControlEvent::TouchUpInside, [action = std::move(action)](Control&) { action(); });
    panel_->addSubview(button);
    return button;
}

void ShareSheetView::dismiss() {
    // The guard makes any later call, such as the one after a choice that dismissed, do nothing,
    // so onDismiss runs once.
    if (dismissed_) return;
    dismissed_ = true;
    // The sheet may be the last owner of this view: keep it until the step is done.
    auto keep = shared_from_this();
    removeFromSuperview();
    if (onDismiss_) onDismiss_();
}

void ShareSheetView::layoutSubviews() {
    double width = bounds().width();
    // Example: three targets plus cancel give four buttons, so the panel is 4 × 50 = 200 high and
    // is pinned to the bottom edge.
    double height = kButtonHeight * double(buttons_.size());
    panel_->setFrame({0, bounds().height() - height, width, height});
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame({0, kButtonHeight * double(i), width, kButtonHeight});
}

}  // namespace kit
