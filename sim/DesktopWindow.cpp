#include "sim/DesktopWindow.h"

#include <dlfcn.h>
#include <filesystem>

#include "client/app/AppPackage.h"

namespace sim {

namespace {

// The library lies with the program's other modules.
std::filesystem::path libraryPath() {
    return qb::AppPackage::moduleFolder() / kDesktopWindowLibrary;
}

}  // namespace

kit::Result<std::unique_ptr<DesktopWindow>> DesktopWindow::open(const std::string& title, kit::Size points,
                                                                std::optional<double> scale) {
    // Kept loaded for the rest of the run: the window's code lives in it.
    static void* library = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        return kit::Error(reason ? reason : "cannot load " + libraryPath().string());
    }
    auto opener = reinterpret_cast<DesktopWindowOpener>(dlsym(library, kDesktopWindowOpenerSymbol));
    if (!opener) return kit::Error(libraryPath().string() + " lacks " + kDesktopWindowOpenerSymbol);
    return opener()(title, points, scale);
}

}  // namespace sim
