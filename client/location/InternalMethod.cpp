#include "client/location/InternalMethod.h"

#include <numbers>

#include "kit/gfx/Canvas.h"

namespace qb {

// Draws the picture into a canvas of the same size. The origin is moved to the centre and rotated,
// so the picture turns about its middle. Degrees become radians, so 90 gives π/2.
kit::Image imageRotatedByDegrees(const kit::Image& image, double degrees) {
    if (image.isNull()) return {};
    kit::Size size{double(image.pixelWidth()), double(image.pixelHeight())};
    return kit::Image::drawn(size, 1, [&](kit::Canvas& canvas) {
        canvas.translate(size.width / 2, size.height / 2);
        canvas.concat(kit::AffineTransform::rotation(degrees * std::numbers::pi / 180));
        canvas.drawImage(image, {-size.width / 2, -size.height / 2, size.width, size.height});
    });
}

}  // namespace qb
