/*
 * Looks up font names in the two FontInfo catalogues by key and then by position. Each lookup
 * receives the catalogue by value, finds the key and then picks an index. The named helpers wrap
 * fontFamilyNameCustomFontIndex and fontFamilyNameSystemFontIndex, either with a fixed index of 0
 * or passing the index through.
 */
#include "client/toolbox/CustomFont.h"

namespace qb {

namespace {

// Returns a copy of the list, or nothing for an unknown key; an empty list stays an empty list
// rather than nothing.
std::optional<std::vector<std::string>> listIn(const FontInfo::Catalogue& catalogue,
                                               const std::string& name) {
    auto found = catalogue.find(name);
    if (found == catalogue.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> nameAt(const std::optional<std::vector<std::string>>& names, std::size_t index) {
    // A missing list and an index past the end both give nothing, so index 2 of a two-name list
    // gives nothing.
    if (!names || index >= names->size()) return std::nullopt;
    return (*names)[index];
}

}  // namespace

void registerFontFamily(const std::optional<std::string>& familyPath, const std::string& withName) {
    if (familyPath) FontInfo::registerFont(*familyPath, withName);
}

FontInfo::Catalogue systomAllFontsFamilyInfo() {
    return FontInfo::systomFontNameList();
}

std::optional<std::vector<std::string>> customFontInfo(const std::string& name) {
    return listIn(FontInfo::customFontNameList(), name);
}

std::optional<std::string> fontFamilyNameCustomFontIndex(const std::string& name, std::size_t index) {
    return nameAt(customFontInfo(name), index);
}

std::optional<std::string> customFontFamilyName(const std::string& name) {
    // Index 0 is the first name the catalogue recorded for the key.
    return fontFamilyNameCustomFontIndex(name, 0);
}

std::optional<std::string> customFontFamilyNameAtIndex(const std::string& name, std::size_t index) {
    return fontFamilyNameCustomFontIndex(name, index);
}

std::optional<std::vector<std::string>> systemFontInfo(const std::string& family) {
    return listIn(FontInfo::systomFontNameList(), family);
}

std::optional<std::string> fontFamilyNameSystemFontIndex(const std::string& family, std::size_t index) {
    return nameAt(systemFontInfo(family), index);
}

std::optional<std::string> systemFontFamilyName(const std::string& family) {
    return fontFamilyNameSystemFontIndex(family, 0);
}

std::optional<std::string> systemFontFamilyNameIndex(const std::string& family, std::size_t index) {
    return fontFamilyNameSystemFontIndex(family, index);
}

}  // namespace qb
