#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class GraphicsFont;

// One face of a font file: its PostScript name (not every file gives one) and its family.
struct FontFace {
    std::optional<std::string> name;
    std::string family;
};

// The fonts the system knows plus those the app registered for this process, read through
// fontconfig. Registration changes only what this process sees, and text drawn afterwards on this
// thread's canvases can use the new fonts by name.
class FontLibrary {
public:
    // Reads the system's font configuration and readies the text machinery (the faces opened,
    // shaping set up) on a thread of its own, once per process: a program's start goes on beside
    // it, and its first text is drawn without that wait.
    static void loadInBackground();
    // Waits for that load if it was started and not yet waited for; the waiting thread takes what
    // it readied as its own (Pango keeps one default font map per thread). Canvases call it before
    // they draw text.
    static void waitUntilLoaded();
    // The faces a font file holds; empty for a file that is missing or not a font.
    static std::vector<FontFace> facesInFile(const std::string& path);
    // Makes every face of the file available to this process.
    [[nodiscard]] static bool registerFile(const std::string& path);
    // Makes the font available to this process; a font registered before is refused.
    [[nodiscard]] static bool registerGraphicsFont(const GraphicsFont& font);
    // The file of every face registered by this process, once per face and registration.
    static std::vector<std::string> registeredFiles();
    // Whether a face of that PostScript or family name is available.
    static bool hasFont(const std::string& name);
    // Every family name (its first, untranslated one) with the PostScript names of its faces.
    static std::map<std::string, std::vector<std::string>> families();
};

}  // namespace kit
