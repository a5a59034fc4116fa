#pragma once

#include <map>
#include <string>
#include <vector>

namespace qb {

// Two catalogues made on first use, for the main thread: the fonts the app registered, under names
// of its choosing, and the system's font families with their font names.
class FontInfo {
public:
    using Catalogue = std::map<std::string, std::vector<std::string>>;

    // Registers the font file and lists its font names under `withName`; a file that registers
    // nothing leaves the catalogue as it was.
    static void registerFont(const std::string& path, const std::string& withName);
    static Catalogue customFontNameList();
    static Catalogue systomFontNameList();

private:
    static Catalogue& customFonts();
    static Catalogue& systemFonts();
};

}  // namespace qb
