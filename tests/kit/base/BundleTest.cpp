/*
 * Checks how the shared main bundle finds resources and reads Info.json across one or more root
 * folders written into a temporary folder. The fixture saves the bundle's roots before each test
 * and restores them afterwards, because the bundle is shared by the whole program.
 */
#include "kit/base/Bundle.h"

#include <fstream>

#include <gtest/gtest.h>

#include "kit/base/ProgramFolder.h"
#include "tests/support/TempFolder.h"

namespace {

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override { original = bundle.rootPaths(); }
    // setRootPath replaces all roots with the first saved one, then each saved root is added.
    // Adding the first again does nothing, since addRootPath skips a root already present.
    void TearDown() override {
        if (!original.empty()) bundle.setRootPath(original.front());
        for (const auto& root : original) bundle.addRootPath(root);
    }
    // Creates any missing parent folders, then writes the bytes to the path under the temporary
    // folder.
    void write(const std::filesystem::path& relative, const std::string& bytes) {
        auto path = folder.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << bytes;
    }
    kit::Bundle& bundle = kit::Bundle::main();
    std::vector<std::filesystem::path> original;
    qbtest::TempFolder folder;
};

// Reads the app's installed resources folder, found through ProgramFolder, and its Info values.
TEST_F(BundleTest, TheAppPackageNamesItsVersion) {
    bundle.setRootPath(
        kit::ProgramFolder::path("share/quimbrel/resources"));  // where the app's programs find it
    EXPECT_EQ(bundle.infoString("CFBundleShortVersionString"), "1.0");
    EXPECT_EQ(bundle.infoString("CFBundleDisplayName"), "Quimbrel");
    EXPECT_FALSE(bundle.infoString("CFBundleIdentifier").empty());
}

// A resource is found in the root or in any folder below it, by name and type or by full file
// name. A folder carrying a resource's name is not a match. Of two 2.jpg files, the one under
// pictures/a is returned though pictures/b was written first. An unknown name, a folder name or an
// empty name gives "".
TEST_F(BundleTest, ResourcesAreFoundInTheRootAndItsFolders) {
    write("city_id.geojson", "[]");
    write("images/1.jpg", "jpg");
    write("images/city_id.geojson/inner", "a folder with a resource's name");
    write("pictures/b/2.jpg", "later");
    write("pictures/a/2.jpg", "first");
    bundle.setRootPath(folder.path());
    EXPECT_EQ(bundle.pathForResource("city_id", "geojson"), (folder.path() / "city_id.geojson").string());
    EXPECT_EQ(bundle.pathForResource("1", "jpg"), (folder.path() / "images/1.jpg").string());
    EXPECT_EQ(bundle.pathForResource("1.jpg"), (folder.path() / "images/1.jpg").string());
    EXPECT_EQ(bundle.pathForResource("2.jpg"), (folder.path() / "pictures/a/2.jpg").string());
    EXPECT_EQ(bundle.pathForResource("5", "jpg"), "");
    EXPECT_EQ(bundle.pathForResource("images"), "");
    EXPECT_EQ(bundle.pathForResource(""), "");
}

TEST_F(BundleTest, RootsAreLookedUpInOrderAndOnlyTheFirstHoldsTheInfo) {
    write("main/Info.json", R"({"CFBundleVersion": "3"})");
    write("main/pictures/back@2x.png", "source");
    write("built/back@2x.png", "generated");
    write("built/wifi(1)@2x.png", "generated");
    write("built/Info.json", R"({"CFBundleVersion": "9"})");
    bundle.setRootPath(folder.path() / "main");
    bundle.addRootPath(folder.path() / "built");
    bundle.addRootPath(folder.path() / "built");
    EXPECT_EQ(bundle.rootPaths(), (std::vector{folder.path() / "main", folder.path() / "built"}));
    EXPECT_EQ(bundle.pathForResource("back@2x.png"), (folder.path() / "main/pictures/back@2x.png").string());
    EXPECT_EQ(bundle.pathForResource("wifi(1)@2x", "png"), (folder.path() / "built/wifi(1)@2x.png").string());
    EXPECT_EQ(bundle.infoString("CFBundleVersion"), "3");
    bundle.setRootPath(folder.path() / "main");
    EXPECT_EQ(bundle.pathForResource("wifi(1)@2x.png"), "");
}

// With no Info.json the value is null, and a truncated file reads as empty. A number is returned
// by infoValue but gives "" from infoString, which returns only strings.
TEST_F(BundleTest, AMissingOrDamagedInfoFileHasNoValues) {
    bundle.setRootPath(folder.path() / "missing");
    EXPECT_TRUE(bundle.infoValue("CFBundleVersion").is_null());
    write("Info.json", "{\"CFBundleVersion\": ");
    bundle.setRootPath(folder.path());
    EXPECT_EQ(bundle.infoString("CFBundleVersion"), "");
    write("Info.json", R"({"CFBundleVersion": 12})");
    bundle.setRootPath(folder.path());
    EXPECT_EQ(bundle.infoValue("CFBundleVersion"), 12);
    EXPECT_EQ(bundle.infoString("CFBundleVersion"), "");
}

}  // namespace
