#pragma once

#include <string>

#include "kit/gfx/Color.h"

namespace qb {

// The look of every navigation bar the app makes from now on.
class UITheme {
public:
    // Bar colour, bar button colour and the title in the text colour.
    static void customizeNavigationBarColor(const kit::Color& barColor, const kit::Color& textColor,
                                            const kit::Color& buttonColor);
    // The same colours; the title takes the text colour and the named font only when that font
    // exists, else it stays as it was.
    static void customizeNavigationBarColor(const kit::Color& barColor, const kit::Color& textColor,
                                            const std::string& fontName, double fontSize,
                                            const kit::Color& buttonColor);
};

}  // namespace qb
