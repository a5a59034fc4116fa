/*
 * Draws a still image or a sequence of frames. The frame on show is worked out from the main run
 * loop's clock each time displayedImage() is called, so startAnimating only records a start time.
 * Drawing, sizing and the opacity test all read that same worked-out frame.
 */
#include "kit/ui/ImageView.h"

#include <algorithm>
#include <cmath>

#include "kit/base/RunLoop.h"

namespace kit {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(Image image) : ImageView() {
    setFrame({{0, 0}, image.size()});
    setImage(std::move(image));
}

void ImageView::setImage(Image image) {
    image_ = std::move(image);
    setNeedsLayout();
}

void ImageView::setAnimationImages(std::vector<Image> images) {
    animationImages_ = std::move(images);
    if (animationImages_.empty()) animating_ = false;
}

// With no duration set, a pass runs at thirty frames a second, so 12 frames take 0.4 s.
double ImageView::passDuration() const {
    if (animationDuration_ > 0) return animationDuration_;
    return double(animationImages_.size()) / 30.0;
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    animating_ = true;
    animationStart_ = RunLoop::main().now();
}

void ImageView::stopAnimating() {
    animating_ = false;
}

// A finite animation stops reporting itself once its passes are over: 3 passes of 0.4 s end after
// 1.2 s, even though animating_ stays set until stopAnimating.
bool ImageView::isAnimating() const {
    if (!animating_) return false;
    if (animationRepeatCount_ == 0) return true;
    return RunLoop::main().now() - animationStart_ < passDuration() * animationRepeatCount_;
}

Image ImageView::displayedImage() const {
    if (isAnimating()) {
        // Example: 12 frames in a 0.4 s pass, 0.5 s after start, fmod leaves 0.1 s, a quarter of
        // the pass, so frame 3 is shown; min keeps rounding at the very end of the pass inside the
        // vector.
        double pass = passDuration();
        double intoPass = std::fmod(RunLoop::main().now() - animationStart_, pass) / pass;
        auto index =
            std::min(animationImages_.size() - 1, std::size_t(intoPass * double(animationImages_.size())));
        return animationImages_[index];
    }
    if (highlighted_ && !highlightedImage_.isNull()) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(Size) const {
    return displayedImage().size();
}

bool ImageView::paintsBoundsOpaquely(const LayerValues& values) const {
    if (View::paintsBoundsOpaquely(values)) return true;
    bool fills = contentMode() == ContentMode::ScaleToFill || contentMode() == ContentMode::ScaleAspectFill;
    if (!fills || values.cornerRadius > 0) return false;  // asked in every frame: the picture last
    Image shown = displayedImage();
    return shown.isOpaque() && shown.capInsets() == EdgeInsets{};
}

void ImageView::drawRect(Canvas& canvas, const Rect&) {
    Image shown = displayedImage();
    if (!shown.isNull()) canvas.drawImage(shown, bounds(), contentMode());
}

}  // namespace kit
