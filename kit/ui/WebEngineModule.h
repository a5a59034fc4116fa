#pragma once

#include <filesystem>
#include <memory>

#include "kit/ui/WebView.h"

namespace kit {

// The browser engine lives in a module of its own, loaded with the first web view: WebKitGTK and
// GTK map about a hundred libraries, which a process that shows no web page never needs. The
// module has no kit code of its own: it uses the kit of the program that loads it, whose kit
// symbols the build exports.
class WebEngineModule {
public:
    // An engine for `view`, or null when the module cannot be loaded or finds no display.
    static std::unique_ptr<WebEngine> make(WebView& view);
    // Where the module lies. The first web view loads it for the rest of the run; until a path is
    // set, kWebEngineModuleFile is looked up by name, where the loader looks.
    static void setPath(std::filesystem::path path);
    // Starts the engine ahead of the first web view, so that its page opens warm: the module is
    // loaded on a thread of its own, then the engine makes its context and a page, whose web process
    // starts, on the main run loop. Once a run; the first web view takes that page.
    static void prepare();
};

inline constexpr const char* kWebEngineModuleFile = "libkit_webkit.so";

// The entry points the module exports, found by name once it is loaded.
using MakeWebEngine = WebEngine* (*)(WebView& view);
inline constexpr const char* kMakeWebEngineSymbol = "kit_make_web_engine";
using PrepareWebEngine = void (*)();
inline constexpr const char* kPrepareWebEngineSymbol = "kit_prepare_web_engine";

}  // namespace kit
