/*
 * Holds a navigation bar button's title, image or custom view, its enabled state, tint and tag.
 * Every setter except setTag calls onChange, so the bar showing the item can refresh. trigger runs
 * the action only while the item is enabled and has one.
 */
#include "kit/ui/BarButtonItem.h"

namespace kit {

BarButtonItem::BarButtonItem(std::string title, Action action)
    : action(std::move(action)), title_(std::move(title)) {}

BarButtonItem::BarButtonItem(Image image, Action action)
    : action(std::move(action)), image_(std::move(image)) {}

// An item with a custom view gets no action.
BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void BarButtonItem::setImage(Image image) {
    image_ = std::move(image);
    changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
    changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
    changed();
}

void BarButtonItem::trigger() {
    // A disabled item ignores triggers.
    if (enabled_ && action) action(*this);
}

void BarButtonItem::changed() {
    if (onChange) onChange();
}

}  // namespace kit
