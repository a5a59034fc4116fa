/*
 * Sets the shared navigation bar appearance from colours and, optionally, a named title font. Both
 * public overloads go through one helper that writes the bar and button tints and replaces the
 * title attributes only when it is given some. The font overload builds those attributes only when
 * the font library knows the name.
 */
#include "client/toolbox/UITheme.h"

#include <optional>

#include "kit/gfx/FontLibrary.h"
#include "kit/ui/NavigationBar.h"

namespace qb {

namespace {

void customize(const kit::Color& barColor, const kit::Color& buttonColor,
               const std::optional<kit::TitleTextAttributes>& title) {
    auto& look = kit::NavigationBar::appearance();
    look.barTintColor = barColor;
    look.tintColor = buttonColor;
    // With no title attributes, the earlier ones stay, so an unknown font keeps whatever title
    // style the last call set.
    if (title) look.titleTextAttributes = title;
}

kit::TitleTextAttributes titleIn(const kit::Color& textColor, std::optional<kit::Font> font = std::nullopt) {
    kit::TitleTextAttributes title;
    title.color = textColor;
    title.font = std::move(font);
    return title;
}

}  // namespace

void UITheme::customizeNavigationBarColor(const kit::Color& barColor, const kit::Color& textColor,
                                          const kit::Color& buttonColor) {
    customize(barColor, buttonColor, titleIn(textColor));
}

void UITheme::customizeNavigationBarColor(const kit::Color& barColor, const kit::Color& textColor,
                                          const std::string& fontName, double fontSize,
                                          const kit::Color& buttonColor) {
    std::optional<kit::TitleTextAttributes> title;
    if (kit::FontLibrary::hasFont(fontName)) title = titleIn(textColor, kit::Font{fontSize, false, fontName});
    customize(barColor, buttonColor, title);
}

}  // namespace qb
