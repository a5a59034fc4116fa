/*
 * Loads package images without caching and redraws an image fitted inside a target size.
 */
#include "client/toolbox/Extend.h"

#include <algorithm>
#include <cmath>

#include "kit/base/Bundle.h"
#include "kit/gfx/Canvas.h"

namespace qb {

std::optional<kit::Image> noCacheImageNamed(const std::string& name) {
    auto path = kit::Bundle::main().pathForResource(name);
    // An empty path means the package has no such file.
    if (path.empty()) return std::nullopt;
    return kit::Image::fromFile(path);
}

kit::Image scaleToSize(const kit::Image& image, kit::Size size) {
    double w = image.pixelWidth(), h = image.pixelHeight();
    // The smaller ratio makes both sides fit: 200x100 into 100x100 gives a factor of 0.5, a drawn
    // size of 100x50 and an offset of (0, 25).
    float factor = std::min(float(size.height / h), float(size.width / w));
    double drawnWidth = w * factor, drawnHeight = h * factor;
    kit::Rect box{std::trunc((size.width - drawnWidth) / 2), std::trunc((size.height - drawnHeight) / 2),
                  drawnWidth, drawnHeight};
    return kit::Image::drawn(size, 1, [&](kit::Canvas& canvas) { canvas.drawImage(image, box); });
}

}  // namespace qb
