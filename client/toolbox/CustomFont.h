#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/toolbox/FontInfo.h"

namespace qb {

// Fonts by the names FontInfo keeps them under.
// Registers the family file under the name; nothing without a file.
void registerFontFamily(const std::optional<std::string>& familyPath, const std::string& withName);
FontInfo::Catalogue systomAllFontsFamilyInfo();

// The font names registered under `name`.
std::optional<std::vector<std::string>> customFontInfo(const std::string& name);
std::optional<std::string> fontFamilyNameCustomFontIndex(const std::string& name, std::size_t index);
std::optional<std::string> customFontFamilyName(const std::string& name);
std::optional<std::string> customFontFamilyNameAtIndex(const std::string& name, std::size_t index);

// The font names of the system family `family`.
std::optional<std::vector<std::string>> systemFontInfo(const std::string& family);
std::optional<std::string> fontFamilyNameSystemFontIndex(const std::string& family, std::size_t index);
std::optional<std::string> systemFontFamilyName(const std::string& family);
std::optional<std::string> systemFontFamilyNameIndex(const std::string& family, std::size_t index);

}  // namespace qb
