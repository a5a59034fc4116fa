/*
 * Registers font files for the process and turns a packaged font file into a Font.
 * registerFontFromURL caches, per path and under one mutex, the face names a file provides, so a
 * file is registered at most once. customFontWithURL adds an extension check and needs exactly one
 * name.
 */
#include "client/toolbox/Custom.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "kit/base/Bundle.h"
#include "kit/gfx/FontLibrary.h"

namespace qb {

namespace {

struct RegisteredFonts {
    std::mutex lock;
    // Keyed by the path string exactly as passed, so two spellings of one file are cached twice.
    std::map<std::string, std::vector<std::string>> namesByFile;
};

RegisteredFonts& registered() {
    static RegisteredFonts fonts;
    return fonts;
}

bool hasFontExtension(const std::string& path) {
    auto extension = std::filesystem::path(path).extension();
    // The comparison is case-sensitive, so ".TTF" is refused.
    return extension == ".ttf" || extension == ".otf";
}

}  // namespace

bool registerFromURL(const std::string& url) {
    return kit::FontLibrary::registerFile(url);
}

bool registerFromCGFont(const kit::GraphicsFont& font) {
    return kit::FontLibrary::registerGraphicsFont(font);
}

bool deviceHasFullSupportForFontCollections() {
    return true;
}

std::optional<std::vector<std::string>> registerFontFromURL(const std::string& url) {
    auto& fonts = registered();
    std::lock_guard guard(fonts.lock);
    if (auto known = fonts.namesByFile.find(url); known != fonts.namesByFile.end()) return known->second;
    auto faces = kit::FontLibrary::facesInFile(url);
    if (faces.empty()) return std::nullopt;
    std::vector<std::string> names;
    for (auto& face : faces)
        if (face.name) names.push_back(*face.name);
    // When all the faces are unnamed, an empty list comes back without registering or caching, so
    // the next call reads the file again.
    if (names.empty()) return names;
    if (!registerFromURL(url)) return std::nullopt;
    // Cached only after registration succeeds, so a failed file is tried again on the next call.
    fonts.namesByFile[url] = names;
    return names;
}

std::optional<kit::Font> customFontWithURL(const std::string& url, double size) {
    if (!hasFontExtension(url)) return std::nullopt;
    auto names = registerFontFromURL(url);
    if (!names || names->size() != 1) return std::nullopt;
    return kit::Font{size, false, names->front()};
}

std::optional<kit::Font> customFontOfSize(double size, const std::string& withName,
                                          const std::string& withExtension) {
    return customFontWithURL(kit::Bundle::main().pathForResource(withName, withExtension), size);
}

}  // namespace qb
