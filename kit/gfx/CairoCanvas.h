#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"

// The libraries' own names, declared ahead of their headers.
using cairo_t = struct _cairo;            // NOLINT(bugprone-reserved-identifier): cairo's name
using PangoLayout = struct _PangoLayout;  // NOLINT(bugprone-reserved-identifier): Pango's name

namespace kit {

// Draws into a Cairo image surface of width x height points at a scale (pixels = points * scale).
// Text is placed where the deterministic metrics put it: every character at its own advance, drawn
// with a CJK font through Pango.
class CairoCanvas : public Canvas {
public:
    static constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

    CairoCanvas(Size size, double scale = 1);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void save() override;
    void restore() override;
    void concat(const AffineTransform& t) override;
    void clip(const Path& path) override;
    bool mayShow(const Rect& rect) const override;
    bool covers(const Rect& rect) const override;
    void setAlpha(double alpha) override;
    void beginGroup(double alpha) override;
    void endGroup() override;
    void fill(const Path& path, const Color& color) override;
    void stroke(const Path& path, const Color& color, const StrokeStyle& style) override;
    void drawImage(const Image& image, const Rect& box, ContentMode mode = ContentMode::ScaleToFill) override;
    void drawText(const std::string& utf8, const Rect& box, const TextStyle& style) override;

    // Paints every pixel with the colour (clear by default), outside any clip or transform.
    void clear(const Color& color = Color::clear());

    Size size() const { return size_; }
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The pixels: rows of `stride()` bytes, each pixel one native-endian 32-bit word 0xAARRGGBB,
    // premultiplied (SDL's ARGB8888).
    const unsigned char* pixels() const;
    int stride() const;
    // One pixel, in pixel coordinates, as 0xRRGGBBAA not premultiplied.
    std::uint32_t pixel(int x, int y) const;
    // A copy of the picture so far, with the canvas's scale.
    Image image() const&;
    // The same without a copy, for a canvas whose drawing is done: the image takes its pixels.
    Image image() &&;
    [[nodiscard]] bool writePNG(const std::string& path) const;

private:
    void setSource(const Color& color);
    void addPath(const Path& path);
    // The path of an area to fill or clip to.
    void addAreaPath(const Path& path);
    PangoLayout* layout();
    void drawLine(const std::string& utf8, Point baselineOrigin, const TextStyle& style);
    void drawNineParts(const Image& image, const Rect& box);
    void drawImagePart(const Image& image, const Rect& pixels, const Rect& box, bool tiled);
    cairo_surface_t* scaledDown(const Image& image, int width, int height);

    Size size_;
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoLayout* layout_ = nullptr;
    struct Group {
        double outerAlpha;       // the operation alpha in effect where the group began
        double alpha;            // what the group is painted with
        std::size_t savedDepth;  // savedAlphas_.size() inside the group: restore() stops there
    };

    // Pictures drawn at another size than they are, scaled once at the size they were drawn: a grid
    // draws the same pictures at the same sizes in every frame, and scaling is the dearest step of
    // drawing them. Blown-up copies are kept only up to kScaledPictureMaxPixels, so the cache stays
    // within a few screens. Each entry holds a reference on its picture; the oldest goes first.
    struct ScaledPicture {
        cairo_surface_t* picture;
        int width, height;
        cairo_surface_t* scaled;
    };
    static constexpr std::size_t kScaledPictureLimit = 64;
    static constexpr int kScaledPictureMaxPixels = 512 * 512;
    std::vector<ScaledPicture> scaledPictures_;

    double alpha_ = 1;
    std::vector<double> savedAlphas_;
    std::vector<Group> groups_;
};

}  // namespace kit
