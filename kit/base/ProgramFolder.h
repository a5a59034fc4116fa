#pragma once

#include <filesystem>

namespace kit {

// Where a program finds the files it ships with (its package, data and modules): from where its own
// executable lies, so that it runs the same from any working folder. A program lies one folder below
// the root of its tree, <root>/bin/<program> when installed, <build>/<folder>/<program> in a build
// tree, and each names its files relative to that root ("share/<name>/...", "lib/<name>/...").
class ProgramFolder {
public:
    // The folder of the running executable, or empty when it cannot be told.
    static std::filesystem::path executableFolder();
    // `relative` in the tree of the running program; empty when the executable cannot be told.
    static std::filesystem::path path(const std::filesystem::path& relative);
    // `relative` in the tree of a program that lies in `folder`; empty when `folder` is.
    static std::filesystem::path path(const std::filesystem::path& folder,
                                      const std::filesystem::path& relative);
};

}  // namespace kit
