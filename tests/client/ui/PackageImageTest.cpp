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
        {"ss.jpg", {150, 150}},         {"address_edit", {16, 16}},      {"address_delete", {16, 16}},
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

}  // namespace

}  // namespace qb
