/*
 * Both measures take one path: an empty text returns a zero size without measuring, and any other
 * text is laid out in the given font or the default one.
 */
#include "client/ui/StringHeight.h"

namespace qb {

namespace {

constexpr double kDefaultFontSize = 18;

kit::Size measured(const std::string& text, const std::optional<kit::Font>& font, double width) {
    if (text.empty()) return {};
    kit::TextLayoutOptions options;
    options.maxWidth = width;
    return kit::measureText(text, font.value_or(kit::Font::systemFont(kDefaultFontSize)), options);
}

}  // namespace

double heightWithLabelFont(const std::string& text, const std::optional<kit::Font>& font,
                           double withLabelWidth) {
    return measured(text, font, withLabelWidth).height;
}

double widthWithLabelFont(const std::string& text, const std::optional<kit::Font>& font) {
    // Passes 0 as the wrap width and keeps only the width of the result.
    return measured(text, font, 0).width;
}

}  // namespace qb
