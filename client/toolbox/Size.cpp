/*
 * Measures text in a font with only the width of andSize as the wrap limit.
 */
#include "client/toolbox/Size.h"

namespace qb {

kit::Size sizeForFont(const std::string& text, const kit::Font& font, kit::Size andSize) {
    kit::TextLayoutOptions options;
    options.maxWidth = andSize.width;
    return kit::measureText(text, font, options);
}

}  // namespace qb
