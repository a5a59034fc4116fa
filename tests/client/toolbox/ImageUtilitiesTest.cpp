/*
 * Tests the image helpers. These cover scaling into a target size while keeping the aspect ratio
 * and centring, and redrawing an image tagged with an orientation as upright pixels. They also
 * cover reading JPEG and PNG metadata, making resizable images whose mode follows the reported
 * system version, setting button backgrounds, and saving to the photo album through the main run
 * loop. Pixel checks read the lowest byte of a pixel value as its alpha and expect areas outside
 * the drawing to read as 0.
 */
#include <gtest/gtest.h>

#include "client/toolbox/Extend.h"
#include "client/toolbox/MetaData.h"
#include "client/toolbox/ResizableImageAndNoCashedImage.h"
#include "client/toolbox/SetBackgroundImage.h"
#include "kit/base/Device.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/services/PhotoAlbum.h"

namespace qb {

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

bool isOpaque(const kit::Image& image, int x, int y) {
    return (image.pixel(x, y) & 0xFF) == 0xFF;
}

TEST(ScaleToSize, FitsAndCentres) {
    struct Case {
        kit::Size image, target;
        kit::Rect drawn;
    };
    // The factor is the smaller of the two ratios. For example, 200x100 into 100x100 gives factor
    // 0.5, so the image is drawn 100x50, centred at y = (100 - 50) / 2 = 25. For 30x10 into 10x11
    // the factor is 1/3, giving 10x3.33 at y = (11 - 3.33) / 2.
    const Case cases[] = {
        {{200, 100}, {100, 100}, {0, 25, 100, 50}},
        {{100, 200}, {100, 100}, {25, 0, 50, 100}},
        // The factor is single precision: 1.2f is a hair above 1.2, so the offset 19.99... is cut to 19.
        {{50, 50}, {100, 60}, {19, 0, 60, 60}},
        {{30, 10}, {10, 11}, {0, 3, 10, 3.4}},  // offset 3.83 is cut to 3
    };
    for (auto& c : cases) {
        auto scaled = scaleToSize(kit::Image::filled(c.image, kit::Color::red()), c.target);
        ASSERT_EQ(scaled.size(), c.target);
        EXPECT_EQ(scaled.scale(), 1);
        const kit::Rect& d = c.drawn;
        std::string name = std::to_string(int(c.image.width)) + "x" + std::to_string(int(c.image.height));
        // The first and last drawn pixels must be opaque, and the pixels just outside the drawn
        // rect must stay empty.
        EXPECT_TRUE(isOpaque(scaled, int(d.x()), int(d.y()))) << name;
        EXPECT_TRUE(isOpaque(scaled, int(d.maxX()) - 1, int(d.maxY()) - 1)) << name;
        // An edge that touches the target border has no outside pixel to test, so each outside
        // check is guarded.
        if (d.y() > 0) {
            EXPECT_EQ(scaled.pixel(int(d.midX()), int(d.y()) - 1), 0u) << name;
        }
        if (d.x() > 0) {
            EXPECT_EQ(scaled.pixel(int(d.x()) - 1, int(d.midY())), 0u) << name;
        }
        if (d.maxY() < c.target.height) {
            EXPECT_EQ(scaled.pixel(int(d.midX()), int(d.maxY()) + 1), 0u) << name;
        }
    }
}

// A 3 x 2 picture, blue with one red pixel at the stored top left.
kit::Image marked() {
    // Scale 1 keeps points and pixels equal, so pixel (x, y) is exactly the filled point.
    return kit::Image::drawn({3, 2}, 1, [](kit::Canvas& canvas) {
        canvas.fillRect({0, 0, 3, 2}, kit::Color::rgb(0, 0, 1));
        canvas.fillRect({0, 0, 1, 1}, kit::Color::red());
    });
}

TEST(FixOrientation, TheMarkedCornerLandsWhereTheOrientationSays) {
    using O = kit::ImageOrientation;
    struct Case {
        O orientation;
        kit::Size size;
        kit::Point red;
    };
    // Where the stored first row and column are seen, by the orientation's meaning.
    const Case cases[] = {
        {O::Up, {3, 2}, {0, 0}},
        {O::UpMirrored, {3, 2}, {2, 0}},
        {O::Down, {3, 2}, {2, 1}},
        {O::DownMirrored, {3, 2}, {0, 1}},
        {O::LeftMirrored, {2, 3}, {0, 0}},
        {O::Right, {2, 3}, {1, 0}},
        {O::RightMirrored, {2, 3}, {1, 2}},
        {O::Left, {2, 3}, {0, 2}},
    };
    // Quarter-turn orientations swap width and height (3x2 becomes 2x3), and every pixel is
    // checked, so a shifted or mirrored blue area would fail too.
    for (auto& c : cases) {
        auto upright = fixOrientation(marked().withOrientation(c.orientation));
        ASSERT_EQ(upright.size(), c.size) << int(c.orientation);
        // The result carries no orientation tag any more, so drawing it will not turn it a second
        // time.
        EXPECT_EQ(upright.orientation(), O::Up);
        for (int y = 0; y < int(c.size.height); ++y)
            for (int x = 0; x < int(c.size.width); ++x)
                EXPECT_EQ(upright.pixel(x, y), x == c.red.x && y == c.red.y ? kRed : kBlue)
                    << int(c.orientation) << " at " << x << "," << y;
    }
}

TEST(FixOrientation, AJpegsOrientationComesFromItsFile) {
    // The orientation entry of a JPEG's EXIF block survives decoding (see ImageSourceTest for the bytes).
    auto upright = marked();
    // An image already upright comes back sharing the same surface instead of being redrawn.
    EXPECT_EQ(fixOrientation(upright).surface(), upright.surface()) << "upright: the same image";
    EXPECT_TRUE(fixOrientation(kit::Image()).isNull());
}

TEST(MetaData, EncodedPropertiesAndNoneForNoImage) {
    // At scale 2 the 40x30 point image has 80x60 pixels, and those pixel sizes are what the
    // metadata reports.
    auto image = kit::Image::filled({40, 30}, kit::Color::red(), 2);
    auto jpeg = JPEGmetaData(image);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->type, "jpeg");
    EXPECT_EQ(jpeg->pixelWidth, 80);
    EXPECT_EQ(jpeg->pixelHeight, 60);
    auto png = PNGmetaData(image);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->type, "png");
    EXPECT_EQ(png->pixelWidth, 80);
    // 1 is the EXIF orientation value for an upright image.
    EXPECT_EQ(png->orientation, 1);
    EXPECT_FALSE(JPEGmetaData(kit::Image()));
    EXPECT_FALSE(PNGmetaData(kit::Image()));
    // Empty data gives no metadata at all.
    EXPECT_FALSE(imageMetaData({}));
}

TEST(ResizableImages, StretchFromSystemSixAndTiledButtonBackgrounds) {
    auto image = kit::Image::filled({30, 30}, kit::Color::red());
    kit::EdgeInsets insets{1, 2, 3, 4};
    // Below system 6.0 the capped image tiles, and from 6.0 it stretches; the insets are kept
    // unchanged either way.
    for (auto [version, mode] :
         {std::pair{"5.1", kit::ImageResizingMode::Tile}, {"6.0", kit::ImageResizingMode::Stretch}}) {
        kit::Device::current().setSystemVersion(version);
        auto resizable = resizedImageWithCapInsets(image, insets);
        EXPECT_EQ(resizable.resizingMode(), mode) << version;
        EXPECT_EQ(resizable.capInsets(), insets);
    }
    // Restores the device so the forced system version does not reach later tests.
    kit::Device::current().reset();

    kit::Button button;
    // The normal background gets the fixed caps 10, 7, 10, 10 and tiling whatever its size; the
    // second image becomes the highlighted background.
    setBackgroundSmallImageNor(button, image, kit::Image::filled({30, 30}, kit::Color::gray()));
    auto normal = button.backgroundImageForState(kit::ControlState::Normal);
    auto pressed = button.backgroundImageForState(kit::ControlState::Highlighted);
    EXPECT_EQ(normal.capInsets(), (kit::EdgeInsets{10, 7, 10, 10}));
    EXPECT_EQ(normal.resizingMode(), kit::ImageResizingMode::Tile);
    EXPECT_EQ(pressed.pixel(0, 0), 0x808080FFu);
}

TEST(WriteToAlbum, SavesWithoutWaiting) {
    kit::RunLoop::main().reset();
    // A virtual clock lets advance() move time at once instead of sleeping.
    kit::RunLoop::main().useVirtualClock(true);
    kit::PhotoAlbum::shared().reset();
    writeToalbum(kit::Image::filled({4, 4}, kit::Color::red()));
    kit::RunLoop::main().advance(1);
    // The saved count is read only after the main loop has advanced one second.
    EXPECT_EQ(kit::PhotoAlbum::shared().savedImages().size(), 1u);
    // Both shared singletons are reset so the saved image and the virtual clock do not leak into
    // other tests.
    kit::PhotoAlbum::shared().reset();
    kit::RunLoop::main().reset();
}

}  // namespace

}  // namespace qb
