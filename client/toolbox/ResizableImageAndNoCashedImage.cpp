/*
 * Makes a resizable image whose resizing mode depends on the device's system major version, and
 * hands images to the shared photo album.
 */
#include "client/toolbox/ResizableImageAndNoCashedImage.h"

#include "kit/base/Device.h"
#include "kit/services/PhotoAlbum.h"

namespace qb {

kit::Image resizedImageWithCapInsets(const kit::Image& image, const kit::EdgeInsets& insets) {
    // Systems from major version 6 stretch the middle of the image; older ones tile it.
    bool stretches = kit::Device::current().systemMajorVersion() >= 6;
    return image.resizable(insets,
                           stretches ? kit::ImageResizingMode::Stretch : kit::ImageResizingMode::Tile);
}

void writeToalbum(const kit::Image& image) {
    kit::PhotoAlbum::shared().saveImage(image);
}

}  // namespace qb
