#define ZX_USE_UTF8
#include "kit/services/CodeReader.h"

#include <cairo.h>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace kit {

namespace {

struct Format {
    CodeType type;
    ZXing::BarcodeFormat zxing;
};
constexpr Format kFormats[] = {{CodeType::EAN13, ZXing::BarcodeFormat::EAN13},
                               {CodeType::EAN8, ZXing::BarcodeFormat::EAN8},
                               {CodeType::Code128, ZXing::BarcodeFormat::Code128},
                               {CodeType::QR, ZXing::BarcodeFormat::QRCode}};

// Grey levels of the first frame, one byte a pixel.
std::vector<std::uint8_t> luminance(const Image& image) {
    std::vector<std::uint8_t> grey;
    grey.reserve(std::size_t(image.pixelWidth()) * std::size_t(image.pixelHeight()));
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            auto rgba = image.pixel(x, y);
            double alpha = (rgba & 0xff) / 255.0;
            auto channel = [&](int shift) { return ((rgba >> shift) & 0xff) * alpha + 255 * (1 - alpha); };
            grey.push_back(std::uint8_t(0.299 * channel(24) + 0.587 * channel(16) + 0.114 * channel(8)));
        }
    return grey;
}

}  // namespace

std::vector<CodeReading> CodeReader::read(const Image& image, const std::vector<CodeType>& types) {
    if (image.isNull() || types.empty()) return {};
    ZXing::BarcodeFormats wanted;
    for (auto type : types)
        for (auto& format : kFormats)
            if (format.type == type) wanted |= format.zxing;
    auto grey = luminance(image);
    ZXing::ImageView view(grey.data(), image.pixelWidth(), image.pixelHeight(), ZXing::ImageFormat::Lum);
    std::vector<CodeReading> readings;
    for (auto& result :
         ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(wanted).setTryHarder(true))) {
        if (!result.isValid()) continue;
        for (auto& format : kFormats)
            if (format.zxing == result.format()) readings.push_back({format.type, result.text()});
    }
    return readings;
}

std::optional<Image> CodeReader::makeQRCode(const std::string& text, int size) {
    ZXing::BitMatrix matrix;
    try {
        matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, size, size);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, matrix.width(), matrix.height());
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
