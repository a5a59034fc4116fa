/*
 * Exercises the Tools helpers in a fresh environment: a temporary app home, a reset main run loop
 * on the virtual clock, a reset application and an emptied WeakDictionary. Entries such as
 * "window" and "TabBarController" in that dictionary decide whether and where panels and toasts
 * appear. The tests cover device names, folder and file sizes, cache clearing, message and spinner
 * panels, icon saving and the package version. LocationWithTest adds a reset map service and a log
 * capture for forward geocoding. A last test checks the limits and eviction of QBCache.
 */
#include "client/core/Tools.h"

#include <fstream>

#include <gtest/gtest.h>

#include "client/app/AppPackage.h"
#include "client/core/QBCache.h"
#include "client/core/WeakDictionary.h"
#include "kit/base/AppHome.h"
#include "kit/base/Device.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/MapService.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"
#include "tests/support/TempFolder.h"

namespace qb {

namespace {

class ToolsTest : public ::testing::Test {
protected:
    // The home root is set to the temporary folder, so the caches, Documents and icon paths used
    // below all resolve inside it.
    ToolsTest() {
        AppPackage::configure();  // the package, as at the app's start
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        kit::Application::shared().reset();
        WeakDictionary::removeAllObjects();
        kit::AppHome::setRoot(home.path());
    }
    // Resets the device model set by DeviceVersionTable and the dictionary entries that tests add,
    // so later tests start without them.
    ~ToolsTest() override {
        kit::Device::current().reset();
        WeakDictionary::removeAllObjects();
        kit::RunLoop::main().reset();
    }

    // Missing parent folders are created first. The file is then filled with the given number of
    // 'x' bytes; the sizes used are powers of two, so the MiB results compare exactly.
    void write(const std::filesystem::path& file, std::size_t bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << std::string(bytes, 'x');
    }

    std::vector<std::shared_ptr<kit::Hud>> huds() const { return kit::Hud::allHUDsForView(*window); }

    qbtest::TempFolder home{"tools-test"};
    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
};

// Known model identifiers map to readable names, and both simulator identifiers map to
// "Simulator". An unknown identifier, or a known one with a trailing space, comes back unchanged,
// so matching is exact.
TEST_F(ToolsTest, DeviceVersionTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone4,1", "iPhone 4S"},   {"iPhone3,2", "Verizon iPhone 4"}, {"iPad2,3", "iPad 2 (CDMA)"},
        {"i386", "Simulator"},        {"x86_64", "Simulator"},           {"iPhone7,2", "iPhone7,2"},
        {"iPhone4,1 ", "iPhone4,1 "},
    };
    for (auto& [model, name] : cases) {
        kit::Device::current().setModelIdentifier(model);
        EXPECT_EQ(Tools::deviceVersion(), name) << model;
    }
}

// One flat 1 MiB file gives 1.0. Nested files of 0.5, 0.5 and 1 MiB spread over three levels sum
// to 2.0, so subfolders are counted. A missing folder or file gives 0.
TEST_F(ToolsTest, FolderSizeInMiB) {
    auto folder = home / "sizes";
    EXPECT_EQ(Tools::folderSizeAtPath((folder / "missing").string()), 0.0f);
    write(folder / "flat" / "one", 1 << 20);
    EXPECT_EQ(Tools::folderSizeAtPath((folder / "flat").string()), 1.0f);
    write(folder / "nested" / "a", 1 << 19);
    write(folder / "nested" / "deeper" / "b", 1 << 19);
    write(folder / "nested" / "deeper" / "most" / "c", 1 << 20);
    EXPECT_EQ(Tools::folderSizeAtPath((folder / "nested").string()), 2.0f);
    EXPECT_EQ(Tools::fileSizeAtPath((folder / "flat" / "one").string()), 1u << 20);
    EXPECT_EQ(Tools::fileSizeAtPath((folder / "nothing").string()), 0u);
}

// Only the caches folder is emptied; the file under Documents survives. The report block is never
// called inside clearDisk but later on the main loop. It is still called when the caches are
// already empty.
TEST_F(ToolsTest, ClearDiskEmptiesTheCachesAndThenReportsOnTheMainLoop) {
    auto caches = kit::AppHome::caches();
    write(caches / "default" / "picture", 100);
    write(caches / "loose", 10);
    write(home / "Documents" / "kept", 10);
    int reports = 0;
    Tools::clearDisk([&] { ++reports; });
    EXPECT_EQ(reports, 0) << "the report waits for the main loop";
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return reports == 1; }));
    EXPECT_TRUE(std::filesystem::is_empty(caches));
    EXPECT_TRUE(std::filesystem::exists(home / "Documents" / "kept"));

    Tools::clearDisk([&] { ++reports; });  // an empty folder is cleared as well
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return reports == 2; }));
}

// Without a "window" entry no panel appears. With one, the hidden-message constant shows nothing,
// while the empty text and a real text each add a panel. The text panel uses the custom-view mode.
// Both panels are still there at 1.4 s and gone by 2.4 s.
TEST_F(ToolsTest, MessagePanelTexts) {
    Tools::showHUD("已保存");
    EXPECT_TRUE(huds().empty()) << "no main window, nothing shown";

    WeakDictionary::addObject(window, "window");
    Tools::showHUD(Tools::kHiddenMessage);
    EXPECT_TRUE(huds().empty());
    Tools::showHUD("");
    Tools::showHUD("已保存");
    ASSERT_EQ(huds().size(), 2u);
    EXPECT_EQ(huds()[1]->labelText(), "已保存");
    EXPECT_EQ(huds()[1]->mode(), kit::HudMode::CustomView);
    kit::RunLoop::main().advance(1.4);
    EXPECT_EQ(huds().size(), 2u);
    kit::RunLoop::main().advance(1.0);
    EXPECT_TRUE(huds().empty()) << "gone after 1.5 s";
}

// A missing title and an empty title both fall back to the same default label; a given title is
// shown as it is. Hiding a spinner detaches it from its superview within one second.
TEST_F(ToolsTest, SpinnerTexts) {
    WeakDictionary::addObject(window, "window");
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "正在加载"}, {"", "正在加载"}, {"定位中", "定位中"}};
    for (auto& [text, shown] : cases) {
        auto spinner = Tools::showProgressWithTitle(text);
        ASSERT_TRUE(spinner);
        EXPECT_EQ(spinner->labelText(), shown);
        EXPECT_EQ(spinner->mode(), kit::HudMode::Indeterminate);
        Tools::hiddenProgress(spinner);
        kit::RunLoop::main().advance(1);
        EXPECT_EQ(spinner->superview(), nullptr);
    }
}

// saveIconImage returns whether the write worked. It gives true for a 4 x 4 image, which iconImage
// then reads back at that size. It gives false for an empty image, and false when a plain file
// sits where the Documents folder belongs.
TEST_F(ToolsTest, IconImageReportsTheWrite) {
    EXPECT_TRUE(Tools::saveIconImage(kit::Image::filled({4, 4}, kit::Color::red())));
    auto icon = Tools::iconImage();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), (kit::Size{4, 4}));
    EXPECT_FALSE(Tools::saveIconImage(kit::Image())) << "nothing to write";
    std::filesystem::remove_all(home / "Documents");
    write(home / "Documents", 1);  // a file where the folder belongs
    EXPECT_FALSE(Tools::saveIconImage(kit::Image::filled({4, 4}, kit::Color::red())));
}

// The expected value is the version of the package configured in the fixture.
TEST_F(ToolsTest, ApplicationVersionIsThePackageValue) {
    EXPECT_EQ(Tools::getApplicationVersion(), "1.0");
}

// Registers a view controller as "TabBarController"; the not-found toast appears on its view. It
// also captures log lines for the error cases.
class LocationWithTest : public ToolsTest {
protected:
    LocationWithTest() {
        kit::MapService::shared().reset();
        WeakDictionary::addObject(shell, "TabBarController");
    }
    ~LocationWithTest() override { kit::MapService::shared().reset(); }

    std::vector<std::string> toasts() const { return hudTexts(*shell->view()); }

    std::shared_ptr<kit::ViewController> shell = std::make_shared<kit::ViewController>();
    std::vector<kit::Coordinate> found;
    // Appends each coordinate the geocoding block receives, so tests can check both how many
    // arrived and their values.
    std::function<void(kit::Coordinate)> record = [this](kit::Coordinate c) { found.push_back(c); };
    kit::LogCapture log;
};

// With the service started, the block gets exactly one coordinate, and only after the run loop
// advances. That coordinate equals the first result of a forward lookup on the same address, and
// no toast is shown.
TEST_F(LocationWithTest, TheFirstPlaceReachesTheBlockLater) {
    ASSERT_TRUE(kit::MapService::shared().start("key"));
    const std::string address = "北京市东城区东长安街1号";
    Tools::locationWith(address, record);
    EXPECT_TRUE(found.empty()) << "never inside the call";
    kit::RunLoop::main().advance(1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], kit::GeoCodeSearch::lookUpForward({}, address)->location);
    EXPECT_TRUE(toasts().empty());
}

// No result, a scripted network error and a service that was never started all leave the block
// uncalled. Each shows only the not-found toast, which is gone after three more seconds. The two
// error cases log a line with their code; the no-result case logs nothing.
TEST_F(LocationWithTest, NothingFoundOrAnErrorShowsTheToastOnly) {
    struct Case {
        const char* name;
        std::optional<int> scriptedError;
        bool started;
        const char* logged;
    };
    const Case cases[] = {
        {"no result", kit::MapSearchResultNotFound, true, nullptr},
        {"network error", kit::MapSearchNetworkError, true, "An error occurred = 8"},
        {"refused", std::nullopt, false, "An error occurred = -1"},
    };
    // The service is reset for each case, so a start or a scripted error from the previous case
    // cannot carry over. The log is cleared just before the call, so only the lines of this case
    // are checked.
    for (auto& c : cases) {
        kit::MapService::shared().reset();
        if (c.started) {
            ASSERT_TRUE(kit::MapService::shared().start("key"));
        }
        if (c.scriptedError) kit::MapService::shared().scriptSearchError(*c.scriptedError);
        log.clear();
        Tools::locationWith("北京市东城区东长安街1号", record);
        kit::RunLoop::main().advance(1);
        EXPECT_TRUE(found.empty()) << c.name;
        EXPECT_EQ(toasts(), std::vector<std::string>{Tools::kAddressNotFound}) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
        kit::RunLoop::main().advance(3);
        EXPECT_TRUE(toasts().empty()) << c.name << ": gone after 3 s";
    }
}

// The shared string cache holds at most 100 entries and 5 MiB of cost. Adding 101 entries evicts
// k0, the least recently used. Reading k1 makes it recent, so when two 3 MiB entries exceed the
// cost limit, big is evicted while k1 stays.
TEST(QBCache, CountLimitEvictsAndCostsStayWithinFiveMiB) {
    auto& cache = QBCache::sharedInstance<std::string>();
    cache.removeAllObjects();
    EXPECT_EQ(cache.countLimit(), 100u);
    EXPECT_EQ(cache.totalCostLimit(), 5u * 1024 * 1024);
    for (int i = 0; i < 101; ++i) cache.setObject("k" + std::to_string(i), std::to_string(i));
    EXPECT_EQ(cache.count(), 100u);
    EXPECT_FALSE(cache.objectForKey("k0").has_value()) << "the least recently used left";
    EXPECT_EQ(cache.objectForKey("k100"), "100");

    cache.objectForKey("k1");
    cache.setObject("big", std::string("list"), 3 * 1024 * 1024);
    cache.setObject("bigger", std::string("list"), 3 * 1024 * 1024);
    EXPECT_LE(cache.totalCost(), 5u * 1024 * 1024);
    EXPECT_FALSE(cache.objectForKey("big").has_value());
    EXPECT_TRUE(cache.objectForKey("k1").has_value()) << "a recent read keeps an entry";
    cache.removeAllObjects();
}

}  // namespace

}  // namespace qb
