#include "kit/base/Bundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "TempFolder.h"
#include "kit/base/Device.h"
#include "kit/base/Md5.h"

namespace {

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override { original = bundle.rootPath(); }
    void TearDown() override { bundle.setRootPath(original); }
    void write(const std::filesystem::path& relative, const std::string& bytes) {
        auto path = folder.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << bytes;
    }
    kit::Bundle& bundle = kit::Bundle::main();
    std::filesystem::path original;
    TempFolder folder;
};

TEST_F(BundleTest, TheAppPackageNamesItsVersion) {
    EXPECT_EQ(bundle.infoString("CFBundleShortVersionString"), "1.0");
    EXPECT_EQ(bundle.infoString("CFBundleDisplayName"), "Quimbrel");
    EXPECT_FALSE(bundle.infoString("CFBundleIdentifier").empty());
}

TEST_F(BundleTest, ResourcesAreFoundInTheRootAndItsFolders) {
    write("city_id.geojson", "[]");
    write("images/1.jpg", "jpg");
    write("images/city_id.geojson/inner", "a folder with a resource's name");
    bundle.setRootPath(folder.path());
    EXPECT_EQ(bundle.pathForResource("city_id", "geojson"), (folder.path() / "city_id.geojson").string());
    EXPECT_EQ(bundle.pathForResource("1", "jpg"), (folder.path() / "images/1.jpg").string());
    EXPECT_EQ(bundle.pathForResource("1.jpg"), (folder.path() / "images/1.jpg").string());
    EXPECT_EQ(bundle.pathForResource("5", "jpg"), "");
    EXPECT_EQ(bundle.pathForResource("images"), "");
    EXPECT_EQ(bundle.pathForResource(""), "");
}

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

TEST(DeviceTest, DefaultsAreAPhoneAndEveryValueIsSettable) {
    auto& device = kit::Device::current();
    device.reset();
    EXPECT_EQ(device.modelIdentifier(), "iPhone8,1");
    EXPECT_EQ(device.systemName(), "iOS");
    EXPECT_EQ(device.systemMajorVersion(), 9);
    EXPECT_EQ(device.screenSize(), (kit::Device::Dimensions{375, 667}));
    EXPECT_EQ(device.currentModeSize(), (kit::Device::Dimensions{750, 1334}));
    const auto vendor = device.identifierForVendor();
    EXPECT_TRUE(std::regex_match(
        vendor, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << vendor;
    EXPECT_EQ(device.identifierForVendor(), vendor);  // kept for the whole run

    device.setIdentifierForVendor("");  // a device that reports none
    EXPECT_EQ(device.identifierForVendor(), "");
    device.setScreenSize({320, 480});
    EXPECT_EQ(device.currentModeSize(), (kit::Device::Dimensions{640, 960}));
    device.setCurrentModeSize(kit::Device::Dimensions{1242, 2208});
    EXPECT_EQ(device.currentModeSize(), (kit::Device::Dimensions{1242, 2208}));
    device.setSystemVersion("10.0.2");
    EXPECT_EQ(device.systemMajorVersion(), 10);
    device.reset();
    EXPECT_NE(device.identifierForVendor(), "");
}

TEST(Md5Test, KnownDigests) {
    EXPECT_EQ(kit::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(kit::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(kit::md5Hex("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
    EXPECT_EQ(kit::md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
