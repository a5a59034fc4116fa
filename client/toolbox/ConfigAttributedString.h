/*
 * A plain record of an attribute name, its value and the range it covers. It is public, so callers
 * can read or change it after a factory builds it. The factories return it shared, and
 * AttributedStringConfigs keeps such records in order.
 */
#pragma once

#include <memory>
#include <vector>

#include "kit/gfx/AttributedString.h"

namespace qb {

// One attribute over a range of a text, to build attributed text from a list
// (createAttributedStringAndConfig in RichText.h).
class ConfigAttributedString {
public:
    // Defaults to Font, so a default-built record names the font attribute until it is set.
    kit::TextAttributeName attribute = kit::TextAttributeName::Font;
    // Holds whatever kind of value the factory was given: a Font, a Color, a ParagraphStyle, a
    // Shadow, an int or a double.
    kit::TextAttributeValue value;
    // The span of text the attribute covers; nothing here ties it to the length of any particular
    // string.
    kit::TextRange range;

    // The general factory that every named one forwards to; use it for attributes that have no
    // named helper.
    static std::shared_ptr<ConfigAttributedString> attributeValueRange(kit::TextAttributeName attribute,
                                                                       kit::TextAttributeValue value,
                                                                       kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> font(const kit::Font& font, kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> foregroundColor(const kit::Color& color,
                                                                   kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> backgroundColor(const kit::Color& color,
                                                                   kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> paragraphStyle(const kit::ParagraphStyle& style,
                                                                  kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> strokeColor(const kit::Color& color, kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> shadow(const kit::Shadow& shadow, kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> strikethroughStyle(int style, kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> underlineStyle(int style, kit::TextRange range);
    // Takes a float but stores a double, as strokeWidth also does.
    static std::shared_ptr<ConfigAttributedString> kern(float kern, kit::TextRange range);
    static std::shared_ptr<ConfigAttributedString> strokeWidth(float width, kit::TextRange range);
};

using AttributedStringConfigs = std::vector<std::shared_ptr<ConfigAttributedString>>;

}  // namespace qb
