#include "client/toolbox/RectWithImage.h"

namespace qb {

// Sets a view's frame size to an image's size or a given size times width and height factors,
// keeping the origin. The one-factor overloads pass it as both factors.
void resetSizeWithImage(kit::View& view, const kit::Image& image, double scale) {
    resetSizeWithImage(view, image, scale, scale);
}

void resetSizeWithImageSize(kit::View& view, kit::Size size, double scale) {
    resetSizeWithImageSize(view, size, scale, scale);
}

void resetSizeWithImage(kit::View& view, const kit::Image& image, double widthScale, double heightScale) {
    if (!image.isNull()) resetSizeWithImageSize(view, image.size(), widthScale, heightScale);
}

void resetSizeWithImageSize(kit::View& view, kit::Size size, double widthScale, double heightScale) {
    kit::Rect frame = view.frame();
    // Only the size is replaced on the copied frame, so the origin is kept: a 40 x 20 size at
    // scale 2 gives 80 x 40.
    frame.size = {size.width * widthScale, size.height * heightScale};
    view.setFrame(frame);
}

}  // namespace qb
