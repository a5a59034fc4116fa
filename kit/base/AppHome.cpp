#include "kit/base/AppHome.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

#include "kit/base/Bundle.h"
#include "kit/base/Log.h"

namespace kit {

namespace {

std::mutex rootMutex;
std::filesystem::path currentRoot;

// A folder named after the package identifier under the user's data folder (a temporary one when
// there is no home).
std::filesystem::path defaultRoot() {
    const auto name = Bundle::main().bundleIdentifier();
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / name;
    std::error_code error;
    return std::filesystem::temp_directory_path(error) / name;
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

// Creates `dir` inside `home`: the folders above the home as usual, the home and the folders in it
// for the owner alone (0700), since they hold the session token and keys.
std::error_code createPrivately(const std::filesystem::path& home, const std::filesystem::path& dir) {
    std::error_code error;
    if (home.has_parent_path()) std::filesystem::create_directories(home.parent_path(), error);
    if (error) return error;
    auto level = home;
    auto makeLevel = [&] {
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) error = {errno, std::generic_category()};
    };
    makeLevel();
    for (const auto& part : dir.lexically_relative(home)) {
        if (error || part == ".") break;
        level /= part;
        makeLevel();
    }
    return error;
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
    const auto home = root();
    auto dir = folder == Folder::Root ? home : home / relativePath(folder);
    if (auto error = createPrivately(home, dir))
        log("AppHome: cannot create " + dir.string() + ": " + error.message());
    return name.empty() ? dir : dir / name;
}

}  // namespace kit
