/*
 * Tests loading a JSON settings file into the current Settings. A good file gives values as
 * stored, null for missing keys, and the loaded path. A missing, cut-off or non-object file makes
 * load() return false, clears previously loaded values, empties the path and logs exactly one
 * line. The default path lies under the AppHome root's preferences.
 */
#include "kit/base/Settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "kit/base/AppHome.h"
#include "kit/base/Log.h"
#include "tests/support/TempFolder.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Writes the text into the temporary folder under the given name and returns the path, so each
    // case loads a file of its own.
    std::filesystem::path write(const std::string& json, const std::string& name = "settings.json") {
        auto path = folder.path() / name;
        std::ofstream(path) << json;
        return path;
    }
    qbtest::TempFolder folder;
};

TEST_F(SettingsTest, ValuesAreReadAsTheFileHoldsThem) {
    auto path = write(R"({"server_base": 5, "vendor_keys": ["map"], "extra": {"a": 1}})");
    kit::LogCapture capture;
    ASSERT_TRUE(kit::Settings::load(path));
    auto& settings = kit::Settings::current();
    EXPECT_EQ(settings.get("server_base"), 5);
    EXPECT_EQ(settings.get("extra")["a"], 1);
    EXPECT_TRUE(settings.get("missing").is_null());
    EXPECT_EQ(settings.path(), path);
    settings.set("missing", "now set");
    EXPECT_EQ(settings.get("missing"), "now set");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsTest, MissingOrDamagedFilesLeaveEmptySettings) {
    const auto good = write(R"({"site_host": "h"})", "good.json");
    for (const auto& path : {folder.path() / "missing.json", write("{\"server_base\": ", "cut.json"),
                             write("[]", "list.json")}) {
        // Loading the good file first on every pass shows that a failed load clears what was
        // there, not just that nothing new arrived.
        ASSERT_TRUE(kit::Settings::load(good));
        kit::LogCapture capture;
        EXPECT_FALSE(kit::Settings::load(path)) << path;
        EXPECT_TRUE(kit::Settings::current().get("site_host").is_null()) << path;
        EXPECT_EQ(kit::Settings::current().path(), "");
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(SettingsTest, DefaultLocationIsInThePreferencesOfTheAppHome) {
    kit::AppHome::setRoot(folder.path());
    EXPECT_EQ(kit::Settings::defaultPath(), folder.path() / "Library/Preferences/settings.json");
    // setRoot with an empty path drops the override, so later tests see the default root again.
    kit::AppHome::setRoot({});
}

}  // namespace
