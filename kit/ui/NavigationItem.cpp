/*
 * Each setter stores its value and then calls changed(), which runs onChange when one is set, so
 * the bar showing the item can refresh. The single-item setters wrap their argument in a
 * one-element list and pass it to the list setters, so they notify the same way.
 */
#include "kit/ui/NavigationItem.h"

namespace kit {

namespace {
// A null item gives an empty list instead of a list holding a null, so setting a null button
// clears that side.
NavigationItem::Items single(std::shared_ptr<BarButtonItem> item) {
    if (!item) return {};
    return {std::move(item)};
}
}  // namespace

void NavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItems(Items items) {
    left_ = std::move(items);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setLeftBarButtonItems(single(std::move(item)));
}

void NavigationItem::setRightBarButtonItems(Items items) {
    right_ = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setRightBarButtonItems(single(std::move(item)));
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    backItem_ = std::move(item);
    changed();
}

void NavigationItem::changed() {
    if (onChange) onChange();
}

}  // namespace kit
