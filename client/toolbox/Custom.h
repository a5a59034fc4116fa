#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/gfx/GraphicsFont.h"

namespace qb {

// Font files shipped with the app, registered for this process. Addresses are file paths.
[[nodiscard]] bool registerFromURL(const std::string& url);
// A font that came as data, registered for this process so that text can use it by its names.
[[nodiscard]] bool registerFromCGFont(const kit::GraphicsFont& font);
bool deviceHasFullSupportForFontCollections();
// The names of the fonts the file provides, registered once per file (later calls answer the
// same names without registering again). Nothing when the file holds no font or registering
// fails; an empty list when its fonts have no names.
std::optional<std::vector<std::string>> registerFontFromURL(const std::string& url);
// For a ".ttf" or ".otf" file that provides exactly one font: that font at the size.
std::optional<kit::Font> customFontWithURL(const std::string& url, double size);
// customFontWithURL for the app package's resource name.extension.
std::optional<kit::Font> customFontOfSize(double size, const std::string& withName,
                                          const std::string& withExtension);

}  // namespace qb
