#pragma once

#include <vector>

#include "kit/gfx/Image.h"
#include "kit/ui/View.h"

namespace kit {

// Shows an image fitted by the view's content mode, or a sequence of frames. Frames advance with
// the run loop's clock; nothing is scheduled, the frame on show is worked out when asked for.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(Image image);

    // A null image shows nothing.
    const Image& image() const { return image_; }
    void setImage(Image image);
    const Image& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(Image image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    const std::vector<Image>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<Image> images);
    // Seconds for one pass over the frames; 0: a thirtieth of a second per frame.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // Passes before the animation stops by itself; 0: endless.
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    // What is on show now: the current animation frame, else the (highlighted) image.
    Image displayedImage() const;

    // The image's size (an image view sizes itself to its image).
    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

protected:
    // Also an opaque image that fills the bounds.
    bool paintsBoundsOpaquely(const LayerValues& values) const override;

private:
    double passDuration() const;

    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
    std::vector<Image> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    double animationStart_ = 0;
};

}  // namespace kit
