#include "kit/ui/ImageView.h"

#include <cmath>

#include "kit/base/RunLoop.h"

#if __has_include("kit/gfx/Image.h")
#include "kit/gfx/Image.h"
#define KIT_HAS_IMAGE 1
#endif

namespace kit {

Size imageSize(const Image& image) {
#ifdef KIT_HAS_IMAGE
    return image.size();
#else
    (void)image;
    return {};
#endif
}

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<const Image> image) : ImageView() {
    setImage(std::move(image));
    if (image_) setFrame({{0, 0}, imageSize(*image_)});
}

void ImageView::setImage(std::shared_ptr<const Image> image) {
    image_ = std::move(image);
    setNeedsLayout();
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<const Image>> images) {
    animationImages_ = std::move(images);
    if (animationImages_.empty()) animating_ = false;
}

double ImageView::passDuration() const {
    if (animationDuration_ > 0) return animationDuration_;
    return animationImages_.size() / 30.0;
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    animating_ = true;
    animationStart_ = RunLoop::main().now();
}

void ImageView::stopAnimating() {
    animating_ = false;
}

bool ImageView::isAnimating() const {
    if (!animating_) return false;
    if (animationRepeatCount_ == 0) return true;
    return RunLoop::main().now() - animationStart_ < passDuration() * animationRepeatCount_;
}

std::shared_ptr<const Image> ImageView::displayedImage() const {
    if (isAnimating()) {
        double elapsed = RunLoop::main().now() - animationStart_;
        double pass = passDuration();
        double intoPass = std::fmod(elapsed, pass) / pass;
        auto index = std::min(animationImages_.size() - 1, std::size_t(intoPass * animationImages_.size()));
        return animationImages_[index];
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(Size) const {
    auto shown = displayedImage();
    return shown ? imageSize(*shown) : Size{};
}

void ImageView::drawRect(Canvas& canvas, const Rect&) {
    if (auto shown = displayedImage()) canvas.drawImage(*shown, bounds(), contentMode());
}

}  // namespace kit
