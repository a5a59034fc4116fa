#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/base/Result.h"

using cairo_surface_t = struct _cairo_surface;

namespace kit {

// Image surfaces are Cairo ARGB32: premultiplied, one native-endian 32-bit word per pixel.
using SurfacePtr = std::shared_ptr<cairo_surface_t>;

// Owns a surface reference; null when the surface is in an error state.
SurfacePtr adoptSurface(cairo_surface_t* surface);
// A new transparent ARGB32 image surface, a reference the caller owns (an error surface when it
// cannot be made). Screen-sized pixel buffers sit in huge pages: every fresh page costs a fault on
// first touch, and a full-screen buffer has a thousand small ones.
cairo_surface_t* createArgb32Surface(int width, int height);
// A transparent ARGB32 surface; null for sizes beyond what images may have.
SurfacePtr newSurface(int width, int height);
// An ARGB32 copy of any surface; null when it cannot be made.
SurfacePtr copyAsArgb32(cairo_surface_t* surface);
// An opaque ARGB32 copy: the surface drawn over white (for formats without alpha); null when it
// cannot be made.
SurfacePtr flattenOnWhite(cairo_surface_t* source);
// One pixel as 0xRRGGBBAA, not premultiplied; 0 outside the surface.
std::uint32_t readPixel(cairo_surface_t* surface, int x, int y);
// Largest width or height a decoded image may have.
inline constexpr int kMaxImageSide = 16384;

struct DecodedFrame {
    SurfacePtr surface;
    double delay = 0;     // seconds
    bool opaque = false;  // every pixel is: the format has no transparency
};

// Decoders give at least one frame, or say why they cannot read the data.
using DecodedFrames = Result<std::vector<DecodedFrame>>;
DecodedFrames decodePng(std::span<const std::uint8_t> bytes);
DecodedFrames decodeJpeg(std::span<const std::uint8_t> bytes);
DecodedFrames decodeGif(std::span<const std::uint8_t> bytes);

// Encoders give no bytes when they fail.
std::vector<std::uint8_t> encodePng(cairo_surface_t* surface);
std::vector<std::uint8_t> encodeJpeg(cairo_surface_t* source, int quality);
// An animation looping for ever, each frame with its own palette of up to 256 colours and without
// transparency (frames are drawn over white); all frames must be of the first one's size.
std::vector<std::uint8_t> encodeGif(std::span<const DecodedFrame> frames);

}  // namespace kit
