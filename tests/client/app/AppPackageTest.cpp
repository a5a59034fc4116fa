/*
 * Checks that the installed layout beside the test executable holds the package's resources,
 * generated city database, artwork and web engine module. It also checks that
 * AppPackage::configure() points kit::Bundle and the city database at that layout and fills the
 * default installed apps. The fixture saves the bundle's root paths before each test and restores
 * them after, since a test moves the root.
 */
#include "client/app/AppPackage.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "client/toolbox/CityDBManger.h"
#include "kit/base/Bundle.h"
#include "kit/services/InstalledApps.h"
#include "kit/ui/WebEngineModule.h"

namespace qb {

namespace {

class AppPackageTest : public testing::Test {
protected:
    void SetUp() override { roots = kit::Bundle::main().rootPaths(); }
    // The first saved path becomes the root again and each saved path is then added back, so later
    // tests see the same roots.
    void TearDown() override {
        auto& bundle = kit::Bundle::main();
        if (!roots.empty()) bundle.setRootPath(roots.front());
        for (const auto& root : roots) bundle.addRootPath(root);
    }
    std::vector<std::filesystem::path> roots;
};

// The test's own executable lies in the build tree, which has the installed layout.
TEST_F(AppPackageTest, TheProgramsTreeHoldsThePackageAndWhatTheBuildMade) {
    EXPECT_TRUE(std::filesystem::is_regular_file(AppPackage::sharedFolder("resources") / "Info.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(AppPackage::sharedFolder("generated") / "city.sql"));
    EXPECT_FALSE(std::filesystem::is_empty(AppPackage::sharedFolder("artwork")));
    EXPECT_TRUE(std::filesystem::is_regular_file(AppPackage::moduleFolder() / kit::kWebEngineModuleFile));
}

TEST_F(AppPackageTest, StartUpTellsTheKitWhereThePackageLiesAndWhichAppsArePresent) {
    // The root is moved away and the default apps emptied, so whatever is found afterwards can
    // only come from configure().
    kit::Bundle::main().setRootPath("/nowhere");
    kit::InstalledApps::shared().setDefaultApps({});
    EXPECT_FALSE(kit::InstalledApps::shared().isInstalled("weixin"));

    AppPackage::configure();
    auto& bundle = kit::Bundle::main();
    EXPECT_EQ(bundle.infoString("CFBundleDisplayName"), "Quimbrel");
    EXPECT_EQ(std::filesystem::path(bundle.pathForResource("city", "sql")),
              AppPackage::sharedFolder("generated") / "city.sql");
    EXPECT_EQ(CityDBManger::databasePath(), AppPackage::sharedFolder("generated") / "city.sql");
    EXPECT_FALSE(bundle.pathForResource("wifi(1)@2x.png").empty()) << "a picture the build drew";
    auto& apps = kit::InstalledApps::shared();
    for (const char* handedOffTo : {"baidumap", "iosamap", "weixin", "mqq", "alipay", "tel", "https"})
        EXPECT_TRUE(apps.isInstalled(handedOffTo)) << handedOffTo;
    apps.uninstall("weixin");
    apps.reset();
    // A reset goes back to the defaults configure() set, undoing the uninstall.
    EXPECT_TRUE(apps.isInstalled("weixin")) << "a reset goes back to the app's phone";
}

}  // namespace

}  // namespace qb
