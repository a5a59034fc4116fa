#include "kit/base/AppHome.h"

#include <cstdlib>
#include <mutex>

#include "kit/base/Log.h"

namespace kit {

namespace {

std::mutex rootMutex;
std::filesystem::path currentRoot;

std::filesystem::path defaultRoot() {
    if (const char* given = std::getenv("QB_APP_HOME"); given && *given) return given;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".quimbrel";
    std::error_code error;
    return std::filesystem::temp_directory_path(error) / "quimbrel-home";
}

std::filesystem::path relativePath(AppHome::Folder folder) {
    switch (folder) {
        case AppHome::Folder::Documents:
            return "Documents";
        case AppHome::Folder::Library:
            return "Library";
        case AppHome::Folder::Caches:
            return "Library/Caches";
        case AppHome::Folder::Preferences:
            return "Library/Preferences";
        case AppHome::Folder::Tmp:
            return "tmp";
        case AppHome::Folder::Root:
            break;
    }
    return {};
}

}  // namespace

std::filesystem::path AppHome::root() {
    std::lock_guard lock(rootMutex);
    if (currentRoot.empty()) currentRoot = defaultRoot();
    return currentRoot;
}

void AppHome::setRoot(const std::filesystem::path& root) {
    std::lock_guard lock(rootMutex);
    currentRoot = root;
}

std::filesystem::path AppHome::path(Folder folder, std::string_view name) {
    auto dir = folder == Folder::Root ? root() : root() / relativePath(folder);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) log("AppHome: cannot create " + dir.string() + ": " + error.message());
    return name.empty() ? dir : dir / name;
}

}  // namespace kit
