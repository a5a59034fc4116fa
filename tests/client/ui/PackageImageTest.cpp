#include "client/ui/PackageImage.h"

#include <gtest/gtest.h>

#include "tests/client/ClientTest.h"

namespace qb {

namespace {

using PackageImageTest = ClientTest;

bool anyOpaque(const kit::Image& image) {
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            if ((image.pixel(x, y) & 0xff) > 0x80) return true;
    return false;
}

// The address pages' pictures have no file in the package: each is drawn at the size its page shows it.
TEST_F(PackageImageTest, AddressPicturesAreDrawnAtTheirShownSize) {
    const struct {
        const char* name;
        kit::Size size;
    } cases[] = {
        {"ss.jpg", {150, 150}},         {"address_edit", {16, 16}},       {"address_delete", {16, 16}},
        {"location_map_big", {26, 36}}, {"location_map_small", {12, 16}}, {"88", {13, 15}},
        {"me_arrow", {24, 24}},         {"location_blue", {18, 18}},
    };
    for (const auto& c : cases) {
        kit::Image image = packageImage(c.name);
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_TRUE(anyOpaque(image)) << c.name;
    }
}

// A pin is round at the top and comes to a point at the bottom middle, so it marks a spot.
TEST_F(PackageImageTest, PinPointsDownAtItsBottomMiddle) {
    for (const char* name : {"location_map_big", "location_map_small", "88"}) {
        kit::Image image = packageImage(name);
        const int w = image.pixelWidth(), h = image.pixelHeight();
        auto alphaAt = [&](int x, int y) { return image.pixel(x, y) & 0xff; };
        EXPECT_GT(alphaAt(w / 2, 2), 0x80u) << name << ": head top";
        EXPECT_GT(alphaAt(w / 2, h - 3), 0x40u) << name << ": tip";
        EXPECT_EQ(alphaAt(1, h - 2), 0u) << name << ": bottom left corner";
        EXPECT_EQ(alphaAt(w - 2, h - 2), 0u) << name << ": bottom right corner";
    }
}

// Every picture the home tab and the shop pages ask for by name is there, at the size they lay it out for.
TEST_F(PackageImageTest, HomeAndShopPicturesAreThere) {
    const struct {
        std::string name;
        kit::Size size;
    } cases[] = {
        {"1", {60, 60}},
        {"10", {60, 60}},
        {"sys", {22, 22}},
        {"xi", {22, 22}},
        {"syddqr", {26, 26}},
        {"领取红包", {24, 24}},
        {"游戏抽奖", {24, 24}},
        {"00图标集合_16", {20, 20}},
        {"00图标集合_31", {20, 20}},
        {"GBAN", {30, 50}},
        {"vip", {34, 34}},
        {"score-pre", {15, 15}},
        {"score-ko", {15, 15}},
        {"score-nor", {15, 15}},
        {"ggtb", {20, 20}},
        {"sygb", {20, 20}},
        {"8_02.jpg", {375, 175}},
        {"me_arrow", {24, 24}},
        {"dwtb", {20, 20}},
        {"cart", {44, 44}},
        {"导航", {40, 40}},
        {"立即收藏", {60, 20}},
        {"默认图片", {60, 60}},
        {"addGood", {30, 30}},
        {"JIA", {30, 30}},
        {"spjb", {30, 25}},
        {"店铺name", {15, 15}},
    };
    for (const auto& c : cases) {
        kit::Image image = packageImage(c.name);
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_TRUE(anyOpaque(image)) << c.name;
    }
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(packageImage(std::to_string(i)).size(), (kit::Size{60, 60})) << i;
}

// The refresh frames "1".."4" and the guide pages "1.jpg".."4.jpg" share their numbers, not their pictures.
TEST_F(PackageImageTest, RefreshFramesAreNotTheGuidePages) {
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(packageImage(std::to_string(i)).size(), (kit::Size{60, 60})) << i;
        EXPECT_GE(packageImage(std::to_string(i) + ".jpg").size().height, 667) << i;  // a whole screen
    }
}

// Star "score-ko" is half a star: gold on the left, grey on the right.
TEST_F(PackageImageTest, HalfStarIsGoldOnTheLeftOnly) {
    kit::Image half = packageImage("score-ko");
    const int y = half.pixelHeight() / 2;
    auto red = [&](int x) { return half.pixel(x, y) >> 24; };
    EXPECT_GT(red(half.pixelWidth() * 35 / 100), 0xf0u);
    EXPECT_LT(red(half.pixelWidth() * 65 / 100), 0xe0u);
}

}  // namespace

}  // namespace qb
