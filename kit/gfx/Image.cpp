/*
 * Builds, transforms and encodes Image values, each an ordered list of frames sharing one scale,
 * with the first frame the one measured, drawn and transformed. Pixels live in ARGB32 cairo
 * surfaces made by newSurface, which caps the side length and puts large buffers in
 * huge-page-aligned memory. Decoding picks the PNG, JPEG or GIF codec by the leading bytes, and
 * the copying, flattening and pixel-reading helpers also serve those codecs. Transforms redraw
 * only the first frame into a fresh surface, so their result is a still image.
 */
#include "kit/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sys/mman.h>

#include <cairo.h>

#include "kit/base/FileManager.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/gfx/ImageCodec.h"
#include "kit/gfx/ImageSource.h"

namespace kit {

// Takes ownership of the surface; one in an error state is destroyed at once and null is returned,
// so a non-null SurfacePtr holds a surface with a success status.
SurfacePtr adoptSurface(cairo_surface_t* surface) {
    if (!surface) return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return {surface, cairo_surface_destroy};
}

namespace {

// 2 MiB.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Only its address matters: it tags the pixel buffer attached to large surfaces.
const cairo_user_data_key_t kPixelMemory{};

}  // namespace

cairo_surface_t* createArgb32Surface(int width, int height) {
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    std::size_t bytes = std::size_t(std::max(stride, 0)) * std::size_t(std::max(height, 0));
    // Buffers below one huge page use cairo's own allocation. For example, 1024 × 512 pixels has a
    // 4096-byte stride and needs exactly 2 MiB, so it takes the aligned path with one page.
    if (bytes < kHugePage) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Rounded up to whole huge pages, since aligned_alloc expects a size that is a multiple of the
    // alignment.
    std::size_t pages = (bytes + kHugePage - 1) / kHugePage;
    void* pixels = std::aligned_alloc(kHugePage, pages * kHugePage);
    // Any failure on this path falls back to an ordinary cairo surface rather than failing.
    if (!pixels) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    (void)::madvise(pixels, pages * kHugePage, MADV_HUGEPAGE);  // a hint: small pages still work
    // Zeroed so that a new surface starts fully transparent.
    std::memset(pixels, 0, bytes);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
    // Attaching the buffer with std::free hands it to the surface, and cairo frees it when the
    // surface is destroyed.
    if (cairo_surface_set_user_data(surface, &kPixelMemory, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    return surface;
}

SurfacePtr newSurface(int width, int height) {
    // Zero sizes pass, while negative or oversize sides give null.
    if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    return adoptSurface(createArgb32Surface(width, height));
}

SurfacePtr copyAsArgb32(cairo_surface_t* surface) {
    // Pending drawing on the source is flushed first so the copy includes it.
    cairo_surface_flush(surface);
    SurfacePtr copy =
        newSurface(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    if (!copy) return nullptr;
    cairo_t* cr = cairo_create(copy.get());
    cairo_set_source_surface(cr, surface, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of compositing over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy.get());
    return copy;
}

SurfacePtr flattenOnWhite(cairo_surface_t* source) {
    SurfacePtr flat =
        newSurface(cairo_image_surface_get_width(source), cairo_image_surface_get_height(source));
    if (!flat) return nullptr;
    cairo_t* cr = cairo_create(flat.get());
    // White goes down first and the source is painted over it, so every pixel of the result is
    // opaque.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(flat.get());
    return flat;
}

std::uint32_t readPixel(cairo_surface_t* surface, int x, int y) {
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    auto* row =
        cairo_image_surface_get_data(surface) + std::size_t(y) * cairo_image_surface_get_stride(surface);
    // Surface pixels are native premultiplied ARGB; the result is un-premultiplied RGBA with red
    // in the top byte.
    std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint32_t alpha = argb >> 24;
    // A fully transparent pixel has no colour to recover, and returning here also avoids dividing
    // by zero.
    if (alpha == 0) return 0;
    // Divides out alpha with rounding: alpha 128 with stored red 64 gives (64*255 + 64) / 128 =
    // 128.
    auto channel = [&](int shift) { return ((argb >> shift & 0xFF) * 255 + alpha / 2) / alpha; };
    return channel(16) << 24 | channel(8) << 16 | channel(0) << 8 | alpha;
}

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
    // Bytes compare as unsigned, so "\x89" matches 0x89 whatever the signedness of char.
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Draws `source` into a new surface of the given pixel size through `place`, which sets up the
// transform from source pixels to target pixels.
template <typename Place>
SurfacePtr redraw(cairo_surface_t* source, int width, int height, cairo_filter_t filter, Place place) {
    SurfacePtr target = newSurface(width, height);
    if (!target) return nullptr;
    cairo_t* cr = cairo_create(target.get());
    place(cr);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    // PAD repeats the edge pixels, so filtering at the border does not blend in transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // The fill covers the source's own extent in source coordinates, which place maps onto the
    // target.
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(source), cairo_image_surface_get_height(source));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target.get());
    return target;
}

// The frames of the format the bytes start like.
DecodedFrames decodeFrames(std::span<const std::uint8_t> bytes) {
    // Only the leading signature picks the codec; anything else is refused with an error.
    if (startsWith(bytes, "\x89PNG")) return decodePng(bytes);
    if (startsWith(bytes, "\xFF\xD8")) return decodeJpeg(bytes);
    if (startsWith(bytes, "GIF8")) return decodeGif(bytes);
    return Error(bytes.empty() ? "no image data" : "unknown image format");
}

int pixelsFor(double points, double scale) {
    // Rounded, with negatives clamped: 10.3 points at scale 2 give 21 pixels, and -4 points give
    // 0.
    return std::max(0, static_cast<int>(std::lround(points * scale)));
}

}  // namespace

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes, double scale, std::string* error) {
    auto decoded = decodeFrames(bytes);
    if (!decoded.ok()) {
        if (error) *error = decoded.error().message;
        return std::nullopt;
    }
    Image image;
    // A non-positive scale falls back to 1, here and in the other factories.
    image.scale_ = scale > 0 ? scale : 1;
    for (auto& frame : decoded.value()) image.frames_.push_back({frame.surface, frame.delay, frame.opaque});
    // Orientation comes from the EXIF properties when they can be read; otherwise it keeps its
    // default.
    if (auto properties = ImageSource::properties(bytes))
        image.orientation_ = ImageSource::orientationFromExif(properties->orientation);
    return image;
}

std::optional<Image> Image::fromFile(const std::string& path, std::string* error) {
    auto bytes = FileManager::readFile(path);
    if (!bytes.ok()) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    return decode({reinterpret_cast<const std::uint8_t*>(bytes.value().data()), bytes.value().size()},
                  scaleFromFileName(path), error);
}

double Image::scaleFromFileName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    auto at = name.rfind('@');
    // The marker must end the name as '@', one digit and 'x', so "@10x" and "@2" both give 1.
    if (at == std::string::npos || name.size() != at + 3 || name.back() != 'x') return 1;
    char digit = name[at + 1];
    return digit >= '1' && digit <= '9' ? digit - '0' : 1;
}

Image Image::fromSurface(cairo_surface_t* surface, double scale) {
    Image image;
    image.scale_ = scale > 0 ? scale : 1;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return image;
    SurfacePtr kept;
    // An ARGB32 image surface is shared by reference rather than copied, so later drawing into it
    // shows in the image; any other kind of surface is copied.
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(surface);
        kept = SurfacePtr(cairo_surface_reference(surface), cairo_surface_destroy);
    } else {
        kept = copyAsArgb32(surface);
    }
    // A null, failed or uncopyable surface leaves a frameless image that still has its scale.
    if (kept) image.frames_.push_back({kept, 0});
    return image;
}

Image Image::filled(Size size, const Color& color, double scale) {
    Image image;
    image.scale_ = scale > 0 ? scale : 1;
    SurfacePtr surface =
        newSurface(pixelsFor(size.width, image.scale_), pixelsFor(size.height, image.scale_));
    if (!surface) return image;
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    // Only a colour with full alpha marks the frame opaque.
    image.frames_.push_back({surface, 0, color.a >= 1});
    return image;
}

Image Image::tinted(const Color& color) const {
    if (isNull()) return {};
    Image image;
    image.scale_ = scale_;
    SurfacePtr surface = newSurface(pixelWidth(), pixelHeight());
    if (!surface) return image;
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    // The first frame's alpha is the mask, so the colour shows wherever the image has coverage and
    // the image's own colours are ignored.
    cairo_mask_surface(cr, frames_.front().surface.get(), 0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    image.frames_.push_back({surface, 0});
    return image;
}

Image Image::drawn(Size size, double scale, const std::function<void(Canvas&)>& draw) {
    CairoCanvas canvas(size, scale);
    draw(canvas);
    return std::move(canvas).image();
}

Image Image::animated(const std::vector<Image>& frames, const std::vector<double>& delays) {
    Image image;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A skipped null frame still uses up its delay slot, since delays is indexed by position
        // in frames.
        if (frames[i].isNull()) continue;
        // The first non-null frame sets the scale, and later frames take it whatever their own
        // scale was.
        if (image.isNull()) image.scale_ = frames[i].scale_;
        // Only each input's first frame is taken; a missing delay becomes 0.1 s.
        image.frames_.push_back({frames[i].frames_.front().surface, i < delays.size() ? delays[i] : 0.1});
    }
    return image;
}

Size Image::size() const {
    // Points are pixels divided by scale: 200 pixels at scale 2 are 100 points.
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

int Image::pixelWidth() const {
    return isNull() ? 0 : cairo_image_surface_get_width(surface());
}

int Image::pixelHeight() const {
    return isNull() ? 0 : cairo_image_surface_get_height(surface());
}

Image Image::withScale(double scale) const {
    Image image = *this;
    // A non-positive scale keeps the old one.
    if (scale > 0) image.scale_ = scale;
    return image;
}

Image Image::withOrientation(ImageOrientation orientation) const {
    Image image = *this;
    image.orientation_ = orientation;
    return image;
}

Image Image::resizable(const EdgeInsets& capInsets, ImageResizingMode mode) const {
    Image image = *this;
    image.capInsets_ = capInsets;
    image.resizingMode_ = mode;
    return image;
}

std::uint32_t Image::pixel(int x, int y) const {
    return isNull() ? 0 : readPixel(surface(), x, y);
}

Image Image::frame(std::size_t index) const {
    Image image;
    image.scale_ = scale_;
    // An out-of-range index gives a frameless image that keeps the scale; the picked frame drops
    // its delay.
    if (index < frames_.size()) image.frames_.push_back({frames_[index].surface, 0, frames_[index].opaque});
    return image;
}

double Image::frameDelay(std::size_t index) const {
    return index < frames_.size() ? frames_[index].delay : 0;
}

double Image::duration() const {
    double total = 0;
    // For a still image this is normally 0, since single frames are stored with delay 0.
    for (auto& frame : frames_) total += frame.delay;
    return total;
}

std::optional<std::vector<std::uint8_t>> Image::encodePNG() const {
    if (isNull()) return std::nullopt;
    auto bytes = encodePng(surface());
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Image::encodeJPEG(double quality) const {
    if (isNull()) return std::nullopt;
    // Quality runs from 0 to 1 and is rounded to a percentage, so 0.85 becomes 85.
    auto bytes = encodeJpeg(surface(), static_cast<int>(std::lround(quality * 100)));
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Image::encodeGIF() const {
    std::vector<DecodedFrame> frames;
    // Every frame goes in, so a still image becomes a one-frame GIF; encodeGif's empty output on
    // failure becomes nullopt.
    for (const auto& frame : frames_) frames.push_back({frame.surface, frame.delay});
    auto bytes = encodeGif(frames);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

bool Image::writePNG(const std::string& path) const {
    auto bytes = encodePNG();
    if (!bytes) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // The stream's state after writing shows whether both the open and the write succeeded.
    return static_cast<bool>(file);
}

Image Image::scaledTo(Size size) const {
    if (isNull()) return *this;
    // Target pixels come from the requested points at the image's own scale: 100 × 50 pixels at
    // scale 2 resized to 25 × 25 points become 50 × 50 pixels, with sx 0.5 and sy 1.
    int width = pixelsFor(size.width, scale_), height = pixelsFor(size.height, scale_);
    double sx = double(width) / pixelWidth(), sy = double(height) / pixelHeight();
    Image image;
    image.scale_ = scale_;
    if (auto s = redraw(surface(), width, height, CAIRO_FILTER_GOOD,
                        [&](cairo_t* cr) { cairo_scale(cr, sx, sy); }))
        image.frames_.push_back({s, 0});
    return image;
}

Image Image::rotatedQuarterTurns(int turns) const {
    if (isNull()) return *this;
    // Brings any count into 0 to 3, so -1 becomes 3 and 5 becomes 1.
    turns = ((turns % 4) + 4) % 4;
    int w = pixelWidth(), h = pixelHeight();
    // Odd turns swap width and height.
    int width = turns % 2 ? h : w, height = turns % 2 ? w : h;
    Image image;
    image.scale_ = scale_;
    // Moves the target's centre to the origin, rotates, then moves back by half the source size,
    // so the source centre lands on the target centre.
    auto place = [&](cairo_t* cr) {
        cairo_translate(cr, width / 2.0, height / 2.0);
        cairo_rotate(cr, turns * std::numbers::pi / 2);
        cairo_translate(cr, -w / 2.0, -h / 2.0);
    };
    // Nearest filtering is enough because a quarter turn lands each pixel exactly on a pixel.
    if (auto s = redraw(surface(), width, height, CAIRO_FILTER_NEAREST, place))
        image.frames_.push_back({s, 0});
    return image;
}

Image Image::rotatedBy(double radians) const {
    if (isNull()) return *this;
    int w = pixelWidth(), h = pixelHeight();
    double cs = std::abs(std::cos(radians)), sn = std::abs(std::sin(radians));
    // The target is the bounding box of the turned image, and the epsilon keeps rounding error
    // from adding a pixel: 100 × 50 turned by pi/2 computes a width a hair above 50, which would
    // otherwise round up to 51. At 45 degrees, 100 × 100 gives 142 × 142.
    int width = static_cast<int>(std::ceil(w * cs + h * sn - 1e-6));
    int height = static_cast<int>(std::ceil(w * sn + h * cs - 1e-6));
    Image image;
    image.scale_ = scale_;
    auto place = [&](cairo_t* cr) {
        cairo_translate(cr, width / 2.0, height / 2.0);
        cairo_rotate(cr, radians);
        cairo_translate(cr, -w / 2.0, -h / 2.0);
    };
    if (auto s = redraw(surface(), width, height, CAIRO_FILTER_GOOD, place)) image.frames_.push_back({s, 0});
    return image;
}

cairo_surface_t* Image::surface() const {
    // The pixel accessors all read this first frame.
    return isNull() ? nullptr : frames_.front().surface.get();
}

}  // namespace kit
