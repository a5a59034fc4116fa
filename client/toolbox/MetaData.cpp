/*
 * Reads image properties from encoded bytes and redraws an image so its pixels stand upright.
 * fixOrientation works out the upright canvas size and builds one transform, an
 * orientation-specific turn and mirror placed between two y flips. It then draws the stored pixels
 * through that transform at scale 1 and gives the result the source's scale.
 */
#include "client/toolbox/MetaData.h"

#include <numbers>

#include "kit/gfx/Canvas.h"

namespace qb {

namespace {

using Orientation = kit::ImageOrientation;

std::optional<kit::ImageProperties> propertiesOf(const std::optional<std::vector<std::uint8_t>>& encoded) {
    // An encode that produced no bytes, as for a null image, gives none.
    if (!encoded) return std::nullopt;
    return kit::ImageSource::properties(*encoded);
}

bool isQuarterTurned(Orientation orientation) {
    // These four store the picture a quarter turn off, so its seen width is its stored height.
    return orientation == Orientation::Left || orientation == Orientation::LeftMirrored ||
           orientation == Orientation::Right || orientation == Orientation::RightMirrored;
}

// The turn and mirror that bring stored pixels upright, for a canvas of width x height (the image
// as seen), written for coordinates whose y axis points up.
kit::AffineTransform uprightTransform(Orientation orientation, double width, double height) {
    constexpr double pi = std::numbers::pi;
    kit::AffineTransform transform;
    switch (orientation) {
        // First the turn: half a turn for Down, a quarter turn either way for Left and Right. Each
        // comes with a translation that keeps the result inside the canvas.
        case Orientation::Down:
        case Orientation::DownMirrored:
            transform = transform.translated(width, height).rotated(pi);
            break;
        case Orientation::Left:
        case Orientation::LeftMirrored:
            transform = transform.translated(width, 0).rotated(pi / 2);
            break;
        case Orientation::Right:
        case Orientation::RightMirrored:
            transform = transform.translated(0, height).rotated(-pi / 2);
            break;
        default:
            break;
    }
    // Then the mirror, applied after the turn; for the quarter-turned cases it spans height, which
    // is the stored width.
    switch (orientation) {
        case Orientation::UpMirrored:
        case Orientation::DownMirrored:
            transform = transform.translated(width, 0).scaled(-1, 1);
            break;
        case Orientation::LeftMirrored:
        case Orientation::RightMirrored:
            transform = transform.translated(height, 0).scaled(-1, 1);
            break;
        default:
            break;
    }
    return transform;
}

// y -> height - y: between the canvas's downward y axis and the upward one the transform is for.
kit::AffineTransform flipped(double height) {
    return {1, 0, 0, -1, 0, height};
}

}  // namespace

std::optional<kit::ImageProperties> JPEGmetaData(const kit::Image& image) {
    return propertiesOf(image.encodeJPEG(1.0));
}

std::optional<kit::ImageProperties> PNGmetaData(const kit::Image& image) {
    return propertiesOf(image.encodePNG());
}

kit::Image fixOrientation(const kit::Image& image) {
    Orientation orientation = image.orientation();
    // An image already upright, or with nothing to draw, is returned as is.
    if (orientation == Orientation::Up || image.isNull()) return image;
    double storedWidth = image.pixelWidth(), storedHeight = image.pixelHeight();
    bool turned = isQuarterTurned(orientation);
    // Example: a 400 x 300 stored image marked Right counts as turned, so the canvas is 300 wide
    // and 400 high.
    double width = turned ? storedHeight : storedWidth, height = turned ? storedWidth : storedHeight;
    // The outer flips convert between the canvas's downward y axis and the upward one
    // uprightTransform is written for. One side uses the stored height, the other the seen height.
    kit::AffineTransform transform =
        flipped(storedHeight).concat(uprightTransform(orientation, width, height)).concat(flipped(height));
    kit::Image upright = kit::Image::drawn({width, height}, 1, [&](kit::Canvas& canvas) {
        canvas.concat(transform);
        canvas.drawImage(image, {0, 0, storedWidth, storedHeight});
    });
    // Drawn at scale 1 so one canvas unit is one pixel; the copy then takes back the source scale
    // so its point size matches.
    return upright.withScale(image.scale());
}

std::optional<kit::ImageProperties> imageMetaData(std::span<const std::uint8_t> data) {
    return kit::ImageSource::properties(data);
}

}  // namespace qb
