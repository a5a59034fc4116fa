/*
 * Tests ImageSource::properties, which reads type, pixel size, density and EXIF orientation from
 * PNG and JPEG bytes. Pictures encoded by kit::Image are spliced with hand-built metadata: a pHYs
 * chunk for PNG density, and an APP1 EXIF segment with a minimal TIFF directory for JPEG
 * orientation. The TIFF directory is built in both byte orders. Cut or malformed data must give no
 * result, while an unparsable EXIF block leaves orientation at 1.
 */
#include "kit/gfx/ImageSource.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "kit/gfx/Image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// `width` is in bytes and shifts run from the top byte down, so 0x0112 at width 2 appends 0x01
// then 0x12.
void appendBigEndian(Bytes& bytes, std::uint32_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

// A TIFF block ("MM" or "II") whose first directory holds only an orientation entry.
Bytes tiffWithOrientation(int orientation, bool bigEndian) {
    // The header gives the byte order, the TIFF magic 42, and an offset of 8 to the first
    // directory, which therefore follows it directly.
    Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, 42, 0, 0, 0, 8} : Bytes{'I', 'I', 42, 0, 8, 0, 0, 0};
    // Each field is written big-endian on its own and reversed for little-endian, so every field
    // is swapped within its own width.
    auto put = [&](std::uint32_t value, int width) {
        Bytes field;
        appendBigEndian(field, value, width);
        if (!bigEndian) std::reverse(field.begin(), field.end());
        tiff.insert(tiff.end(), field.begin(), field.end());
    };
    put(1, 2);                             // one entry
    put(0x0112, 2), put(3, 2), put(1, 4);  // orientation, SHORT, one value
    // The SHORT value fills the first two bytes of the four-byte value slot; the other two are
    // padding.
    put(orientation, 2), put(0, 2);
    put(0, 4);  // no next directory
    return tiff;
}

// `jpeg` with an EXIF segment holding the block put right after its start marker.
Bytes withExif(Bytes jpeg, const Bytes& tiff) {
    Bytes segment{0xFF, 0xE1};
    // The length counts its own two bytes, the six-byte Exif header and the TIFF block, but not
    // the marker.
    appendBigEndian(segment, std::uint32_t(tiff.size() + 8), 2);
    for (char c : std::string_view("Exif\0\0", 6)) segment.push_back(std::uint8_t(c));
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // Offset 2 skips the FF D8 start marker.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// `png` with a pHYs chunk of the given pixels per metre after its header chunk (the CRC is not read).
Bytes withDensity(Bytes png, std::uint32_t perMetre) {
    Bytes chunk;
    // pHYs data is nine bytes: two four-byte densities and a one-byte unit, where 1 means per
    // metre.
    appendBigEndian(chunk, 9, 4);
    for (char c : std::string_view("pHYs")) chunk.push_back(std::uint8_t(c));
    appendBigEndian(chunk, perMetre, 4);
    appendBigEndian(chunk, perMetre, 4);
    chunk.push_back(1);
    appendBigEndian(chunk, 0, 4);
    // Offset 33 is the 8-byte PNG signature plus the 25-byte IHDR chunk (length, type, 13 data
    // bytes and CRC).
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

const kit::Image kPicture = kit::Image::filled({6, 4}, kit::Color::red());

TEST(ImageSource, SizesOfBothFormats) {
    auto png = kit::ImageSource::properties(*kPicture.encodePNG());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->type, "png");
    EXPECT_EQ(png->pixelWidth, 6);
    EXPECT_EQ(png->pixelHeight, 4);
    EXPECT_EQ(png->orientation, 1);
    EXPECT_FALSE(png->dpiWidth);

    auto jpeg = kit::ImageSource::properties(*kPicture.encodeJPEG(1.0));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->type, "jpeg");
    EXPECT_EQ(jpeg->pixelWidth, 6);
    EXPECT_EQ(jpeg->pixelHeight, 4);
}

TEST(ImageSource, DensityOfAPng) {
    auto properties = kit::ImageSource::properties(withDensity(*kPicture.encodePNG(), 2835));
    ASSERT_TRUE(properties && properties->dpiWidth);
    // 2835 pixels per metre times 0.0254 metres per inch is about 72.01 dpi.
    EXPECT_NEAR(*properties->dpiWidth, 72, 0.01);
    EXPECT_NEAR(*properties->dpiHeight, 72, 0.01);
}

TEST(ImageSource, ExifOrientationInEitherByteOrder) {
    for (bool bigEndian : {true, false})
        for (int orientation : {1, 3, 6, 8}) {
            auto bytes = withExif(*kPicture.encodeJPEG(0.9), tiffWithOrientation(orientation, bigEndian));
            auto properties = kit::ImageSource::properties(bytes);
            ASSERT_TRUE(properties);
            EXPECT_EQ(properties->orientation, orientation) << bigEndian;
            EXPECT_EQ(properties->pixelWidth, 6);
            auto decoded = kit::Image::decode(bytes);
            ASSERT_TRUE(decoded);
            // Decoding turns the EXIF value into the same ImageOrientation as orientationFromExif.
            EXPECT_EQ(decoded->orientation(), kit::ImageSource::orientationFromExif(orientation));
        }
    EXPECT_EQ(kit::ImageSource::orientationFromExif(6), kit::ImageOrientation::Right);
    EXPECT_EQ(kit::ImageSource::orientationFromExif(8), kit::ImageOrientation::Left);
    EXPECT_EQ(kit::ImageSource::orientationFromExif(9), kit::ImageOrientation::Up);
}

TEST(ImageSource, BrokenDataGivesNothingAndReadsNoFurther) {
    Bytes jpeg = *kPicture.encodeJPEG(0.9);
    Bytes png = *kPicture.encodePNG();
    Bytes badExif = tiffWithOrientation(6, true);
    // In the big-endian block, byte 9 is the low byte of the entry count and byte 7 the low byte
    // of the directory offset.
    badExif[9] = 0xFF;  // claims 255 entries
    badExif[7] = 200;   // and a directory beyond the block
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"gif", {'G', 'I', 'F', '8', '9', 'a'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut in its header", Bytes(png.begin(), png.begin() + 20)},
        {"jpeg start only", {0xFF, 0xD8}},
        {"jpeg cut before its frame", Bytes(jpeg.begin(), jpeg.begin() + 30)},
        {"jpeg segment longer than the data", {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 'J'}},
    };
    // The last case claims a segment length of 0xFFFF, but only one byte follows it.
    for (auto& [name, bytes] : cases) EXPECT_FALSE(kit::ImageSource::properties(bytes)) << name;
    // The JPEG still reads with a broken EXIF block because its frame is intact.
    auto properties = kit::ImageSource::properties(withExif(jpeg, badExif));
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->orientation, 1) << "an unreadable directory counts as upright";
}

}  // namespace
