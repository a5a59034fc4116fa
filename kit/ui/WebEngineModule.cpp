#include "kit/ui/WebEngineModule.h"

#include <dlfcn.h>

#include "kit/base/LeakCheck.h"
#include "kit/base/Log.h"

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

MakeWebEngine loadModule() {
    // Kept loaded for the rest of the run: GTK and the engine cannot be unloaded.
    void* module = dlopen(QB_WEB_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        log(std::string("WebView: no browser engine: ") + (reason ? reason : QB_WEB_ENGINE_MODULE));
        return nullptr;
    }
    auto make = reinterpret_cast<MakeWebEngine>(dlsym(module, kMakeWebEngineSymbol));
    if (!make) log(std::string("WebView: ") + QB_WEB_ENGINE_MODULE + " lacks " + kMakeWebEngineSymbol);
    return make;
}

}  // namespace

std::unique_ptr<WebEngine> WebEngineModule::make(WebView& view) {
    static const MakeWebEngine kMake = loadModule();
    return std::unique_ptr<WebEngine>(kMake ? kMake(view) : nullptr);
}

}  // namespace kit
