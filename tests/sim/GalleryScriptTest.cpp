#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "client/core/AppSettings.h"
#include "server/DemoServer.h"
#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/Host.h"

namespace {

std::filesystem::path temporaryFolder() {
    std::random_device random;
    auto path = std::filesystem::temp_directory_path() / ("quimbrel-sim-test-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path;
}

// Width and height from a PNG file's header chunk.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto bigEndian = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {bigEndian(16), bigEndian(20)};
}

// The gallery on the virtual clock with the embedded server, in a folder of its own.
class GalleryHost : public testing::Test {
protected:
    void SetUp() override { start({375, 667}, 2); }
    void TearDown() override {
        driver.reset();
        host.reset();
        std::filesystem::remove_all(folder);
    }

    void start(kit::Size size, double scale) {
        driver.reset();
        host.reset();
        sim::Options options;
        options.appDelegate = "GalleryAppDelegate";
        options.virtualClock = true;
        options.home = (folder / "home").string();
        options.screenSize = size;
        options.scale = scale;
        host = std::make_unique<sim::Host>(options);
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
        driver = std::make_unique<sim::Driver>(*host);
    }

    // Runs the script; answers its exit status, with everything printed in `output`.
    int runScript(const std::string& text) {
        sim::Console console([this](const sim::Command& command) { return driver->execute(command); },
                             output);
        std::istringstream script(text);
        return console.runScript(script, "test");
    }

    std::filesystem::path folder = temporaryFolder();
    std::unique_ptr<sim::Host> host;
    std::unique_ptr<sim::Driver> driver;
    std::ostringstream output;
};

TEST_F(GalleryHost, ScriptTapsTypesTakesAShotAndReadsTheTree) {
    auto shot = folder / "screen.png";
    ASSERT_EQ(runScript("tap Type here\n"
                        "type 你好 quimbrel\n"
                        "tap Tap me\n"
                        "idle\n"
                        "shot " +
                        shot.string() + "\n"),
              0)
        << output.str();
    EXPECT_NE(output.str().find("tapped TextField \"Type here\""), std::string::npos) << output.str();
    EXPECT_NE(output.str().find("typed \"你好 quimbrel\" into TextField"), std::string::npos) << output.str();
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(pngSize(shot), (std::pair{750, 1334}));

    auto tree = driver->execute("tree");
    ASSERT_TRUE(tree.ok);
    EXPECT_NE(tree.message.find("TextField"), std::string::npos);
    EXPECT_NE(tree.message.find("\"你好 quimbrel\""), std::string::npos) << tree.message;
    EXPECT_NE(tree.message.find("\"Tapped 1 time\""), std::string::npos) << tree.message;
}

TEST_F(GalleryHost, ShotHasThePixelSizeOfTheChosenScreen) {
    start({320, 568}, 3);
    auto shot = folder / "small.png";
    ASSERT_TRUE(driver->execute("shot " + shot.string()).ok);
    EXPECT_EQ(pngSize(shot), (std::pair{960, 1704}));
}

TEST_F(GalleryHost, RowOpensAPageAndBackReturns) {
    ASSERT_EQ(runScript("tap Row 3\nidle\n"), 0) << output.str();
    EXPECT_NE(driver->execute("tree").message.find("\"This is row 3\""), std::string::npos);

    auto back = driver->execute("back");
    ASSERT_TRUE(back.ok) << back.message;
    EXPECT_NE(back.message.find("\"Row 3\" -> \"Gallery\""), std::string::npos) << back.message;
    ASSERT_TRUE(driver->execute("idle").ok);
    EXPECT_EQ(driver->execute("tree").message.find("This is row 3"), std::string::npos);
}

TEST_F(GalleryHost, AlertButtonIsPressedByTitle) {
    ASSERT_EQ(runScript("tap Show alert\nidle\n"), 0) << output.str();
    auto missing = driver->execute("alert Maybe");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("Cancel, OK"), std::string::npos) << missing.message;
    ASSERT_EQ(runScript("alert OK\nidle\n"), 0) << output.str();
    EXPECT_NE(driver->execute("tree").message.find("\"Alert: OK\""), std::string::npos);
    EXPECT_FALSE(driver->execute("alert OK").ok);
}

TEST_F(GalleryHost, WheelScrollsTheTable) {
    auto scrolled = driver->scroll({187, 400}, 0, 44 * 20);
    ASSERT_TRUE(scrolled.ok) << scrolled.message;
    auto tree = driver->execute("tree").message;
    EXPECT_EQ(tree.find("\"Row 1\""), std::string::npos);
    EXPECT_NE(tree.find("\"Row 21\""), std::string::npos) << tree;
}

TEST_F(GalleryHost, CommandsThatCannotBeDoneFailWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Nothing reads this", "nothing on screen reads"},
        {"type abc", "nothing has the keyboard focus"},
        {"back", "nothing to go back to"},
        {"alert OK", "no alert is showing"},
        {"wait soon", "wait needs seconds"},
        {"drag 1 2 3", "drag needs x1 y1 x2 y2"},
        {"foreground", "foreground already"},
        {"location 31.2,121.5", "not available yet"},
        {"push {}", "not available yet"},
        {"scan code", "not available yet"},
        {"fly", "unknown command"},
    };
    for (auto [line, reason] : cases) {
        auto result = driver->execute(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_NE(result.message.find(reason), std::string::npos) << line << ": " << result.message;
    }
}

TEST_F(GalleryHost, ScriptStopsAtTheFirstFailure) {
    EXPECT_EQ(runScript("tap Tap me\ntap Missing button\ntap Tap me\n"), 1);
    EXPECT_NE(driver->execute("tree").message.find("\"Tapped 1 time\""), std::string::npos);
    EXPECT_NE(output.str().find("test:2: stopped at: tap Missing button"), std::string::npos) << output.str();
}

TEST_F(GalleryHost, BackgroundAndForegroundAlternate) {
    EXPECT_TRUE(driver->execute("background").ok);
    EXPECT_FALSE(driver->execute("background").ok);
    EXPECT_TRUE(driver->execute("foreground").ok);
}

TEST_F(GalleryHost, AppSettingsPointAtTheEmbeddedServer) {
    ASSERT_NE(host->embeddedServer(), nullptr);
    EXPECT_EQ(qb::AppSettings().serverBase(), host->serverBase());
    EXPECT_EQ(qb::AppSettings().signSalt(), host->embeddedServer()->salt());
    EXPECT_TRUE(std::filesystem::exists(folder / "home/Library/Preferences/settings.json"));
}

TEST_F(GalleryHost, SettingsAlreadyInTheHomeAreKeptAndTheSaltIsShared) {
    host.reset();
    auto preferences = folder / "home/Library/Preferences";
    std::filesystem::create_directories(preferences);
    std::ofstream(preferences / "settings.json")
        << R"({"sign_salt": "abcdefghij0123456789", "server_base": "http://old", "vendor_keys": {"map": "mine"}})";
    start({375, 667}, 2);
    qb::AppSettings settings;
    EXPECT_EQ(settings.signSalt(), "abcdefghij0123456789");
    EXPECT_EQ(host->embeddedServer()->salt(), "abcdefghij0123456789");
    EXPECT_EQ(settings.serverBase(), host->serverBase());
    EXPECT_EQ(settings.vendorKey("map"), "mine");
}

}  // namespace
