/*
 * Reads an encoded image's pixel size, stated density and EXIF orientation from its PNG chunks or
 * JPEG segments, without decoding pixels. ImageSource::properties picks the format by its
 * signature and hands the bytes to pngProperties or jpegProperties. Each walks the data through a
 * HeaderReader, whose reads all check their bounds. An EXIF block found on the way goes to
 * exifOrientation, which reads just enough TIFF to find the orientation entry.
 */
#include "kit/gfx/ImageSource.h"

#include <string_view>

namespace kit {

namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr double kMetresPerInch = 0.0254;
constexpr std::uint16_t kExifOrientationTag = 0x0112;

// Bounds-checked big- or little-endian reads; a read past the end gives nothing.
class HeaderReader {
public:
    HeaderReader(std::span<const std::uint8_t> bytes, bool bigEndian = true)
        : bytes_(bytes), big_(bigEndian) {}

    // Joins `width` bytes (1 to 4) into one number: bytes 12 34 read as 0x1234 big-endian and as
    // 0x3412 little-endian. The check subtracts from the size, so a huge `at` cannot overflow.
    std::optional<std::uint32_t> uint(std::size_t at, int width) const {
        if (at > bytes_.size() || bytes_.size() - at < std::size_t(width)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            std::uint32_t byte = bytes_[at + (big_ ? i : width - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }
    bool hasText(std::size_t at, std::string_view text) const {
        if (at > bytes_.size() || bytes_.size() - at < text.size()) return false;
        return std::equal(text.begin(), text.end(), bytes_.subspan(at).begin(),
                          [](char c, std::uint8_t b) { return std::uint8_t(c) == b; });
    }
    // Clamps instead of refusing: a slice past the end keeps the bytes there are, and an offset
    // past the end gives an empty span.
    std::span<const std::uint8_t> slice(std::size_t at, std::size_t length) const {
        if (at > bytes_.size()) return {};
        return bytes_.subspan(at, std::min(length, bytes_.size() - at));
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool big_;
};

// The orientation entry of a TIFF block's first directory (the body of an EXIF segment).
std::optional<int> exifOrientation(std::span<const std::uint8_t> tiff) {
    // The byte-order mark picks the reader. Byte 4 holds the first directory's offset, and a
    // directory is a two-byte count followed by 12-byte entries, each with its tag first and a
    // short value at byte 8.
    HeaderReader probe(tiff);
    bool big = probe.hasText(0, "MM");
    if (!big && !probe.hasText(0, "II")) return std::nullopt;
    HeaderReader tiffReader(tiff, big);
    auto directory = tiffReader.uint(4, 4);
    if (!directory) return std::nullopt;
    auto count = tiffReader.uint(*directory, 2);
    // The first orientation tag decides, even with a value outside 1 to 8. An entry cut off by the
    // block's end ends the search.
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        std::size_t entry = *directory + 2 + std::size_t(i) * 12;
        auto tag = tiffReader.uint(entry, 2);
        if (!tag) return std::nullopt;
        if (*tag == kExifOrientationTag) {
            auto value = tiffReader.uint(entry + 8, 2);
            if (value && *value >= 1 && *value <= 8) return int(*value);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void setDensity(ImageProperties& properties, double perUnitX, double perUnitY, double unitsPerInch) {
    properties.dpiWidth = perUnitX * unitsPerInch;
    properties.dpiHeight = perUnitY * unitsPerInch;
}

std::optional<ImageProperties> pngProperties(std::span<const std::uint8_t> bytes) {
    HeaderReader in(bytes);
    // IHDR must come first: after the 8-byte signature and its 4-byte length, its type sits at 12
    // and its width and height at 16 and 20.
    if (!in.hasText(12, "IHDR")) return std::nullopt;
    auto width = in.uint(16, 4), height = in.uint(20, 4);
    if (!width || !height) return std::nullopt;
    ImageProperties properties;
    properties.type = "png";
    properties.pixelWidth = int(*width);
    properties.pixelHeight = int(*height);
    // Each chunk is a length, a type, a body and a 4-byte CRC, so the next chunk starts 12 bytes
    // past the body's length. Only chunks before the first IDAT or IEND are read.
    for (std::size_t at = 8;;) {
        auto length = in.uint(at, 4);
        if (!length || in.hasText(at + 4, "IEND") || in.hasText(at + 4, "IDAT")) break;
        std::size_t body = at + 8;
        if (in.hasText(at + 4, "pHYs")) {
            auto x = in.uint(body, 4), y = in.uint(body + 4, 4), unit = in.uint(body + 8, 1);
            // Comparing the optional to 1u is false when the unit byte is missing, so only a
            // readable unit of 1, the metre, sets a density.
            if (x && y && unit == 1u) setDensity(properties, *x, *y, kMetresPerInch);
        } else if (in.hasText(at + 4, "eXIf")) {
            properties.orientation = exifOrientation(in.slice(body, *length)).value_or(1);
        }
        at = body + std::size_t(*length) + 4;
    }
    return properties;
}

bool isFrameHeader(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// What a JPEG segment tells beside the size (its content at `body`, `length` as its header gives it):
// the density of a JFIF segment, the orientation of an Exif one.
void readJpegSegment(const HeaderReader& in, std::uint32_t marker, std::size_t body, std::uint32_t length,
                     ImageProperties& properties) {
    // JFIF keeps the unit at byte 7 and the densities at bytes 8 and 10. Unit 1 is per inch, unit
    // 2 is per centimetre, and any other unit sets nothing.
    if (marker == 0xE0 && in.hasText(body, std::string_view("JFIF\0", 5))) {
        auto unit = in.uint(body + 7, 1), x = in.uint(body + 8, 2), y = in.uint(body + 10, 2);
        if (x && y && unit == 1u) setDensity(properties, *x, *y, 1);
        if (x && y && unit == 2u) setDensity(properties, *x, *y, kCentimetresPerInch);
    } else if (marker == 0xE1 && in.hasText(body, std::string_view("Exif\0\0", 6))) {
        // The length counts its own two bytes and the six-byte Exif identifier, hence the 8 taken
        // off to reach the TIFF block.
        properties.orientation = exifOrientation(in.slice(body + 6, length - 8)).value_or(1);
    }
}

std::optional<ImageProperties> jpegProperties(std::span<const std::uint8_t> bytes) {
    HeaderReader in(bytes);
    ImageProperties properties;
    properties.type = "jpeg";
    // Each segment is 0xFF, a marker and a length that counts itself, so the next one sits 2 +
    // length bytes on. The walk ends at the first frame header. Image data or the end marker
    // before a frame header gives nothing.
    for (std::size_t at = 2;;) {
        auto prefix = in.uint(at, 1), marker = in.uint(at + 1, 1);
        if (prefix != 0xFFu || !marker) return std::nullopt;
        if (*marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (*marker == 0xD9 || *marker == 0xDA) return std::nullopt;  // no frame before the data
        auto length = in.uint(at + 2, 2);
        if (!length || *length < 2) return std::nullopt;
        std::size_t body = at + 4;
        if (isFrameHeader(*marker)) {
            // Sample precision comes first, then the height before the width.
            auto height = in.uint(body + 1, 2), width = in.uint(body + 3, 2);
            if (!height || !width) return std::nullopt;
            properties.pixelWidth = int(*width);
            properties.pixelHeight = int(*height);
            return properties;
        }
        readJpegSegment(in, *marker, body, *length, properties);
        at += 2 + *length;
    }
}

}  // namespace

std::optional<ImageProperties> ImageSource::properties(std::span<const std::uint8_t> bytes) {
    HeaderReader in(bytes);
    if (in.hasText(0, "\x89PNG\r\n\x1A\n")) return pngProperties(bytes);
    if (in.hasText(0, "\xFF\xD8")) return jpegProperties(bytes);
    return std::nullopt;
}

ImageOrientation ImageSource::orientationFromExif(int number) {
    switch (number) {
        case 2:
            return ImageOrientation::UpMirrored;
        case 3:
            return ImageOrientation::Down;
        case 4:
            return ImageOrientation::DownMirrored;
        case 5:
            return ImageOrientation::LeftMirrored;
        case 6:
            return ImageOrientation::Right;
        case 7:
            return ImageOrientation::RightMirrored;
        case 8:
            return ImageOrientation::Left;
        default:
            return ImageOrientation::Up;
    }
}

}  // namespace kit
