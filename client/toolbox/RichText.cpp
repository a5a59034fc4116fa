/*
 * Builds attributed strings from attribute records and finds UTF-16 ranges of substrings for those
 * records.
 */
#include "client/toolbox/RichText.h"

#include "kit/base/Utf16.h"

namespace qb {

kit::AttributedString createAttributedStringAndConfig(const std::string& text,
                                                      const AttributedStringConfigs& configs) {
    kit::AttributedString attributed(text);
    // Null records are skipped, and the rest are applied in list order.
    for (auto& config : configs)
        if (config)
            attributed.addAttributes(config->range, kit::textAttribute(config->attribute, config->value));
    return attributed;
}

kit::TextRange rangeFrom(const std::string& text, const std::string& in) {
    // An empty needle counts as not found. The byte offset from find becomes UTF-16 units by
    // measuring the prefix: "ab" inside "é: ab" is at byte 4 but location 3, length 2.
    auto at = text.empty() ? std::string::npos : in.find(text);
    if (at == std::string::npos) return {kNotFound, 0};
    return {kit::Utf16::length(std::string_view(in).substr(0, at)), kit::Utf16::length(text)};
}

kit::TextRange range(const std::string& text) {
    return {0, kit::Utf16::length(text)};
}

}  // namespace qb
