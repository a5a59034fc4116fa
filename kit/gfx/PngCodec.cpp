#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "kit/gfx/ImageCodec.h"

namespace kit {

namespace {

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes.size() - reader->position < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

const cairo_user_data_key_t kPixelOwner{};

// Cairo hands back opaque PNGs as RGB24: the same pixels with their unused byte set opaque are
// ARGB32, so a splash picture of megabytes is wrapped rather than copied into fresh memory.
SurfacePtr wrapOpaqueAsArgb32(cairo_surface_t* rgb) {
    cairo_surface_flush(rgb);
    unsigned char* data = cairo_image_surface_get_data(rgb);
    int width = cairo_image_surface_get_width(rgb), height = cairo_image_surface_get_height(rgb);
    int stride = cairo_image_surface_get_stride(rgb);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
    cairo_surface_t* wrapped = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    // The wrapper keeps the surface that owns the pixels.
    auto release = [](void* owner) { cairo_surface_destroy(static_cast<cairo_surface_t*>(owner)); };
    if (cairo_surface_set_user_data(wrapped, &kPixelOwner, cairo_surface_reference(rgb), release) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(rgb);
        cairo_surface_destroy(wrapped);
        return copyAsArgb32(rgb);
    }
    return adoptSurface(wrapped);
}

}  // namespace

std::vector<DecodedFrame> decodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    Reader reader{bytes};
    cairo_surface_t* raw = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    if (cairo_surface_status(raw) != CAIRO_STATUS_SUCCESS) {
        error = std::string("PNG: ") + cairo_status_to_string(cairo_surface_status(raw));
        cairo_surface_destroy(raw);
        return {};
    }
    SurfacePtr surface = adoptSurface(raw);
    // Cairo hands back RGB24 (or a float format) for some PNGs; images are always ARGB32.
    if (cairo_image_surface_get_format(raw) == CAIRO_FORMAT_RGB24)
        surface = wrapOpaqueAsArgb32(raw);
    else if (cairo_image_surface_get_format(raw) != CAIRO_FORMAT_ARGB32)
        surface = copyAsArgb32(raw);
    if (!surface) {
        error = "PNG: image too large";
        return {};
    }
    return {{surface, 0}};
}

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface) {
    std::vector<std::uint8_t> bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, writeChunk, &bytes) != CAIRO_STATUS_SUCCESS) return {};
    return bytes;
}

}  // namespace kit
