/*
 * Keeps two function-local static catalogues. The app's fonts are filled by registerFont through
 * registerFontFromURL, and the system families are read once from FontLibrary on first request.
 * The list functions return copies of them.
 */
#include "client/toolbox/FontInfo.h"

#include "client/toolbox/Custom.h"
#include "kit/gfx/FontLibrary.h"

namespace qb {

FontInfo::Catalogue& FontInfo::customFonts() {
    static Catalogue fonts;
    return fonts;
}

FontInfo::Catalogue& FontInfo::systemFonts() {
    static Catalogue fonts = kit::FontLibrary::families();
    return fonts;
}

void FontInfo::registerFont(const std::string& path, const std::string& withName) {
    auto names = registerFontFromURL(path);
    // Registering under a withName that is already used replaces the earlier list.
    if (names && !names->empty()) customFonts()[withName] = *names;
}

FontInfo::Catalogue FontInfo::customFontNameList() {
    return customFonts();
}

FontInfo::Catalogue FontInfo::systomFontNameList() {
    return systemFonts();
}

}  // namespace qb
