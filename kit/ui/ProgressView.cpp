/*
 * Draws a track with a fill subview whose width is the progress times the track's width.
 * layoutSubviews recomputes that width, so an animated change slides the fill.
 */
#include "kit/ui/ProgressView.h"

#include <algorithm>

namespace kit {

ProgressView::ProgressView() : fill_(std::make_shared<View>()) {
    setUserInteractionEnabled(false);
    setBackgroundColor(Color::white(0.72));
    fill_->setBackgroundColor(Color::rgb255(0, 122, 255));
    addSubview(fill_);
}

ProgressView::ProgressView(const Rect& frame) : ProgressView() {
    setFrame(frame);
    // Sizes the fill at once.
    layoutSubviews();
}

void ProgressView::setProgress(double progress, bool animated) {
    // For example, 1.4 is kept as 1.
    progress_ = std::clamp(progress, 0.0, 1.0);
    if (animated)
        View::animate(kAnimationDuration, [this] { layoutSubviews(); });
    else
        layoutSubviews();
}

Rect ProgressView::fillRect() const {
    return {bounds().x(), bounds().y(), bounds().width() * progress_, bounds().height()};
}

void ProgressView::layoutSubviews() {
    fill_->setFrame(fillRect());
}

}  // namespace kit
