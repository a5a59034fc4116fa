/*
 * Makes a label in the system font at the given size and colour; the form without a frame uses an
 * empty rect for the caller to size later.
 */
#include "client/ui/PlainLabel.h"

#include "kit/gfx/Font.h"

namespace qb {

std::shared_ptr<kit::Label> plainLabel(double size, const kit::Color& color) {
    return plainLabel(kit::Rect{}, size, color);
}

std::shared_ptr<kit::Label> plainLabel(const kit::Rect& frame, double size, const kit::Color& color) {
    auto made = std::make_shared<kit::Label>(frame);
    made->setFont(kit::Font::systemFont(size));
    made->setTextColor(color);
    return made;
}

}  // namespace qb
