/*
 * Finds the app's resource folder from the executable's folder: first an installed
 * share/quimbrel/resources beside it, then client/resources in that folder and its next three
 * parents. A folder counts only when it holds Info.json.
 */
#include "sim/PackageLocation.h"

namespace sim {

namespace {

// build/<preset>/sim/quimbrel-sim and build/<preset>/tests/... lie three folders below the tree.
constexpr int kLevelsToTheTree = 4;

bool isPackage(const std::filesystem::path& folder) {
    std::error_code ignored;
    // The error code makes a missing or unreadable path count as no package instead of throwing.
    return std::filesystem::is_regular_file(folder / "Info.json", ignored);
}

}  // namespace

std::filesystem::path PackageLocation::executableFolder() {
    std::error_code failed;
    // Linux's link to the running executable; an empty path tells the caller it is unknown.
    auto executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path PackageLocation::resourcesFor(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    auto installed = folder.parent_path() / "share" / "quimbrel" / "resources";
    if (isPackage(installed)) return installed;
    auto above = folder;
    // For build/debug/sim it tries build/debug/sim, build/debug, build and the tree itself, each
    // with client/resources.
    for (int level = 0; level < kLevelsToTheTree && !above.empty(); ++level, above = above.parent_path()) {
        auto resources = above / "client" / "resources";
        if (isPackage(resources)) return resources;
        // The root is its own parent: going on would test it again.
        if (above == above.parent_path()) break;
    }
    return {};
}

}  // namespace sim
