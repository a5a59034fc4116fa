/*
 * Reads and writes GIF through giflib, to and from byte buffers. Decoding slurps the whole file,
 * then GifComposer paints each frame onto one screen-sized ARGB32 canvas and snapshots it before
 * applying that frame's disposal, so every returned frame is a full picture. Encoding writes a
 * looping GIF89 animation in which every frame covers the whole screen, is flattened on white and
 * carries its own palette of up to 256 colours.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>
#include <gif_lib.h>

#include "kit/gfx/ImageCodec.h"

namespace kit {

namespace {

// The cursor giflib reads through; readChunk finds it in the file's UserData.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

int readChunk(GifFileType* gif, GifByteType* data, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    // Copies at most what is left, so a request past the end gets a short count, zero once the end
    // is reached, rather than reading beyond the span.
    std::size_t count = std::min<std::size_t>(length, reader->bytes.size() - reader->position);
    std::memcpy(data, reader->bytes.data() + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

// Frames are composed on a canvas the size of the logical screen, as a browser shows them: each
// frame paints its opaque pixels over what its predecessor left after that one's disposal.
class GifComposer {
public:
    GifComposer(GifFileType* gif, SurfacePtr canvas) : gif_(gif), canvas_(std::move(canvas)) {}

    DecodedFrames compose() {
        std::vector<DecodedFrame> frames;
        for (int i = 0; i < gif_->ImageCount; ++i) {
            // These defaults stand for a frame without a graphics control extension: no
            // transparency and a zero delay, which delayOf turns into 0.1 s.
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
            DGifSavedExtensionToGCB(gif_, i, &control);
            const SavedImage& image = gif_->SavedImages[i];
            const ColorMapObject* colors =
                image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif_->SColorMap;
            if (!colors) return Error("GIF: frame without colours");
            // For DISPOSE_PREVIOUS the canvas is saved before painting, so it can be put back once
            // this frame's picture has been taken.
            SurfacePtr before =
                control.DisposalMode == DISPOSE_PREVIOUS ? copyAsArgb32(canvas_.get()) : nullptr;
            paint(image, *colors, control.TransparentColor);
            // The snapshot is taken before disposal, so disposal only changes what the next frame
            // paints over.
            frames.push_back({copyAsArgb32(canvas_.get()), delayOf(control)});
            // Background disposal clears just this frame's rectangle to transparent, not the whole
            // canvas.
            if (control.DisposalMode == DISPOSE_BACKGROUND) clearArea(image.ImageDesc);
            if (before) canvas_ = before;
        }
        return frames;
    }

private:
    // Browsers show frames without a delay (or a tiny one) for a tenth of a second.
    static double delayOf(const GraphicsControlBlock& control) {
        // DelayTime counts hundredths of a second, so 5 gives 0.05 s, while 0 and 1 give 0.1 s.
        return control.DelayTime <= 1 ? 0.1 : control.DelayTime / 100.0;
    }

    template <typename Visit>
    void forEachPixel(const GifImageDesc& desc, Visit visit) {
        int width = cairo_image_surface_get_width(canvas_.get()),
            height = cairo_image_surface_get_height(canvas_.get());
        int stride = cairo_image_surface_get_stride(canvas_.get());
        unsigned char* data = cairo_image_surface_get_data(canvas_.get());
        // The frame rectangle is clipped to the canvas, while index stays relative to the frame's
        // own raster: a frame at Left = -2 starts at canvas x 0 with raster column 2.
        for (int y = std::max(0, desc.Top); y < std::min(height, desc.Top + desc.Height); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
            for (int x = std::max(0, desc.Left); x < std::min(width, desc.Left + desc.Width); ++x)
                visit(row[x], std::size_t(y - desc.Top) * desc.Width + (x - desc.Left));
        }
        // The rows were written directly, so cairo has to be told its view of the pixels is stale.
        cairo_surface_mark_dirty(canvas_.get());
    }

    void paint(const SavedImage& image, const ColorMapObject& colors, int transparent) {
        forEachPixel(image.ImageDesc, [&](std::uint32_t& pixel, std::size_t index) {
            int entry = image.RasterBits[index];
            // Transparent entries and entries past the palette leave the pixel below untouched,
            // which is how the previous frame shows through.
            if (entry == transparent || entry >= colors.ColorCount) return;
            const GifColorType& c = colors.Colors[entry];
            // The pixel is always fully opaque, so premultiplied ARGB32 needs no scaling of the
            // colour channels.
            pixel = 0xFF000000u | std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
        });
    }

    void clearArea(const GifImageDesc& desc) {
        forEachPixel(desc, [](std::uint32_t& pixel, std::size_t) { pixel = 0; });
    }

    GifFileType* gif_;
    SurfacePtr canvas_;
};

// giflib has no text for some of its codes (and reports 0 for some failures).
std::string errorText(int code) {
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : "unreadable data");
}

int writeChunk(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the vector that encodeGif passed to EGifOpen; every chunk is appended, and the
    // full length is reported as written.
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// The application extension that makes viewers loop the animation for ever.
bool putLoopForEver(GifFileType* gif) {
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kForEver[] = {1, 0, 0};
    // The leader, the two blocks and the trailer must go out in this order; && stops at the first
    // failure.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kForEver, kForEver) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// One frame: its delay, then its pixels in a palette of their own.
bool putFrame(GifFileType* gif, const DecodedFrame& frame, int width, int height) {
    // Flattening on white makes every pixel opaque, so the colours readPixel returns are final and
    // the frame needs no transparent index.
    SurfacePtr flat = flattenOnWhite(frame.surface.get());
    if (!flat) return false;
    std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgba = readPixel(flat.get(), x, y);
            std::size_t i = std::size_t(y) * width + x;
            // readPixel packs red in the top byte, followed by green, blue and alpha.
            red[i] = rgba >> 24, green[i] = rgba >> 16 & 0xff, blue[i] = rgba >> 8 & 0xff;
        }
    constexpr int kPaletteSize = 256;
    int colours = kPaletteSize;
    GifColorType palette[kPaletteSize] = {};
    // Reduces the frame to at most 256 colours and fills indices with one palette entry per pixel.
    if (GifQuantizeBuffer(width, height, &colours, red.data(), green.data(), blue.data(), indices.data(),
                          palette) != GIF_OK)
        return false;
    // The delay goes in hundredths, rounded, so 0.1 s becomes 10.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, int(std::lround(frame.delay * 100)),
                                 NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, palette);
    if (!map) return false;
    // The graphics control extension must come before the image descriptor it applies to; each
    // frame sits at 0, 0, covers the whole screen and is not interlaced.
    bool done = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK &&
                EGifPutImageDesc(gif, 0, 0, width, height, false, map) == GIF_OK;
    for (int y = 0; done && y < height; ++y)
        done = EGifPutLine(gif, indices.data() + std::size_t(y) * width, width) == GIF_OK;
    // The map is freed whether or not the writes succeeded.
    GifFreeMapObject(map);
    return done;
}

bool putAnimation(GifFileType* gif, std::span<const DecodedFrame> frames, int width, int height) {
    // Asks for GIF89, which the graphics control and application extensions need.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8, background index 0 and no global colour table, since every frame brings
    // its own palette.
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) != GIF_OK || !putLoopForEver(gif)) return false;
    // NOLINTNEXTLINE(readability-use-anyofallof): the loop writes the frames, stopping at one that fails
    for (const auto& frame : frames) {
        cairo_surface_t* surface = frame.surface.get();
        // Every frame must have the first frame's size because each one covers the whole screen;
        // any other size, or a missing surface, fails the whole animation.
        if (!surface || cairo_image_surface_get_width(surface) != width ||
            cairo_image_surface_get_height(surface) != height || !putFrame(gif, frame, width, height))
            return false;
    }
    return true;
}

// The frames of an opened file, composed.
DecodedFrames readFrames(GifFileType* gif) {
    if (DGifSlurp(gif) != GIF_OK) return Error(errorText(gif->Error));
    // kMaxImageSide bounds the canvas before it is allocated from sizes the file itself states.
    if (gif->ImageCount == 0 || gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kMaxImageSide ||
        gif->SHeight > kMaxImageSide)
        return Error("GIF: no frames or bad screen size");
    return GifComposer(gif, newSurface(gif->SWidth, gif->SHeight)).compose();
}

}  // namespace

std::vector<std::uint8_t> encodeGif(std::span<const DecodedFrame> frames) {
    // Empty output means failure; the screen size comes from the first frame.
    if (frames.empty() || !frames.front().surface) return {};
    int width = cairo_image_surface_get_width(frames.front().surface.get());
    int height = cairo_image_surface_get_height(frames.front().surface.get());
    if (width == 0 || height == 0) return {};
    std::vector<std::uint8_t> bytes;
    int status = 0;
    GifFileType* gif = EGifOpen(&bytes, writeChunk, &status);
    if (!gif) return {};
    bool done = putAnimation(gif, frames, width, height);
    // The close is evaluated first, so the handle is closed even when writing failed; both must
    // succeed.
    done = EGifCloseFile(gif, &status) == GIF_OK && done;
    // A partial file is discarded, so callers see either empty or complete output.
    if (!done) bytes.clear();
    return bytes;
}

DecodedFrames decodeGif(std::span<const std::uint8_t> bytes) {
    // reader must outlive every giflib read; it lives until DGifCloseFile below.
    Reader reader{bytes};
    int status = 0;
    GifFileType* gif = DGifOpen(&reader, readChunk, &status);
    if (!gif) return Error(errorText(status));
    auto frames = readFrames(gif);
    // The composed frames are cairo copies of the canvas, so they do not depend on giflib's saved
    // images, which closing releases.
    DGifCloseFile(gif, &status);
    return frames;
}

}  // namespace kit
