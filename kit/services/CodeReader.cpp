/*
 * Reads bar and QR codes from an Image and draws QR codes, both through ZXing. read() narrows the
 * search to a pixel box taken from the optional region and turns that box into one grey byte a
 * pixel. It keeps each result whose format maps back to a CodeType through kFormats. makeQRCode()
 * paints each module of an encoded bit matrix opaque black or white into a new cairo surface.
 */
#define ZX_USE_UTF8
#include "kit/services/CodeReader.h"

#include <algorithm>
#include <cmath>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <cairo.h>

namespace kit {

namespace {

struct Format {
    CodeType type;
    ZXing::BarcodeFormat zxing;
};
// The only mapping between CodeType and ZXing formats, used both to build the wanted set and to
// turn results back into CodeTypes.
constexpr Format kFormats[] = {{CodeType::EAN13, ZXing::BarcodeFormat::EAN13},
                               {CodeType::EAN8, ZXing::BarcodeFormat::EAN8},
                               {CodeType::Code128, ZXing::BarcodeFormat::Code128},
                               {CodeType::QR, ZXing::BarcodeFormat::QRCode}};

// Whole pixels of the image inside `region`: left, top, right, bottom (right and bottom excluded).
struct PixelBox {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Each edge is rounded to the nearest pixel and clamped into the image: on a 100×50 image, minX
// -3.4 becomes 0 and maxX 120 becomes 100. A region wholly outside the image gives a width or
// height of zero or less, and read() answers that with no readings.
PixelBox pixelBox(const Image& image, const std::optional<Rect>& region) {
    PixelBox whole{0, 0, image.pixelWidth(), image.pixelHeight()};
    if (!region) return whole;
    auto clamp = [](double value, int limit) { return std::clamp(int(std::lround(value)), 0, limit); };
    return {clamp(region->minX(), whole.right), clamp(region->minY(), whole.bottom),
            clamp(region->maxX(), whole.right), clamp(region->maxY(), whole.bottom)};
}

// Grey levels of the box of the first frame over white, one byte a pixel. Read straight from the
// premultiplied pixels: over white, a channel gains what its alpha leaves uncovered.
std::vector<std::uint8_t> luminance(const Image& image, const PixelBox& box) {
    cairo_surface_t* surface = image.surface();
    const auto* data = cairo_image_surface_get_data(surface);
    auto stride = std::ptrdiff_t(cairo_image_surface_get_stride(surface));
    std::vector<std::uint8_t> grey;
    grey.reserve(std::size_t(box.width()) * std::size_t(box.height()));
    for (int y = box.top; y < box.bottom; ++y) {
        // Rows are stepped by the surface's stride, which may be more than four bytes times the
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = box.left; x < box.right; ++x) {
            std::uint32_t argb = row[x];
            // Premultiplied channels never exceed alpha, so channel plus uncovered stays within
            // 255: a transparent pixel reads 255, and black at alpha 128 reads 0 + 127 = 127.
            std::uint32_t uncovered = 255 - (argb >> 24);
            auto channel = [&](int shift) { return (argb >> shift & 0xff) + uncovered; };
            // The weights sum to 1000, so the division brings the weighted sum back into 0..255.
            grey.push_back(std::uint8_t((299 * channel(16) + 587 * channel(8) + 114 * channel(0)) / 1000));
        }
    }
    return grey;
}

}  // namespace

std::vector<CodeReading> CodeReader::read(const Image& image, const std::vector<CodeType>& types,
                                          std::optional<Rect> region) {
    if (image.isNull() || types.empty()) return {};
    auto box = pixelBox(image, region);
    if (box.width() <= 0 || box.height() <= 0) return {};
    ZXing::BarcodeFormats wanted;
    for (auto type : types)
        for (auto& format : kFormats)
            if (format.type == type) wanted |= format.zxing;
    auto grey = luminance(image, box);
    ZXing::ImageView view(grey.data(), box.width(), box.height(), ZXing::ImageFormat::Lum);
    std::vector<CodeReading> readings;
    for (auto& result :
         ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(wanted).setTryHarder(true))) {
        // Invalid results are skipped, and a valid one whose format is not in kFormats adds
        // nothing.
        if (!result.isValid()) continue;
        for (auto& format : kFormats)
            if (format.zxing == result.format()) readings.push_back({format.type, result.text()});
    }
    return readings;
}

std::optional<Image> CodeReader::makeQRCode(const std::string& text, int size) {
    ZXing::BitMatrix matrix;
    // The writer's default character set is Latin-1, which holds no Chinese: a text beyond ASCII goes
    // out as UTF-8, marked so that a reader takes it as such.
    bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setMargin(4);
        if (!ascii) writer.setEncoding(ZXing::CharacterSet::UTF8);
        // Text the writer cannot encode throws and gives nothing. The surface below takes the
        // matrix's own width and height.
        matrix = writer.encode(text, size, size);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, matrix.width(), matrix.height());
    // Cairo needs a flush before its data is written directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < matrix.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < matrix.width(); ++x) row[x] = matrix.get(x, y) ? 0xff000000 : 0xffffffff;
    }
    cairo_surface_mark_dirty(surface);
    auto image = Image::fromSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace kit
