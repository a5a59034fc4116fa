/*
 * Tests PackageLocation::resourcesFor, which takes a folder and returns the package resources
 * folder found above it. A package is a folder holding an Info.json file. From a build folder the
 * search reaches tree/client/resources, and from an installed bin folder it reaches
 * share/quimbrel/resources. The fixture builds these layouts under a temporary folder and removes
 * it after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "sim/PackageLocation.h"

namespace {

using sim::PackageLocation;

class PackageLocationTest : public testing::Test {
protected:
    // Removing the folder keeps one test's layouts from being found by the next.
    void TearDown() override { std::filesystem::remove_all(folder); }
    // A package folder (with its Info.json) at `relative`.
    std::filesystem::path package(const std::string& relative) {
        auto path = folder / relative;
        std::filesystem::create_directories(path);
        // Only the file's presence counts, so "{}" is enough to mark a package.
        std::ofstream(path / "Info.json") << "{}";
        return path;
    }
    std::filesystem::path made(const std::string& relative) {
        std::filesystem::create_directories(folder / relative);
        return folder / relative;
    }

    // The random suffix keeps separate runs from sharing one folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qb-package-" + std::to_string(std::random_device{}()));
};

TEST_F(PackageLocationTest, FindsTheTreeAboveABuildFolderOrAnInstalledLayout) {
    auto resources = package("tree/client/resources");
    // Build folders at different depths below tree both lead to the same resources.
    EXPECT_EQ(PackageLocation::resourcesFor(made("tree/build/release/sim")), resources);
    EXPECT_EQ(PackageLocation::resourcesFor(made("tree/build/test/tests")), resources);

    auto installed = package("usr/share/quimbrel/resources");
    EXPECT_EQ(PackageLocation::resourcesFor(made("usr/bin")), installed);
}

TEST_F(PackageLocationTest, NothingWhereNoPackageLies) {
    made("tree/client/resources");  // no Info.json: not a package
    // The resources folder exists but has no Info.json, so nothing is found.
    EXPECT_EQ(PackageLocation::resourcesFor(made("tree/build/release/sim")), std::filesystem::path());
    EXPECT_EQ(PackageLocation::resourcesFor(made("a/b/c/d/e/f")), std::filesystem::path());
    // An empty folder yields an empty path rather than an error.
    EXPECT_EQ(PackageLocation::resourcesFor({}), std::filesystem::path());
}

TEST_F(PackageLocationTest, TheTestsOwnExecutableLeadsToTheSourceTree) {
    // Run from the build, the test binary's own folder leads up to a real package.
    auto found = PackageLocation::resourcesFor(PackageLocation::executableFolder());
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(std::filesystem::exists(found / "Info.json"));
}

}  // namespace
