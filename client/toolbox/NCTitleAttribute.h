#pragma once

#include <optional>

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/NavigationBar.h"

namespace qb {

// The look of a navigation title: colour, font and an optional shadow.
struct NCTitleAttribute {
    std::optional<kit::Color> titleColor;
    std::optional<kit::Font> titleFont;
    std::optional<kit::Color> shadowColor;
    kit::Size shadowOffset;

    // Black without a colour; the font only when set; a shadow only when the offset moves it
    // both across and down.
    kit::TitleTextAttributes transformToDictionary() const;
};

}  // namespace qb
