/*
 * Tests kit::Image decoding, encoding and transformation against the libpng, giflib and Cairo
 * libraries. writePng covers every PNG colour type and bit depth, and makeGif writes frames with
 * delays and disposal methods. Decoded PNG surfaces are compared word by word with Cairo's own PNG
 * reader. Other tests cover opacity, JPEG and GIF round trips, and cut or damaged data. They also
 * cover scale taken from file names, resizing, rotation, null images and building animations.
 */
#include "kit/gfx/Image.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <span>

#include <cairo.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include "kit/gfx/CairoCanvas.h"
#include "kit/gfx/Canvas.h"

namespace {

using kit::Color;
using kit::Image;
using Bytes = std::vector<std::uint8_t>;

// Words as pixel() returns them: red in the high byte, alpha in the low byte.
constexpr std::uint32_t kRedRgba = 0xFF0000FF, kBlueRgba = 0x0000FFFF, kWhiteRgba = 0xFFFFFFFF;

// A 4 x 2 pixel image: left half red, right half half-transparent blue.
Image sample() {
    // Drawn at scale 1, so points and pixels match.
    return Image::drawn({4, 2}, 1, [](kit::Canvas& canvas) {
        canvas.fillRect({0, 0, 2, 2}, Color::red());
        canvas.fillRect({2, 0, 2, 2}, Color::rgb(0, 0, 1, 0.5));
    });
}

// Every layout a PNG file can have, written by libpng with samples that vary over the picture.
struct PngLayout {
    const char* name;
    int colorType;
    int depth;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk: palette alphas, or one transparent colour
};

int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// Alpha samples run through the values where premultiplying rounds differently.
unsigned sampleAt(const PngLayout& layout, int x, int y, int channel) {
    // A channel is alpha only in colour types that carry alpha, and then it is the last channel.
    bool alpha = (layout.colorType & PNG_COLOR_MASK_ALPHA) && channel == channelsOf(layout.colorType) - 1;
    // Alpha cycles through six values; the other channels get a mix of position and channel so
    // that neighbouring pixels differ.
    unsigned value = alpha ? std::array{0u, 1u, 127u, 128u, 254u, 255u}[(x + 3 * y) % 6]
                           : (x * 37 + y * 91 + channel * 53) & 0xFF;
    // Palette images store an index, kept below the four palette entries.
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) return (x + y) % 4;
    // Low depths keep only the bits that fit: at 2 bits, value % 4.
    if (layout.depth < 8) return value % (1u << layout.depth);
    // Sixteen-bit samples are value * 257 + x % 7, so the low byte differs from the high byte; for
    // example, 0x80 at x = 3 becomes 0x8083.
    return layout.depth == 16 ? value * 257 + unsigned(x % 7) : value;
}

Bytes writePng(const PngLayout& layout, int width, int height) {
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng writes through this callback, which appends each chunk to `bytes`.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.depth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[] = {{200, 40, 10}, {0, 0, 255}, {255, 255, 255}, {30, 160, 90}};
    png_byte alphas[] = {255, 0, 128, 77};
    png_color_16 transparent{};
    // The transparent colour is the sample at pixel (1, 0), so the tRNS chunk makes at least that
    // pixel transparent.
    transparent.gray = transparent.red = png_uint_16(sampleAt(layout, 1, 0, 0));
    transparent.green = png_uint_16(sampleAt(layout, 1, 0, 1));
    transparent.blue = png_uint_16(sampleAt(layout, 1, 0, 2));
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 4);
    if (layout.transparency && layout.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_tRNS(png, info, alphas, 4, nullptr);
    if (layout.transparency && layout.colorType != PNG_COLOR_TYPE_PALETTE)
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    png_write_info(png, info);
    // Set after the header; with packing, rows give one sample per byte and libpng packs the
    // sub-byte depths.
    if (layout.depth < 8) png_set_packing(png);
    int channels = channelsOf(layout.colorType), sampleBytes = layout.depth == 16 ? 2 : 1;
    std::vector<Bytes> rows(std::size_t(height), Bytes(std::size_t(width * channels * sampleBytes)));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                unsigned value = sampleAt(layout, x, y, c);
                auto* at = &rows[std::size_t(y)][std::size_t((x * channels + c) * sampleBytes)];
                // Sixteen-bit samples go high byte first, as PNG stores them.
                if (sampleBytes == 2) *at++ = png_byte(value >> 8);
                *at = png_byte(value);
            }
        pointers.push_back(rows[std::size_t(y)].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Cairo's stream reader copies from the front of the remaining span and advances it, and fails
// when fewer bytes remain than it asks for.
cairo_status_t readFromBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* rest = static_cast<std::span<const std::uint8_t>*>(closure);
    if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, rest->data(), length);
    *rest = rest->subspan(length);
    return CAIRO_STATUS_SUCCESS;
}

// One pixel as Cairo's own reader stores it: premultiplied ARGB, opaque for its RGB24 surfaces.
std::uint32_t cairosWord(cairo_surface_t* surface, int x, int y) {
    std::uint32_t word;
    std::memcpy(&word,
                cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x,
                4);
    // The top byte of an RGB24 surface is unused, so it is set to 0xFF to compare as opaque.
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? word | 0xFF000000u : word;
}

// giflib's output callback appends to the vector in UserData and reports every byte as written.
int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

struct GifFrame {
    std::vector<std::string> rows;  // one letter per pixel: '.' transparent, 'r' red, 'b' blue
    int delayHundredths;
    int disposal = DISPOSE_DO_NOT;
};

// Encodes frames over a 4-colour palette with index 0 as the transparent colour.
Bytes makeGif(const std::vector<GifFrame>& frames) {
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, writeToVector, &error);
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* palette = GifMakeMapObject(4, colors);
    // The first frame's rows set the screen size; every frame is then written full size at the
    // origin.
    int width = static_cast<int>(frames[0].rows[0].size()), height = static_cast<int>(frames[0].rows.size());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, palette);
    for (auto& frame : frames) {
        // Each frame carries its disposal method, its delay, no user-input flag and transparent
        // index 0.
        GraphicsControlBlock control{frame.disposal, false, frame.delayHundredths, 0};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        for (auto& row : frame.rows) {
            std::vector<GifPixelType> line;
            // r maps to index 1, b to 2, and any other letter to the transparent index 0.
            for (char c : row) line.push_back(c == 'r' ? 1 : c == 'b' ? 2 : 0);
            EGifPutLine(gif, line.data(), width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(palette);
    return bytes;
}

TEST(Image, PngRoundTripKeepsPixelsAndAlpha) {
    Image original = sample();
    auto png = original.encodePNG();
    ASSERT_TRUE(png);
    std::string error;
    // Decoding at scale 2 halves the size in points.
    auto decoded = Image::decode(*png, 2, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->pixelWidth(), 4);
    EXPECT_EQ(decoded->size(), (kit::Size{2, 1}));
    EXPECT_EQ(decoded->pixel(0, 0), kRedRgba);
    // Pixels come back unpremultiplied: half-transparent blue reads as blue 0xFF with alpha 0x80.
    EXPECT_EQ(decoded->pixel(3, 1), 0x0000FF80u);
    EXPECT_EQ(decoded->pixel(4, 0), 0u);  // outside
}

// An opaque picture is stored without alpha and comes back opaque, drawable like any other.
TEST(Image, OpaquePngRoundTripComesBackOpaque) {
    auto png = Image::filled({3, 2}, Color::rgb255(200, 40, 10)).encodePNG();
    ASSERT_TRUE(png);
    auto decoded = Image::decode(*png);
    ASSERT_TRUE(decoded);
    // 0xC8280A is 200, 40, 10, with alpha 0xFF.
    EXPECT_EQ(decoded->pixel(2, 1), 0xC8280AFFu);
    kit::CairoCanvas canvas({3, 2});
    canvas.drawImage(*decoded, {0, 0, 3, 2});
    // Drawn onto a canvas, the decoded opaque surface must keep its colour.
    EXPECT_EQ(canvas.pixel(1, 1), 0xC8280AFFu);
}

// Pictures come out as Cairo's own reader has them, in every layout a file can have; those without
// transparency are known to be opaque.
TEST(Image, PngsOfEveryLayoutReadAsCairoReadsThem) {
    const PngLayout layouts[] = {
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"grey with a transparent shade", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette, 2 bits, with alphas", PNG_COLOR_TYPE_PALETTE, 2, false, true},
        {"colour", PNG_COLOR_TYPE_RGB, 8},
        {"colour, 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"colour with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"colour and alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"colour and alpha, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"colour and alpha, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"colour, interlaced", PNG_COLOR_TYPE_RGB, 8, true},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const int width = 13, height = 9;
        Bytes png = writePng(layout, width, height);
        std::string error;
        auto ours = Image::decode(png, 1, &error);
        ASSERT_TRUE(ours) << error;
        std::span<const std::uint8_t> rest(png);
        cairo_surface_t* theirs = cairo_image_surface_create_from_png_stream(readFromBytes, &rest);
        ASSERT_EQ(cairo_surface_status(theirs), CAIRO_STATUS_SUCCESS);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t word;
                // Reads our surface's raw word in the same premultiplied layout as cairosWord, so
                // both decoders must agree exactly.
                std::memcpy(&word,
                            cairo_image_surface_get_data(ours->surface()) +
                                y * cairo_image_surface_get_stride(ours->surface()) + 4 * x,
                            4);
                differing += word != cairosWord(theirs, x, y);
            }
        EXPECT_EQ(differing, 0);
        // A picture is expected to be opaque only when it has neither an alpha channel nor a tRNS
        // chunk.
        bool opaque = !(layout.colorType & PNG_COLOR_MASK_ALPHA) && !layout.transparency;
        EXPECT_EQ(ours->isOpaque(), opaque);
        cairo_surface_destroy(theirs);
    }
}

TEST(Image, OpacityIsKnownForDecodedAndFilledPictures) {
    EXPECT_TRUE(Image::decode(*Image::filled({4, 4}, Color::red()).encodeJPEG(0.9))->isOpaque());
    EXPECT_TRUE(Image::filled({4, 4}, Color::red()).isOpaque());
    EXPECT_FALSE(Image::filled({4, 4}, Color::red().withAlpha(0.5)).isOpaque());
    EXPECT_FALSE(Image::decode(*sample().encodePNG())->isOpaque());
    // A decoded GIF is not known to be opaque even when none of its pixels uses the transparent
    // index.
    EXPECT_FALSE(Image::decode(makeGif({{{"rb", "br"}, 10}}))->isOpaque());
    EXPECT_FALSE(Image().isOpaque());
}

TEST(Image, JpegRoundTripIsCloseAndOpaque) {
    Image original = kit::Image::filled({8, 8}, Color::rgb255(200, 40, 40));
    auto high = original.encodeJPEG(0.95), low = original.encodeJPEG(0.1);
    ASSERT_TRUE(high && low);
    auto decoded = Image::decode(*high);
    ASSERT_TRUE(decoded);
    std::uint32_t p = decoded->pixel(4, 4);
    // The top byte is red and the next is green; JPEG loss allows a difference of 6.
    EXPECT_NEAR(int(p >> 24), 200, 6);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 40, 6);
    EXPECT_EQ(p & 0xFF, 0xFFu);

    // Transparent pixels come out white: JPEG has no alpha.
    auto flattened = Image::decode(*Image::filled({8, 8}, Color::clear()).encodeJPEG(0.9));
    ASSERT_TRUE(flattened);
    // Shifting out alpha leaves the RGB bytes, which must be near white.
    EXPECT_GE(flattened->pixel(0, 0) >> 8, 0xFAFAFAu);
}

TEST(Image, GifKeepsEveryFrameWithItsDelay) {
    Bytes gif = makeGif({
        {{"rrrr", "rrrr"}, 10},
        {{"bb..", "bb.."}, 50},
        {{"b...", "...."}, 0, DISPOSE_BACKGROUND},
        {{"....", "...r"}, 20},
    });
    std::string error;
    auto image = Image::decode(gif, 1, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->frameCount(), 4u);
    // GIF delays are in hundredths of a second, so 10 becomes 0.1.
    EXPECT_DOUBLE_EQ(image->frameDelay(0), 0.1);
    EXPECT_DOUBLE_EQ(image->frameDelay(1), 0.5);
    EXPECT_DOUBLE_EQ(image->frameDelay(2), 0.1);  // no delay shows as a tenth of a second
    // The duration sums the shown delays: 0.1 + 0.5 + 0.1 + 0.2.
    EXPECT_DOUBLE_EQ(image->duration(), 0.9);
    EXPECT_EQ(image->pixel(3, 1), kRedRgba);  // the image itself is the first frame

    // Transparent pixels let the frame before show through.
    EXPECT_EQ(image->frame(1).pixel(0, 0), kBlueRgba);
    EXPECT_EQ(image->frame(1).pixel(3, 1), kRedRgba);
    // The third frame is cleared after it was shown, so only the fourth's own pixel remains.
    EXPECT_EQ(image->frame(2).pixel(0, 0), kBlueRgba);
    // After frame 2 is disposed to background, the transparent pixels of frame 3 show nothing.
    EXPECT_EQ(image->frame(3).pixel(0, 0), 0u);
    EXPECT_EQ(image->frame(3).pixel(3, 1), kRedRgba);
}

TEST(Image, BrokenDataIsRefusedWithAnError) {
    Bytes png = *sample().encodePNG();
    Bytes jpeg = *Image::filled({16, 16}, Color::red()).encodeJPEG(0.8);
    Bytes gif = makeGif({{{"rb", "br"}, 10}, {{"b.", ".b"}, 10}});
    for (auto* data : {&png, &jpeg, &gif}) {
        // Every prefix shorter than the whole file must fail with a message, the empty one
        // included.
        for (std::size_t cut = 0; cut < data->size(); ++cut) {
            std::string error;
            Bytes truncated(data->begin(), data->begin() + cut);
            EXPECT_FALSE(Image::decode(truncated, 1, &error)) << "cut at " << cut << " of " << data->size();
            EXPECT_FALSE(error.empty());
        }
        // Flipped bytes must not crash; whether they still decode depends on where they hit.
        std::srand(7);
        // The fixed seed makes every run try the same 200 damaged copies.
        for (int round = 0; round < 200; ++round) {
            Bytes damaged = *data;
            for (int i = 0; i < 3; ++i)
                damaged[4 + std::rand() % (damaged.size() - 4)] ^= 1 << (std::rand() % 8);
            Image::decode(damaged);
        }
    }
    std::string error;
    EXPECT_FALSE(Image::decode(Bytes{'h', 'e', 'l', 'l', 'o'}, 1, &error));
    // Data matching no known signature fails with this exact message.
    EXPECT_EQ(error, "unknown image format");
}

TEST(Image, FilesAndScaleFromTheirNames) {
    struct Case {
        const char* name;
        double scale;
    } cases[] = {{"icon.png", 1},   {"icon@2x.png", 2}, {"dir@3x/icon@3x.png", 3},
                 {"a@2x.b.png", 2}, {"icon@x.png", 1},  {"icon@2xl.png", 1}};
    // @Nx before a dot sets the scale; a suffix with no number or extra letters, as in @x or @2xl,
    // leaves it at 1.
    for (auto& c : cases) EXPECT_EQ(Image::scaleFromFileName(c.name), c.scale) << c.name;

    // The process id keeps test processes running in parallel from sharing the directory.
    auto dir = std::filesystem::temp_directory_path() / ("gfx-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(sample().writePNG(dir / "tile@2x.png"));
    auto loaded = Image::fromFile(dir / "tile@2x.png");
    ASSERT_TRUE(loaded);
    // The @2x name loads the 4 by 2 pixel file at scale 2, which gives 2 by 1 points.
    EXPECT_EQ(loaded->size(), (kit::Size{2, 1}));
    std::string error;
    EXPECT_FALSE(Image::fromFile(dir / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Image, ScalesAndRotates) {
    Image image = sample().withScale(2);  // 2 x 1 points

    // Sizes are in points: 4 by 2 points at scale 2 are 8 by 4 pixels, and the scale is kept.
    Image bigger = image.scaledTo({4, 2});
    EXPECT_EQ(bigger.pixelWidth(), 8);
    EXPECT_EQ(bigger.scale(), 2);
    EXPECT_EQ(bigger.pixel(0, 0), kRedRgba);
    EXPECT_EQ(bigger.pixel(7, 3), 0x0000FF80u);

    struct Case {
        int turns;
        int width, height;
        int redX, redY;  // where the top-left red pixel ends up
    } cases[] = {{0, 4, 2, 0, 0}, {1, 2, 4, 1, 0},  {2, 4, 2, 3, 1},
                 {3, 2, 4, 0, 3}, {-1, 2, 4, 0, 3}, {5, 2, 4, 1, 0}};
    // One turn is clockwise and sends pixel (x, y) to (1 - y, x), so red (0, 0) lands at (1, 0).
    // -1 acts like 3 and 5 like 1, so turns count modulo 4.
    for (auto& c : cases) {
        Image turned = image.rotatedQuarterTurns(c.turns);
        EXPECT_EQ(turned.pixelWidth(), c.width) << c.turns;
        EXPECT_EQ(turned.pixelHeight(), c.height) << c.turns;
        EXPECT_EQ(turned.pixel(c.redX, c.redY), kRedRgba) << c.turns;
    }

    Image square = Image::filled({10, 10}, Color::red());
    Image tilted = square.rotatedBy(std::numbers::pi / 4);
    // The canvas grows to hold the turned square, whose diagonal of 10·√2 ≈ 14.14 comes to 15
    // pixels.
    EXPECT_EQ(tilted.pixelWidth(), 15);
    EXPECT_EQ(tilted.pixel(7, 7), kRedRgba);
    EXPECT_EQ(tilted.pixel(0, 0), 0u);  // the corners of the grown canvas stay clear
    // A quarter turn needs no extra room.
    EXPECT_EQ(square.rotatedBy(std::numbers::pi / 2).pixelWidth(), 10);
}

// A written GIF reads back with its frames, delays and colours; alpha goes, over white.
TEST(Image, GifRoundTripKeepsFramesDelaysAndColours) {
    Image blue = Image::filled({4, 2}, Color::rgb255(0, 0, 255));
    auto gif = Image::animated({sample(), blue}, {0.2, 0.5}).encodeGIF();
    ASSERT_TRUE(gif);
    std::string error;
    auto decoded = Image::decode(*gif, 1, &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->frameCount(), 2u);
    EXPECT_DOUBLE_EQ(decoded->frameDelay(0), 0.2);
    EXPECT_DOUBLE_EQ(decoded->frameDelay(1), 0.5);
    // GIF colours pass through a palette, so each channel may differ by up to 8.
    auto expectNear = [](std::uint32_t pixel, std::uint32_t wanted) {
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int(pixel >> shift & 0xFF), int(wanted >> shift & 0xFF), 8) << std::hex << pixel;
    };
    expectNear(decoded->pixel(0, 0), kRedRgba);
    expectNear(decoded->pixel(3, 1), 0x7F7FFFFF);  // half-transparent blue over white
    expectNear(decoded->frame(1).pixel(0, 0), kBlueRgba);

    // Frames must share the first one's size.
    EXPECT_FALSE(Image::animated({blue, Image::filled({3, 3}, Color::red())}, {0.1, 0.1}).encodeGIF());
}

TEST(Image, NullImageIsSafe) {
    Image none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.size(), (kit::Size{0, 0}));
    EXPECT_EQ(none.pixel(0, 0), 0u);
    EXPECT_FALSE(none.encodePNG());
    EXPECT_FALSE(none.encodeJPEG(0.5));
    EXPECT_FALSE(none.encodeGIF());
    // Transforming a null image gives a null image.
    EXPECT_TRUE(none.scaledTo({3, 3}).isNull());
    EXPECT_TRUE(none.rotatedBy(1).isNull());
    EXPECT_EQ(none.frameCount(), 0u);
}

TEST(Image, AnimatedFromFrames) {
    Image red = Image::filled({1, 1}, Color::red()), white = Image::filled({1, 1}, Color::whiteColor());
    Image animation = Image::animated({red, Image(), white}, {0.2, 0.3, 0.4});  // null frames are skipped
    ASSERT_EQ(animation.frameCount(), 2u);
    // The delay of 0.3 goes with the null frame, so the second remaining frame keeps 0.4.
    EXPECT_DOUBLE_EQ(animation.frameDelay(1), 0.4);
    EXPECT_EQ(animation.frame(1).pixel(0, 0), kWhiteRgba);
}

}  // namespace
