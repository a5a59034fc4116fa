#include "kit/ui/WebEngineModule.h"

#include <chrono>
#include <dlfcn.h>
#include <future>
#include <optional>

#include "kit/base/LeakCheck.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"

#if defined(KIT_LEAK_CHECKED)
// The engine's libraries come with dlopen, so their threads hold dynamic TLS, which LeakSanitizer
// misreads at exit (it crashes following it): that TLS is not followed. Weak, so a program may
// still give its own options.
extern "C" __attribute__((weak)) const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace kit {

namespace {

// How often the main loop looks whether the module loaded ahead is there.
constexpr double kLoadedPoll = 0.05;

// The module's path and its entry point once loaded; a module not found is looked for again once the
// path changes. Web views live on the main thread only.
struct Module {
    std::filesystem::path path = kWebEngineModuleFile;
    std::optional<MakeWebEngine> make;
    bool prepared = false;
    std::future<void*> loading;  // the module opened ahead, on a thread (waited for at exit)
};

Module& module() {
    static Module loaded;
    return loaded;
}

// Kept loaded for the rest of the run: GTK and the engine cannot be unloaded.
void* openModule(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

MakeWebEngine load(const std::string& path) {
    void* library = openModule(path);
    if (!library) {
        const char* reason = dlerror();
        log("WebView: no browser engine: " + (reason ? std::string(reason) : path));
        return nullptr;
    }
    auto make = reinterpret_cast<MakeWebEngine>(dlsym(library, kMakeWebEngineSymbol));
    if (!make) log("WebView: " + path + " lacks " + kMakeWebEngineSymbol);
    return make;
}

// Once the module loaded ahead is there, the engine prepares its page on the main loop.
void prepareWhenLoaded() {
    auto& engine = module();
    if (engine.loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        RunLoop::main().after(kLoadedPoll, prepareWhenLoaded);
        return;
    }
    void* library = engine.loading.get();
    if (!library) return;  // the first web view says why
    if (auto prepare = reinterpret_cast<PrepareWebEngine>(dlsym(library, kPrepareWebEngineSymbol))) prepare();
}

}  // namespace

void WebEngineModule::prepare() {
    auto& engine = module();
    if (engine.prepared) return;
    engine.prepared = true;
    engine.loading = std::async(std::launch::async, openModule, engine.path.string());
    prepareWhenLoaded();
}

std::unique_ptr<WebEngine> WebEngineModule::make(WebView& view) {
    auto& engine = module();
    if (!engine.make) engine.make = load(engine.path.string());
    return std::unique_ptr<WebEngine>(*engine.make ? (*engine.make)(view) : nullptr);
}

void WebEngineModule::setPath(std::filesystem::path path) {
    auto& engine = module();
    engine.path = std::move(path);
    if (engine.make && !*engine.make) engine.make.reset();
}

}  // namespace kit
