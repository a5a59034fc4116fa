#include "kit/base/Device.h"

#include <regex>

#include <gtest/gtest.h>

namespace {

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

}  // namespace
