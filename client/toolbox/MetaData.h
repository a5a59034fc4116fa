#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "kit/gfx/Image.h"
#include "kit/gfx/ImageSource.h"

namespace qb {

// The properties of the image's JPEG (quality 1.0) or PNG encoding; nothing for a null image.
std::optional<kit::ImageProperties> JPEGmetaData(const kit::Image& image);
std::optional<kit::ImageProperties> PNGmetaData(const kit::Image& image);
// An upright copy: the pixels turned and mirrored as the orientation says.
kit::Image fixOrientation(const kit::Image& image);

// The properties of the first image in the bytes.
std::optional<kit::ImageProperties> imageMetaData(std::span<const std::uint8_t> data);

}  // namespace qb
