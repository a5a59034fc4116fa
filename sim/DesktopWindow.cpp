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

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, kit::Size points,
                                                   std::optional<double> scale, std::string& error) {
    // Kept loaded for the rest of the run: the window's code lives in it.
    static void* library = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot load " + libraryPath().string();
        return nullptr;
    }
    auto open = reinterpret_cast<OpenDesktopWindow>(dlsym(library, kOpenDesktopWindowSymbol));
    if (!open) {
        error = libraryPath().string() + " lacks " + kOpenDesktopWindowSymbol;
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(open(title, points, scale, error));
}

}  // namespace sim
