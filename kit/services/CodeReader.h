#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/gfx/Image.h"

namespace kit {

enum class CodeType { EAN13, EAN8, Code128, QR };

struct CodeReading {
    CodeType type = CodeType::QR;
    std::string text;
    bool operator==(const CodeReading&) const = default;
};

// Finds 2D and bar codes in pictures, and draws QR codes (for tests and the host's scan command).
class CodeReader {
public:
    // The codes of the given types found in the image, none when there are none. With a region (in
    // pixels) only that part of the image is searched.
    static std::vector<CodeReading> read(const Image& image, const std::vector<CodeType>& types,
                                         std::optional<Rect> region = std::nullopt);
    // A QR code of `text`, black on white, `size` pixels square; nothing when it cannot be drawn.
    [[nodiscard]] static std::optional<Image> makeQRCode(const std::string& text, int size);
};

}  // namespace kit
