/*
 * Decodes JPEG bytes into a Cairo ARGB32 surface and encodes a surface as JPEG, both through
 * libjpeg in memory. A fatal libjpeg error goes to onFatalError, which formats the message and
 * longjmps back to the setjmp in decodeJpeg or compress. Each of those then destroys its libjpeg
 * state, and any half-made surface, and reports failure. encodeJpeg flattens the image on white
 * first, because compress writes RGB only.
 */
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <cairo.h>
#include <jerror.h>
#include <jpeglib.h>

#include "kit/gfx/ImageCodec.h"

namespace kit {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: jump back out.
struct ErrorManager {
    // Must stay the first member: libjpeg hands back a pointer to it, and onFatalError casts that
    // pointer to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onFatalError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings stay quiet, except running out of data: a cut-off file is refused, not shown half grey.
void onMessage(j_common_ptr info, int level) {
    // A negative level is a warning. The end-of-data warning is made fatal; all other warnings and
    // trace messages are dropped.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) onFatalError(info);
}

template <typename Info>
void useErrorManager(Info& info, ErrorManager& manager) {
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onFatalError;
    manager.base.emit_message = onMessage;
}

}  // namespace

// Kept free of C++ objects between setjmp and longjmp: only plain and volatile locals.
DecodedFrames decodeJpeg(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct info;
    ErrorManager manager;
    useErrorManager(info, manager);
    // Volatile because it is set after setjmp and read after the jump back. A plain local's value
    // would be indeterminate there, and the surface could leak.
    cairo_surface_t* volatile surface = nullptr;
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        return Error(std::string("JPEG: ") + manager.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Straight into the surface's native ARGB words, the alpha byte set to opaque.
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    // Four components show that the extended colour space took effect, so each pixel fills exactly
    // one 32-bit word. The message written here goes through the same cleanup as libjpeg's own
    // errors.
    if (info.output_width > kMaxImageSide || info.output_height > kMaxImageSide ||
        info.output_components != 4) {
        std::snprintf(manager.message, sizeof manager.message, "unsupported size or colour layout");
        std::longjmp(manager.jump, 1);
    }
    surface = createArgb32Surface(int(info.output_width), int(info.output_height));
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Each row is written straight into the surface at its stride. jpeg_read_scanlines advances
    // output_scanline, which ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = data + std::size_t(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Cairo must be told that its pixels changed after they were written directly.
    cairo_surface_mark_dirty(surface);
    return std::vector<DecodedFrame>{{adoptSurface(surface), 0, true}};
}

namespace {

// Compresses an opaque surface; like the decoder, only plain locals live across setjmp.
bool compress(cairo_surface_t* surface, int quality, unsigned char** out, unsigned long* size) {
    jpeg_compress_struct info;
    ErrorManager manager;
    useErrorManager(info, manager);
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = cairo_image_surface_get_width(surface);
    info.image_height = cairo_image_surface_get_height(surface);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One RGB row taken from libjpeg's image pool, freed along with the compressor.
    JSAMPARRAY row =
        info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.image_width * 3, 1);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    while (info.next_scanline < info.image_height) {
        auto* in = reinterpret_cast<const std::uint32_t*>(data + std::size_t(info.next_scanline) * stride);
        for (std::size_t x = 0; x < info.image_width; ++x) {
            // The flattened surface is opaque, so its premultiplied words hold plain colour: red,
            // green and blue sit at bits 16, 8 and 0, and alpha is dropped.
            row[0][3 * x] = in[x] >> 16 & 0xFF;
            row[0][3 * x + 1] = in[x] >> 8 & 0xFF;
            row[0][3 * x + 2] = in[x] & 0xFF;
        }
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(cairo_surface_t* source, int quality) {
    int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    // JPEG has no alpha.
    SurfacePtr flat = flattenOnWhite(source);
    // A zero-sized image gives no bytes rather than an empty JPEG.
    if (!flat || width == 0 || height == 0) return {};

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool done = compress(flat.get(), std::clamp(quality, 1, 100), &buffer, &size);
    std::vector<std::uint8_t> bytes;
    if (done) bytes.assign(buffer, buffer + size);
    // The buffer from jpeg_mem_dest is freed whether or not compress succeeded; free accepts null
    // as well.
    std::free(buffer);
    return bytes;
}

}  // namespace kit
