#include "kit/base/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "kit/base/AppHome.h"
#include "kit/base/Log.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& json, const std::string& name = "settings.json") {
        auto path = folder.path() / name;
        std::ofstream(path) << json;
        return path;
    }
    TempFolder folder;
};

TEST_F(SettingsTest, TheSampleFileLoadsWithEveryNamedValue) {
    const char* source = std::getenv("QB_SOURCE_DIR");
    std::filesystem::path sample =
        std::filesystem::path(source ? source : ".") / "client/resources/settings.sample.json";
    kit::LogCapture capture;
    ASSERT_TRUE(kit::Settings::load(sample));
    auto& settings = kit::Settings::current();
    // The server's address as the demo server prints it: the app adds the API's path itself.
    EXPECT_EQ(settings.serverBase(), "http://127.0.0.1:8080");
    EXPECT_FALSE(settings.siteHost().empty());
    EXPECT_EQ(settings.signSalt().size(), 20u);
    EXPECT_EQ(settings.deviceSerialFallback(), "sbnajxrefgixuxixsxngxljp");
    for (const char* service : {"map", "push", "chat", "share", "wechat", "qq"})
        EXPECT_FALSE(settings.vendorKey(service).empty()) << service;
    EXPECT_EQ(settings.paymentKeyFile(), sample.parent_path() / "payment_key.pem");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsTest, ValuesOfTheWrongKindReadAsEmpty) {
    auto path = write(R"({"server_base": 5, "vendor_keys": ["map"], "sign_salt": "TOO-SHORT",
                          "payment_key_file": "/keys/pay.pem", "extra": {"a": 1}})");
    kit::LogCapture capture;
    EXPECT_TRUE(kit::Settings::load(path));
    auto& settings = kit::Settings::current();
    EXPECT_EQ(settings.serverBase(), "");
    EXPECT_EQ(settings.vendorKey("map"), "");
    EXPECT_EQ(settings.paymentKeyFile(), "/keys/pay.pem");
    EXPECT_EQ(settings.get("extra")["a"], 1);
    EXPECT_TRUE(settings.get("missing").is_null());
    EXPECT_TRUE(capture.contains("sign_salt"));
}

TEST_F(SettingsTest, MissingOrDamagedFilesLeaveEmptySettings) {
    const auto good = write(R"({"site_host": "h"})", "good.json");
    for (const auto& path : {folder.path() / "missing.json", write("{\"server_base\": ", "cut.json"),
                             write("[]", "list.json")}) {
        ASSERT_TRUE(kit::Settings::load(good));
        kit::LogCapture capture;
        EXPECT_FALSE(kit::Settings::load(path)) << path;
        EXPECT_EQ(kit::Settings::current().siteHost(), "") << path;
        EXPECT_EQ(kit::Settings::current().path(), "");
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(SettingsTest, DefaultLocationIsInThePreferencesOfTheAppHome) {
    kit::AppHome::setRoot(folder.path());
    EXPECT_EQ(kit::Settings::defaultPath(), folder.path() / "Library/Preferences/settings.json");
    kit::AppHome::setRoot({});
}

}  // namespace
