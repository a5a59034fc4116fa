#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "kit/gfx/ImageOrientation.h"

namespace kit {

// What the header of an encoded image tells without decoding its pixels.
struct ImageProperties {
    std::string type;  // "png" or "jpeg"
    int pixelWidth = 0;
    int pixelHeight = 0;
    int orientation = 1;  // the EXIF number, 1 (upright) to 8
    // Dots per inch, when the file states a physical density.
    std::optional<double> dpiWidth;
    std::optional<double> dpiHeight;
};

// Reads the properties of the first image in PNG or JPEG bytes; nothing for other formats or for
// data too broken to give a size. Every length in the data is checked against the bytes there are.
class ImageSource {
public:
    static std::optional<ImageProperties> properties(std::span<const std::uint8_t> bytes);
    // The orientation an EXIF number stands for; unknown numbers count as upright.
    static ImageOrientation orientationFromExif(int number);
};

}  // namespace kit
