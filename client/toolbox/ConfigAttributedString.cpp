/*
 * Factory functions that each build a new shared ConfigAttributedString holding one attribute
 * name, one value and one range. Every named helper forwards to attributeValueRange with its own
 * fixed TextAttributeName, so attributeValueRange is the only place that fills the record.
 */
#include "client/toolbox/ConfigAttributedString.h"

namespace qb {

using Name = kit::TextAttributeName;
using Config = std::shared_ptr<ConfigAttributedString>;

Config ConfigAttributedString::attributeValueRange(Name attribute, kit::TextAttributeValue value,
                                                   kit::TextRange range) {
    auto config = std::make_shared<ConfigAttributedString>();
    config->attribute = attribute;
    config->value = std::move(value);
    // Stored as given: nothing here checks the range against any text.
    config->range = range;
    return config;
}

Config ConfigAttributedString::font(const kit::Font& font, kit::TextRange range) {
    return attributeValueRange(Name::Font, font, range);
}

Config ConfigAttributedString::foregroundColor(const kit::Color& color, kit::TextRange range) {
    return attributeValueRange(Name::ForegroundColor, color, range);
}

Config ConfigAttributedString::backgroundColor(const kit::Color& color, kit::TextRange range) {
    return attributeValueRange(Name::BackgroundColor, color, range);
}

Config ConfigAttributedString::paragraphStyle(const kit::ParagraphStyle& style, kit::TextRange range) {
    return attributeValueRange(Name::ParagraphStyle, style, range);
}

Config ConfigAttributedString::strokeColor(const kit::Color& color, kit::TextRange range) {
    return attributeValueRange(Name::StrokeColor, color, range);
}

Config ConfigAttributedString::shadow(const kit::Shadow& shadow, kit::TextRange range) {
    return attributeValueRange(Name::Shadow, shadow, range);
}

Config ConfigAttributedString::strikethroughStyle(int style, kit::TextRange range) {
    // The style goes in as a plain int, and no set of allowed values is enforced here.
    return attributeValueRange(Name::StrikethroughStyle, style, range);
}

Config ConfigAttributedString::underlineStyle(int style, kit::TextRange range) {
    return attributeValueRange(Name::UnderlineStyle, style, range);
}

Config ConfigAttributedString::kern(float kern, kit::TextRange range) {
    // The float is widened to double before it is stored, so kern(1.5f, r) holds the double 1.5.
    return attributeValueRange(Name::Kern, double(kern), range);
}

Config ConfigAttributedString::strokeWidth(float width, kit::TextRange range) {
    // As with kern, the width is stored as a double.
    return attributeValueRange(Name::StrokeWidth, double(width), range);
}

}  // namespace qb
