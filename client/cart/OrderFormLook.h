#pragma once

#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// What the order page's rows share of their look: white bordered panels and grey captions.
struct OrderFormLook {
    static constexpr double kLeft = 10;

    // A white panel across the screen, `height` high, with the thin grey border.
    static std::shared_ptr<kit::View> panel(double height);
    // A caption or value label in `hexColor`, `size` points.
    static std::shared_ptr<kit::Label> label(const std::string& text, kit::Rect frame, const char* hexColor,
                                             double size);
    // The right arrow of a row that opens a page, centred on `middleY` at the right edge.
    static std::shared_ptr<kit::View> arrow(double middleY);
};

}  // namespace qb
