#include <filesystem>

#include "client/app/AppPackage.h"
#include "kit/base/Bundle.h"
#include "kit/gfx/Image.h"
#include "tests/client/ClientTest.h"

namespace qb {

namespace {

using ArtworkTest = ClientTest;

// The pictures drawn at build time sit in the build folder, the package's second root.
TEST_F(ArtworkTest, GeneratedPicturesComeFromTheBuildFolder) {
    for (const char* name : {"wifi(1)@2x.png", "back@2x.png", "首页-pre@2x.png", "1.jpg"}) {
        auto path = kit::Bundle::main().pathForResource(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_EQ(std::filesystem::path(path).parent_path(), AppPackage::sharedFolder("artwork")) << name;
    }
}

// The no-network picture's three arcs are the short way over the dot: none reaches its sides.
TEST_F(ArtworkTest, NoNetworkArcsAreTheShortWayOverTheTop) {
    auto image = kit::Image::fromFile(kit::Bundle::main().pathForResource("wifi(1)@2x.png"));
    ASSERT_TRUE(image);
    const double scale = image->scale();
    const kit::Point centre{375 / 2.0, 667 / 2.0 - 40 + 30};  // the arcs' centre, in points
    auto alphaAt = [&](double dx, double dy) {
        return image->pixel(int((centre.x + dx) * scale), int((centre.y + dy) * scale)) & 0xff;
    };
    for (double radius : {18.0, 36.0, 54.0}) {
        EXPECT_GT(alphaAt(0, -radius), 0u) << radius << " above";
        EXPECT_EQ(alphaAt(radius, 0), 0u) << radius << " right";
        EXPECT_EQ(alphaAt(-radius, 0), 0u) << radius << " left";
    }
}

}  // namespace

}  // namespace qb
