#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"
#include "kit/gfx/ImageOrientation.h"

// cairo's own name, declared ahead of its header.
using cairo_surface_t = struct _cairo_surface;  // NOLINT(bugprone-reserved-identifier): cairo's name

namespace kit {

class Canvas;

// How a resizable image fills the part between its caps.
enum class ImageResizingMode { Tile, Stretch };

// A bitmap with a scale (pixels per point). Copies share the pixels, which never change once made:
// every operation returns a new image. An animated image (GIF) holds all its frames with their
// delays; the image itself shows the first frame.
class Image {
public:
    Image() = default;

    // PNG, JPEG or GIF, told apart by their signatures. Broken or unknown data gives no image and,
    // when `error` is given, a message.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, double scale = 1,
                                       std::string* error = nullptr);
    // Reads a file; a name ending in "@2x" or "@3x" (before the extension) sets the scale.
    static std::optional<Image> fromFile(const std::string& path, std::string* error = nullptr);
    static double scaleFromFileName(const std::string& path);
    // Takes a reference to an image surface in Cairo's ARGB32 format.
    static Image fromSurface(cairo_surface_t* surface, double scale = 1);
    // An image of the given size in points, filled with one colour.
    static Image filled(Size size, const Color& color, double scale = 1);
    // Generated artwork: whatever `draw` paints on a transparent canvas of the given size in points.
    static Image drawn(Size size, double scale, const std::function<void(Canvas&)>& draw);
    // Frames of an animation, each shown for its delay in seconds.
    static Image animated(const std::vector<Image>& frames, const std::vector<double>& delays);

    bool isNull() const { return frames_.empty(); }
    Size size() const;  // in points
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const { return scale_; }
    // Whether every pixel of the first frame is known to be opaque (a JPEG, a PNG without
    // transparency, a fill of an opaque colour): drawn over something, it hides it wholly.
    bool isOpaque() const { return !isNull() && frames_.front().opaque; }
    Image withScale(double scale) const;

    // One pixel as 0xRRGGBBAA, not premultiplied (the surface itself stores premultiplied ARGB);
    // 0 outside the image.
    std::uint32_t pixel(int x, int y) const;

    std::size_t frameCount() const { return frames_.size(); }
    Image frame(std::size_t index) const;
    double frameDelay(std::size_t index) const;
    double duration() const;  // sum of the delays

    // Encoders; no value for a null image or when the codec fails. JPEG quality is 0..1 and drops
    // the alpha channel (composited on white).
    std::optional<std::vector<std::uint8_t>> encodePNG() const;
    std::optional<std::vector<std::uint8_t>> encodeJPEG(double quality) const;
    // Every frame with its delay, looping for ever; drops the alpha channel (composited on white).
    // Frames of another size than the first fail.
    std::optional<std::vector<std::uint8_t>> encodeGIF() const;
    bool writePNG(const std::string& path) const;

    // How the pixels are to be turned to be seen upright; a JPEG's EXIF entry sets it. The
    // transformations and canvases use the pixels as stored.
    ImageOrientation orientation() const { return orientation_; }
    Image withOrientation(ImageOrientation orientation) const;

    // A resizable image keeps the cap insets (points) along its edges when drawn larger and fills
    // the middle in its resizing mode.
    Image resizable(const EdgeInsets& capInsets, ImageResizingMode mode) const;
    const EdgeInsets& capInsets() const { return capInsets_; }
    ImageResizingMode resizingMode() const { return resizingMode_; }

    // Transformations of the first frame; the scale is kept.
    // The image's shape in one colour: every pixel takes `color`, keeping its own coverage (first frame).
    Image tinted(const Color& color) const;
    Image scaledTo(Size size) const;             // in points, not keeping the aspect ratio
    Image rotatedQuarterTurns(int turns) const;  // clockwise on screen; negative turns go the other way
    Image rotatedBy(double radians) const;       // clockwise; the canvas grows to hold the turned image

    // The first frame's surface, for the Cairo canvas; null for a null image.
    cairo_surface_t* surface() const;

private:
    struct Frame {
        std::shared_ptr<cairo_surface_t> surface;
        double delay = 0;
        bool opaque = false;
    };
    std::vector<Frame> frames_;
    double scale_ = 1;
    ImageOrientation orientation_ = ImageOrientation::Up;
    EdgeInsets capInsets_;
    ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
};

}  // namespace kit
