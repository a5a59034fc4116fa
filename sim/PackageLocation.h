#pragma once

#include <filesystem>

namespace sim {

// Where the host finds the app's package (its pictures and Info.json): from where its own
// executable lies, so that it runs the same from any working folder.
class PackageLocation {
public:
    // The folder of the running executable, or empty when it cannot be told.
    static std::filesystem::path executableFolder();
    // The package for an executable in `folder`: an installed layout (<prefix>/bin beside
    // <prefix>/share/quimbrel/resources), else client/resources of the source tree a build folder
    // lies in. Empty when there is neither.
    static std::filesystem::path resourcesFor(const std::filesystem::path& folder);
};

}  // namespace sim
