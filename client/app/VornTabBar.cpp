/*
 * Lays tab items out side by side over a background strip, and turns a touch-up on any item into a
 * bounce, a delegate check and a selection. setItems wires each item's action to
 * tabBarItemWasSelected through a weak pointer. It keeps the action ids in itemActions_, parallel
 * to items_, so they can be removed later. layoutSubviews derives the item width and frames from
 * the bounds, the insets and each item's own height, while minimumContentHeight gives the top of
 * the strip.
 */
#include "client/app/VornTabBar.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/SpringAnimation.h"

namespace qb {

namespace {

// Springiness 20 of the bounce: a stiff, lightly damped spring.
constexpr double kBounceStiffness = 400;
constexpr double kBounceDamping = 10;
// The icon's scale springs from 0.8 back to 1.
constexpr double kBounceFrom = 0.8;

}  // namespace

VornTabBar::VornTabBar() : VornTabBar(kit::Rect{}) {}

VornTabBar::VornTabBar(const kit::Rect& frame) : kit::View(frame) {
    backgroundView_ = std::make_shared<kit::View>();
    addSubview(backgroundView_);
    // Runs only after backgroundView_ exists, since it colours that view.
    setTranslucent(false);
}

// The bar's own action leaves the old items with them: an item given again (or handed to another
// bar) carries one action, so one touch selects once.
void VornTabBar::setItems(std::vector<std::shared_ptr<VornTabBarItem>> items) {
    for (std::size_t k = 0; k < items_.size(); ++k) {
        items_[k]->removeFromSuperview();
        // itemActions_[k] belongs to items_[k]; the two vectors stay the same length.
        items_[k]->removeTarget(itemActions_[k]);
    }
    items_ = std::move(items);
    itemActions_.clear();
    std::weak_ptr<VornTabBar> weak = weakAs<VornTabBar>();
    for (auto& item : items_) {
        addSubview(item);
        itemActions_.push_back(
            kit::addAction(*item, kit::ControlEvent::TouchUpInside, [weak](VornTabBarItem& tapped) {
                if (auto bar = weak.lock()) bar->tabBarItemWasSelected(tapped);
            }));
    }
    setNeedsLayout();
}

void VornTabBar::setSelectedItem(const std::shared_ptr<VornTabBarItem>& item) {
    auto old = selectedItem_.lock();
    // Reselecting the shown item changes nothing; the weak pointer leaves ownership to items_.
    if (old == item) return;
    if (old) old->setSelected(false);
    selectedItem_ = item;
    if (item) item->setSelected(true);
}

void VornTabBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    backgroundView_->setBackgroundColor(kit::Color::rgb255(245, 245, 245, translucent ? 0.9 : 1.0));
}

void VornTabBar::setItemWidth(double width) {
    // A zero or negative width, such as insets wider than the bar, keeps the previous width.
    if (width > 0) itemWidth_ = width;
}

void VornTabBar::setHeight(double height) {
    kit::Rect f = frame();
    setFrame({f.origin, {f.width(), height}});
}

double VornTabBar::minimumContentHeight() const {
    double minimum = bounds().height();
    for (auto& item : items_)
        if (item->itemHeight > 0) minimum = std::min(minimum, item->itemHeight);
    return minimum;
}

void VornTabBar::layoutSubviews() {
    double w = bounds().width(), h = bounds().height();
    double m = minimumContentHeight();
    // The background's top sits at the shortest item's top, so taller items stick out above it.
    backgroundView_->setFrame({0, h - m, w, h});
    if (items_.empty()) return;
    // Example: a bar 375 wide with no insets and 5 items gives 75 per item.
    setItemWidth(std::round((w - contentEdgeInsets.left - contentEdgeInsets.right) / double(items_.size())));
    for (std::size_t k = 0; k < items_.size(); ++k) {
        auto& item = items_[k];
        // An item without its own height fills the bar; a taller item starts above the bar's top.
        double ih = item->itemHeight > 0 ? item->itemHeight : h;
        item->setFrame({contentEdgeInsets.left + double(k) * itemWidth_,
                        std::round(h - ih) - contentEdgeInsets.top, itemWidth_,
                        ih - contentEdgeInsets.bottom});
        item->setNeedsLayout();
    }
}

std::optional<std::size_t> VornTabBar::indexOf(const VornTabBarItem& item) const {
    auto it =
        std::find_if(items_.begin(), items_.end(), [&](auto& candidate) { return candidate.get() == &item; });
    if (it == items_.end()) return std::nullopt;
    return std::size_t(it - items_.begin());
}

void VornTabBar::bounce(VornTabBarItem& item) {
    auto& layer = item.imageview()->layer();
    // No bounce for an item without an image, or while its previous bounce still runs under
    // kBounceKey.
    if (item.imageview()->image().isNull() || layer.animationForKey(kBounceKey)) return;
    kit::Rect frameAtTouch = layer.frame();
    auto spring = std::make_shared<kit::SpringAnimation>("transform.scale", kBounceFrom, 1.0);
    spring->stiffness = kBounceStiffness;
    spring->damping = kBounceDamping;
    std::weak_ptr<kit::ImageView> weakView = item.imageview();
    // Once the spring stops, this restores the layer frame caught at the touch.
    spring->onStop = [weakView, frameAtTouch](bool) {
        if (auto view = weakView.lock()) view->layer().setFrame(frameAtTouch);
    };
    layer.addAnimation(spring, kBounceKey);
}

void VornTabBar::tabBarItemWasSelected(VornTabBarItem& item) {
    // The bounce plays even when the delegate then refuses the tab.
    bounce(item);
    auto index = indexOf(item);
    if (!index) return;
    auto delegate = this->delegate();
    // No delegate, or no answer from it, means the item is selected.
    if (delegate && !delegate->tabBarShouldSelectItemAtIndex(*this, *index).value_or(true)) return;
    setSelectedItem(items_[*index]);
    if (delegate) delegate->tabBarDidSelectItemAtIndex(*this, *index);
}

}  // namespace qb
