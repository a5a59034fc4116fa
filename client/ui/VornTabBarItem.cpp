/*
 * A tab bar button that splits its rendering: the picture goes into a child image view that
 * layoutSubviews places, while drawRect draws the title and the badge dot. Both read
 * currentLayout, which derives every rect from the bounds, the current state's picture and that
 * state's title font. The selection state picks both the picture and the title attributes. The
 * title, attribute and picture setters, and any state change, call setNeedsLayout so the image
 * view is fitted again.
 */
#include "client/ui/VornTabBarItem.h"

#include <cmath>

#include "kit/gfx/Canvas.h"

namespace qb {

namespace {

// Lines up a coordinate on a whole point.
double nearest(double value) {
    return std::round(value);
}

constexpr double kTitleBoxHeight = 20;
constexpr double kTitleGap = 4;
constexpr double kMissingImageHeight = 10;

kit::Font titleFont(const kit::TextAttributes& attributes) {
    return attributes.font.value_or(kit::Font::systemFont(12));
}

}  // namespace

VornTabBarItem::VornTabBarItem() : VornTabBarItem(kit::Rect{}) {}

VornTabBarItem::VornTabBarItem(const kit::Rect& frame) : kit::Control(frame) {
    setBackgroundColor(kit::Color::clear());
    unselectedTitleAttributes_.font = kit::Font::systemFont(12);
    unselectedTitleAttributes_.foregroundColor = kit::Color::black();
    // This is a copy taken now, so later changes to the unselected attributes do not reach the
    // selected ones unless those are set separately.
    selectedTitleAttributes_ = unselectedTitleAttributes_;
    imageview_ = std::make_shared<kit::ImageView>();
    imageview_->setContentMode(kit::ContentMode::ScaleAspectFit);
    imageview_->setUserInteractionEnabled(false);
    addSubview(imageview_);
}

void VornTabBarItem::setTitle(std::string title) {
    title_ = std::move(title);
    setNeedsLayout();
}

void VornTabBarItem::setSelectedTitleAttributes(std::optional<kit::TextAttributes> attributes) {
    selectedTitleAttributes_ = std::move(attributes);
    setNeedsLayout();
}

void VornTabBarItem::setUnselectedTitleAttributes(kit::TextAttributes attributes) {
    unselectedTitleAttributes_ = std::move(attributes);
    setNeedsLayout();
}

void VornTabBarItem::setFinishedSelectedImage(const kit::Image& selected, const kit::Image& unselected) {
    // A null picture leaves the stored one as it is, so this setter cannot clear a picture.
    if (!selected.isNull()) selectedImage_ = selected;
    if (!unselected.isNull()) unselectedImage_ = unselected;
    setNeedsLayout();
}

void VornTabBarItem::setBadgeValue(std::optional<std::string> value) {
    badgeValue_ = std::move(value);
}

const kit::Image& VornTabBarItem::currentImage() const {
    return isSelected() ? selectedImage_ : unselectedImage_;
}

kit::TextAttributes VornTabBarItem::currentTitleAttributes() const {
    // Falls back to the unselected set when no selected attributes exist, even while selected.
    if (isSelected() && selectedTitleAttributes_) return *selectedTitleAttributes_;
    return unselectedTitleAttributes_;
}

VornTabBarItem::Layout VornTabBarItem::currentLayout() const {
    Layout layout;
    double w = bounds().width(), h = bounds().height();
    kit::Size imageSize = currentImage().size();
    if (title_.empty()) {
        // With no title the picture is centred both ways, and the title stays absent, so drawRect
        // draws no text.
        layout.image = {nearest(w / 2 - imageSize.width / 2) + imagePositionAdjustment.x,
                        nearest(h / 2 - imageSize.height / 2) + imagePositionAdjustment.y, imageSize.width,
                        imageSize.height};
    } else {
        kit::TextLayoutOptions options;
        options.maxWidth = w;
        kit::Size titleSize = kit::measureText(title_, titleFont(currentTitleAttributes()), options);
        // Caps the title at the 20-point box. For example, bounds of 64 x 49, a 24 x 24 picture
        // and a 14-point title give top = round(5.5) = 6, the picture at (20, 6) and the title at
        // y = 6 + 24 + 4 = 34.
        titleSize.height = std::min(titleSize.height, kTitleBoxHeight);
        double top = nearest((h - imageSize.height - titleSize.height) / 2);
        layout.image = {nearest(w / 2 - imageSize.width / 2) + imagePositionAdjustment.x,
                        top + imagePositionAdjustment.y, imageSize.width, imageSize.height};
        // A null picture still reserves 10 points above the gap, while top was worked out from the
        // picture's own size.
        double shownHeight = currentImage().isNull() ? kMissingImageHeight : imageSize.height;
        layout.title = kit::Rect{nearest(w / 2 - titleSize.width / 2) + titlePositionAdjustment.x,
                                 top + shownHeight + kTitleGap + titlePositionAdjustment.y, titleSize.width,
                                 titleSize.height};
    }
    // The dot sits 2 points from the top, with its left edge 45% of the picture width right of
    // centre; in the example above, 32 + 10.8 rounds to 43.
    layout.badge = {nearest(w / 2 + imageSize.width * 0.45) + badgePositionAdjustment.x,
                    2 + badgePositionAdjustment.y, kBadgeSize, kBadgeSize};
    return layout;
}

void VornTabBarItem::layoutSubviews() {
    imageview_->setFrame(currentLayout().image);
    imageview_->setImage(currentImage());
}

void VornTabBarItem::stateDidChange() {
    setNeedsLayout();
}

void VornTabBarItem::drawRect(kit::Canvas& canvas, const kit::Rect& rect) {
    kit::Control::drawRect(canvas, rect);
    Layout layout = currentLayout();
    if (layout.title) {
        kit::TextAttributes attributes = currentTitleAttributes();
        kit::TextStyle style;
        style.font = titleFont(attributes);
        style.color = attributes.foregroundColor.value_or(kit::Color::black());
        canvas.drawText(title_, *layout.title, style);
    }
    if (!showsBadge()) return;
    // A background colour takes precedence over the image; because the colour defaults to red, the
    // image is drawn only after the colour is reset to none.
    if (badgeBackgroundColor) {
        kit::Path dot;
        dot.addEllipse(layout.badge);
        canvas.fill(dot, *badgeBackgroundColor);
    } else if (!badgeBackgroundImage.isNull()) {
        canvas.drawImage(badgeBackgroundImage, layout.badge);
    }
}

}  // namespace qb
