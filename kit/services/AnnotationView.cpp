/*
 * Draws a marker as its picture or, without one, as a red dot filling its bounds, and keeps a
 * title callout as a child Label whose presence is the selected state. A tap closes the map's
 * other callouts before opening this one. `setSelected` builds and sizes the callout, and
 * `placeCallout` fits it inside the map's bounds.
 */
#include "kit/services/AnnotationView.h"

#include <algorithm>

#include "kit/gfx/Canvas.h"
#include "kit/services/MapView.h"

namespace kit {

namespace {

constexpr double kCalloutFontSize = 13;
constexpr double kCalloutPadding = 8;
constexpr double kCalloutGap = 4;
constexpr double kCalloutMargin = 4;  // from the edges of the map

}  // namespace

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : View(Rect{0, 0, 20, 20}),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void AnnotationView::setImage(Image image) {
    image_ = std::move(image);
    if (!image_.isNull()) setBounds({{0, 0}, image_.size()});
}

void AnnotationView::setSelected(bool selected) {
    // Reaching the close branch means a callout exists, since the selected state is whether
    // `callout_` is set.
    if (selected == isSelected()) return;
    if (!selected) {
        callout_->removeFromSuperview();
        callout_.reset();
        return;
    }
    // Without a title, or with callouts turned off, the view stays unselected.
    if (!canShowCallout_ || !annotation_ || annotation_->title.empty()) return;
    callout_ = std::make_shared<Label>();
    callout_->setText(annotation_->title);
    callout_->setFont(Font::systemFont(kCalloutFontSize));
    callout_->setTextAlignment(TextAlignment::Center);
    callout_->setBackgroundColor(Color::whiteColor());
    callout_->layer().cornerRadius = kCalloutPadding / 2;
    Size text = callout_->sizeThatFits({});
    // The box gets the full padding on each side across and half of it above and below: 50×16 text
    // gives a 66×24 box.
    Size box{text.width + 2 * kCalloutPadding, text.height + kCalloutPadding};
    callout_->setFrame({bounds().midX() - box.width / 2, -box.height - kCalloutGap, box.width, box.height});
    addSubview(callout_);
    if (auto* map = superview()) placeCallout(map->bounds());
}

void AnnotationView::placeCallout(const Rect& area) {
    if (!callout_) return;
    Size fitted = callout_->sizeThatFits({});
    // The width is capped at the area minus both margins: 300-wide text on a 200-wide map gives
    // min(316, 192) = 192.
    double width = std::min(fitted.width + 2 * kCalloutPadding, area.width() - 2 * kCalloutMargin);
    double height = callout_->frame().height();
    Rect marker = frame();
    // The upper bound is raised to at least the lower one, so std::clamp always gets a valid range
    // and a callout as wide as the area sits at the left margin.
    double x = std::clamp(marker.midX() - width / 2, area.minX() + kCalloutMargin,
                          std::max(area.minX() + kCalloutMargin, area.maxX() - kCalloutMargin - width));
    double y = marker.minY() - height - kCalloutGap;
    // With no room above the marker, the callout flips below it.
    if (y < area.minY() + kCalloutMargin) y = marker.maxY() + kCalloutGap;
    // The area is in the superview's coordinates, so the frame is shifted by the marker's origin
    // to become relative to this view.
    callout_->setFrame({x - marker.minX(), y - marker.minY(), width, height});
}

void AnnotationView::touchesEnded(const Touch&) {
    bool opening = !isSelected();
    if (auto* map = dynamic_cast<MapView*>(superview()); map && opening) map->deselectAnnotations();
    setSelected(opening);
}

void AnnotationView::drawRect(Canvas& canvas, const Rect&) {
    if (!image_.isNull()) {
        canvas.drawImage(image_, bounds());
        return;
    }
    Path pin;
    pin.addEllipse(bounds());
    canvas.fill(pin, Color::red());
}

}  // namespace kit
