/*
 * Gives access to fontconfig and Pango's font lookup. The font map is warmed on a background
 * thread by drawing sample text, and handed to a waiting thread by waitUntilLoaded. Fonts added
 * from files go into fontconfig's application set, then Pango is told to look again.
 * loadInBackground and waitUntilLoaded share one mutex-guarded record; addApplicationFont waits
 * for the load before changing fonts.
 */
#include "kit/gfx/FontLibrary.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "kit/gfx/CairoCanvas.h"
#include "kit/gfx/GraphicsFont.h"

namespace kit {

namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

// Thread-safe static initialisation runs FcInit once, whichever thread asks first.
FcConfig* config() {
    static FcConfig* current = [] {
        FcInit();
        return FcConfigGetCurrent();
    }();
    return current;
}

// Reads only the first value. A missing object or a null string gives nullopt.
std::optional<std::string> stringOf(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value));
}

FontFace faceOf(const FcPattern* pattern) {
    // A face without a PostScript name keeps nullopt; one without a family gets an empty string.
    return {stringOf(pattern, FC_POSTSCRIPT_NAME), stringOf(pattern, FC_FAMILY).value_or("")};
}

// Every face the library lists, with its PostScript name and family.
FontSetPtr listFaces() {
    // An empty pattern matches every face, and the object set limits each result to family and
    // PostScript name.
    PatternPtr any(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, nullptr), FcObjectSetDestroy);
    return {FcFontList(config(), any.get(), objects.get()), FcFontSetDestroy};
}

// The mutex guards all three fields below. readied holds the loaded map from the thread's end
// until waitUntilLoaded installs it.
struct BackgroundLoad {
    std::mutex mutex;
    bool started = false;
    std::jthread thread;
    PangoFontMap* readied = nullptr;
};

BackgroundLoad& backgroundLoad() {
    static BackgroundLoad load;
    return load;
}

// Set on the loading thread, so that waitUntilLoaded called there returns at once instead of
// joining its own thread.
thread_local bool loadingHere = false;

// The first line of text a thread draws opens the faces and sets up shaping, which costs more than
// the rest of a frame: a line in each weight does that for the font map handed over.
PangoFontMap* readyFontMap() {
    loadingHere = true;
    (void)config();
    // One sample line per weight, so both the regular and bold faces get opened.
    for (const Font& font : {Font::systemFont(12), Font::boldSystemFont(12)}) {
        CairoCanvas canvas({80, 16});
        TextStyle style;
        style.font = font;
        canvas.drawText("0123456789:首页", {0, 0, 80, 16}, style);
    }
    // The reference taken here keeps the map alive until waitUntilLoaded installs it and releases
    // this reference.
    return PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
}

// Pango keeps what it learnt from fontconfig: it must look again to find the fonts just added.
void fontsChanged() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
}

bool addApplicationFont(const std::string& path) {
    FontLibrary::waitUntilLoaded();  // the font map told of the change is the one this thread draws with
    // Returns false when fontconfig rejects the file, and Pango is then left untouched.
    if (FcConfigAppFontAddFile(config(), reinterpret_cast<const FcChar8*>(path.c_str())) != FcTrue)
        return false;
    fontsChanged();
    return true;
}

}  // namespace

void FontLibrary::loadInBackground() {
    auto& load = backgroundLoad();
    std::lock_guard lock(load.mutex);
    // Only the first call starts a thread; every later call returns here.
    if (std::exchange(load.started, true)) return;
    load.thread = std::jthread([&load] { load.readied = readyFontMap(); });
}

void FontLibrary::waitUntilLoaded() {
    if (loadingHere) return;
    auto& load = backgroundLoad();
    std::lock_guard lock(load.mutex);
    // Returns if loading never started or another caller already joined. Only that first waiter
    // installs the map as its thread's default.
    if (!load.thread.joinable()) return;
    load.thread.join();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(load.readied));
    g_object_unref(load.readied);
    load.readied = nullptr;
}

std::vector<FontFace> FontLibrary::facesInFile(const std::string& path) {
    FontSetPtr set(FcFontSetCreate(), FcFontSetDestroy);
    // A face index of −1 asks for every face in the file, so a collection yields several. Nothing
    // is registered.
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), -1, nullptr, nullptr, set.get());
    std::vector<FontFace> faces;
    // Guards against a negative count before it is converted to size_t.
    faces.reserve(std::size_t(std::max(set->nfont, 0)));
    for (int i = 0; i < set->nfont; ++i) faces.push_back(faceOf(set->fonts[i]));
    return faces;
}

bool FontLibrary::registerFile(const std::string& path) {
    return addApplicationFont(path);
}

bool FontLibrary::registerGraphicsFont(const GraphicsFont& font) {
    // The registered fonts stay readable for the rest of the run: the libraries open them lazily.
    static std::vector<GraphicsFont> registered;
    // Fonts are told apart by file path. A second registration of a path returns false without
    // touching fontconfig, whereas registerFile does no such check.
    bool known = std::any_of(registered.begin(), registered.end(),
                             [&](const GraphicsFont& other) { return other.path() == font.path(); });
    if (known || !addApplicationFont(font.path())) return false;
    registered.push_back(font);
    return true;
}

std::vector<std::string> FontLibrary::registeredFiles() {
    std::vector<std::string> files;
    // Only the application set is read, so system fonts are not listed.
    FcFontSet* set = FcConfigGetFonts(config(), FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i)
        if (auto file = stringOf(set->fonts[i], FC_FILE)) files.push_back(*file);
    return files;
}

bool FontLibrary::hasFont(const std::string& name) {
    auto set = listFaces();
    for (int i = 0; set && i < set->nfont; ++i) {
        auto face = faceOf(set->fonts[i]);
        // The name must match a PostScript name or family exactly; case counts.
        if (face.name == name || face.family == name) return true;
    }
    return false;
}

std::map<std::string, std::vector<std::string>> FontLibrary::families() {
    std::map<std::string, std::vector<std::string>> families;
    auto set = listFaces();
    for (int i = 0; set && i < set->nfont; ++i) {
        auto face = faceOf(set->fonts[i]);
        if (face.family.empty()) continue;
        // Indexing creates the family even when the face has no PostScript name, so a family can
        // map to an empty list.
        auto& names = families[face.family];
        if (face.name && std::find(names.begin(), names.end(), *face.name) == names.end())
            names.push_back(*face.name);
    }
    for (auto& [family, names] : families) std::sort(names.begin(), names.end());
    return families;
}

}  // namespace kit
