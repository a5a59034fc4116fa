#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cairo.h>
#include <png.h>

#include "kit/gfx/ImageCodec.h"

namespace kit {

namespace {

struct PngReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    char message[128] = {};
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (reader->bytes.size() - reader->position < length) png_error(png, "unexpected end of data");
    std::memcpy(data, reader->bytes.data() + reader->position, length);
    reader->position += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Cairo's rounding of a colour channel times alpha, so that pictures look as Cairo reads them.
std::uint32_t premultiplied(std::uint32_t alpha, std::uint32_t channel) {
    std::uint32_t scaled = alpha * channel + 0x80;
    return (scaled + (scaled >> 8)) >> 8;
}

// libpng hands over R, G, B, A bytes; the surface holds premultiplied native ARGB words.
void toPremultipliedArgb(png_structp, png_row_infop row, png_bytep data) {
    for (png_size_t i = 0; i < row->rowbytes; i += 4) {
        png_bytep px = data + i;
        std::uint32_t alpha = px[3], word = 0;
        if (alpha == 0xFF)
            word = 0xFF000000u | std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
        else if (alpha != 0)
            word = alpha << 24 | premultiplied(alpha, px[0]) << 16 | premultiplied(alpha, px[1]) << 8 |
                   premultiplied(alpha, px[2]);
        std::memcpy(px, &word, 4);
    }
}

// Every format comes out as premultiplied native ARGB words, transparency expanded, as Cairo's own
// reader has it. An opaque picture needs its bytes in native order only, which libpng does itself.
void expandToArgb(png_structp png, png_infop info, bool opaque) {
    int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (opaque && std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_read_user_transform_fn(png, toPremultipliedArgb);
    png_read_update_info(png, info);
}

// Reads into a surface of our own making (a screen-sized one in huge pages) and frees libpng's
// state whichever way the read ends. Kept free of C++ objects between setjmp and longjmp.
cairo_surface_t* readInto(png_structp png, png_infop info, PngReader& reader, bool& opaque) {
    cairo_surface_t* volatile surface = nullptr;
    png_bytepp volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // Each chunk's CRC already guards the data: the stream's own checksum cost as much as inflating it.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    opaque = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 &&
             !png_get_valid(png, info, PNG_INFO_tRNS);
    expandToArgb(png, info, opaque);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    surface = createArgb32Surface(int(width), int(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) png_error(png, "out of memory");
    unsigned char* data = cairo_image_surface_get_data(surface);
    auto stride = std::size_t(cairo_image_surface_get_stride(surface));
    rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (!rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = data + y * stride;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

DecodedFrames decodePng(std::span<const std::uint8_t> bytes) {
    PngReader reader{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool opaque = false;
    cairo_surface_t* surface = info ? readInto(png, info, reader, opaque) : nullptr;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!surface) return Error(std::string("PNG: ") + (reader.message[0] ? reader.message : "out of memory"));
    return std::vector<DecodedFrame>{{adoptSurface(surface), 0, opaque}};
}

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface) {
    std::vector<std::uint8_t> bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, writeChunk, &bytes) != CAIRO_STATUS_SUCCESS) return {};
    return bytes;
}

}  // namespace kit
