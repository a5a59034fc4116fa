/*
 * Tests AppSettings reading values from a JSON file loaded by kit::Settings::load. The shipped
 * sample file must load, give every named value and log nothing. Values of the wrong kind read as
 * empty. sign_salt is warned about only when it is given and is wrong.
 */
#include "client/data/AppSettings.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "client/app/AppPackage.h"
#include "kit/base/Log.h"
#include "tests/support/TempFolder.h"

namespace qb {

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // Overwrites the same settings.json each time, so each load reads only the case just written.
    std::filesystem::path write(const std::string& json) {
        auto path = folder / "settings.json";
        std::ofstream(path) << json;
        return path;
    }
    qbtest::TempFolder folder{"app-settings-test"};
};

TEST_F(AppSettingsTest, TheSampleFileLoadsWithEveryNamedValue) {
    std::filesystem::path sample = qb::AppPackage::sharedFolder("resources") / "settings.sample.json";
    // The capture starts before load(), so any log line from loading the sample also fails the
    // last check.
    kit::LogCapture capture;
    ASSERT_TRUE(kit::Settings::load(sample));
    AppSettings settings;
    // The server's address as the demo server prints it: the app adds the API's path itself.
    EXPECT_EQ(settings.serverBase(), "http://127.0.0.1:8080");
    EXPECT_FALSE(settings.siteHost().empty());
    EXPECT_EQ(settings.signSalt().size(), 20u);
    for (const char* service : {"map", "push", "chat", "share", "wechat", "qq"})
        EXPECT_FALSE(settings.vendorKey(service).empty()) << service;
    // The key file is expected in the sample's own folder.
    EXPECT_EQ(settings.paymentKeyFile(), sample.parent_path() / "payment_key.pem");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(AppSettingsTest, ValuesOfTheWrongKindReadAsEmpty) {
    ASSERT_TRUE(
        kit::Settings::load(write(R"({"server_base": 5, "vendor_keys": ["map"], "sign_salt": "TOO-SHORT",
                                              "payment_key_file": "/keys/pay.pem"})")));
    // The capture starts after load(), so only warnings from AppSettings' reads are checked.
    kit::LogCapture capture;
    AppSettings settings;
    EXPECT_EQ(settings.serverBase(), "");
    EXPECT_EQ(settings.vendorKey("map"), "");
    EXPECT_EQ(settings.paymentKeyFile(), "/keys/pay.pem");
    // A salt of the wrong length is still returned as written; only a warning marks it.
    EXPECT_EQ(settings.signSalt(), "TOO-SHORT");
    EXPECT_TRUE(capture.contains("sign_salt"));
}

TEST_F(AppSettingsTest, OnlyGivenSaltsAreChecked) {
    const std::pair<const char*, bool> cases[] = {
        {R"({})", false}, {R"({"sign_salt": "abcdefghij0123456789"})", false}, {R"({"sign_salt": 7})", true}};
    for (auto [json, warned] : cases) {
        ASSERT_TRUE(kit::Settings::load(write(json)));
        kit::LogCapture capture;
        // Each case builds a fresh AppSettings with its own capture, so a warning cannot carry
        // over to the next case.
        AppSettings().signSalt();
        EXPECT_EQ(capture.contains("sign_salt"), warned) << json;
    }
}

}  // namespace

}  // namespace qb
