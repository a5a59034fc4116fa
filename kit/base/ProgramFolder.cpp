/*
 * Finds the running executable through the /proc/self/exe link and resolves shipped files from the
 * folder above it.
 */
#include "kit/base/ProgramFolder.h"

namespace kit {

std::filesystem::path ProgramFolder::executableFolder() {
    std::error_code failed;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path ProgramFolder::path(const std::filesystem::path& relative) {
    return path(executableFolder(), relative);
}

std::filesystem::path ProgramFolder::path(const std::filesystem::path& folder,
                                          const std::filesystem::path& relative) {
    if (folder.empty()) return {};
    // For folder "/opt/app/bin" and "share/x", this gives "/opt/app/share/x".
    return folder.parent_path() / relative;
}

}  // namespace kit
