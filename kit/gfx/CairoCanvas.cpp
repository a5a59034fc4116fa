#include "kit/gfx/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <unicode/uchar.h>

#include "kit/base/LeakCheck.h"
#include "kit/gfx/CharacterClass.h"
#include "kit/gfx/CharacterCluster.h"
#include "kit/gfx/FontLibrary.h"
#include "kit/gfx/ImageCodec.h"
#include "kit/gfx/Utf8.h"

#if defined(KIT_LEAK_CHECKED)
// fontconfig, reached through Pango, keeps allocations it never frees. Every program that draws
// text would fail under LeakSanitizer; weak, so a program may still define its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
#endif

namespace kit {

namespace {

int surfacePixelsFor(double points, double scale) {
    return std::max(1, static_cast<int>(std::lround(points * scale)));
}

// The rectangle `path` is when it is one as Path::addRect makes it.
std::optional<Rect> rectangleOf(const Path& path) {
    const auto& e = path.elements();
    bool shaped = e.size() == 5 && e[0].op == Path::Op::Move && e[1].op == Path::Op::Line &&
                  e[2].op == Path::Op::Line && e[3].op == Path::Op::Line && e[4].op == Path::Op::Close;
    if (!shaped) return std::nullopt;
    Point a = e[0].points[0], b = e[1].points[0], c = e[2].points[0], d = e[3].points[0];
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x) return std::nullopt;
    return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// The pixel edge nearest to `edge`. An edge exactly between two pixels goes the same way wherever it
// was worked out from (one view's bottom, the next one's top), whatever the rounding on the way.
double nearestPixelEdge(double edge) {
    constexpr double kHair = 1e-6;
    return std::floor(edge + 0.5 + kHair);
}

// From `from` to `to` in device pixels, on whole pixels: what is thinner than a pixel keeps one.
std::pair<double, double> onWholePixels(double from, double to) {
    double low = nearestPixelEdge(std::min(from, to)), high = nearestPixelEdge(std::max(from, to));
    if (high == low && from != to) high = low + 1;
    return {low, high};
}

}  // namespace

// The screen's points fill its pixels exactly, even where their size at the scale is not whole: a
// last column half covered would mix the screen's edge with what lies under it.
CairoCanvas::CairoCanvas(Size size, double scale)
    : size_(size),
      scale_(scale > 0 ? scale : 1),
      surface_(
          createArgb32Surface(surfacePixelsFor(size.width, scale_), surfacePixelsFor(size.height, scale_))),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, pixelWidth() / size_.width, pixelHeight() / size_.height);
}

CairoCanvas::~CairoCanvas() {
    for (auto& entry : scaledPictures_) {
        cairo_surface_destroy(entry.scaled);
        cairo_surface_destroy(entry.picture);
    }
    if (layout_) g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CairoCanvas::save() {
    cairo_save(cr_);
    savedAlphas_.push_back(alpha_);
}

void CairoCanvas::restore() {
    if (savedAlphas_.size() <= (groups_.empty() ? 0 : groups_.back().savedDepth)) return;
    cairo_restore(cr_);
    alpha_ = savedAlphas_.back();
    savedAlphas_.pop_back();
}

void CairoCanvas::concat(const AffineTransform& t) {
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr_, &m);
}

void CairoCanvas::clip(const Path& path) {
    addAreaPath(path);
    cairo_clip(cr_);
}

// The clip's extents in current coordinates; edges that only touch count, for antialiased edges.
bool CairoCanvas::mayShow(const Rect& rect) const {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    return rect.minX() <= x2 && x1 <= rect.maxX() && rect.minY() <= y2 && y1 <= rect.maxY();
}

// Only upright: a turned rectangle that holds the clip's extents may still leave corners of it.
bool CairoCanvas::covers(const Rect& rect) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    if (alpha_ < 1 || m.xy != 0 || m.yx != 0) return false;
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    return rect.minX() <= x1 && x2 <= rect.maxX() && rect.minY() <= y1 && y2 <= rect.maxY();
}

void CairoCanvas::setAlpha(double alpha) {
    alpha_ *= std::clamp(alpha, 0.0, 1.0);
}

// Cairo applies alpha per operation; a group renders into an intermediate surface that is then
// painted once, which is how a translucent view must look.
void CairoCanvas::beginGroup(double alpha) {
    groups_.push_back({alpha_, alpha_ * std::clamp(alpha, 0.0, 1.0), savedAlphas_.size()});
    alpha_ = 1;
    cairo_push_group(cr_);
}

void CairoCanvas::endGroup() {
    if (groups_.empty()) return;
    Group group = groups_.back();
    while (savedAlphas_.size() > group.savedDepth) restore();
    groups_.pop_back();
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, group.alpha);
    alpha_ = group.outerAlpha;
}

void CairoCanvas::fill(const Path& path, const Color& color) {
    addAreaPath(path);
    setSource(color);
    cairo_fill(cr_);
}

void CairoCanvas::stroke(const Path& path, const Color& color, const StrokeStyle& style) {
    addPath(path);
    setSource(color);
    cairo_set_line_width(cr_, style.width);
    cairo_set_dash(cr_, style.dashes.data(), static_cast<int>(style.dashes.size()), style.dashPhase);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
}

void CairoCanvas::drawImage(const Image& image, const Rect& box, ContentMode mode) {
    if (image.isNull() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return;
    if (image.capInsets() != EdgeInsets{} && mode == ContentMode::ScaleToFill) {
        drawNineParts(image, box);
        return;
    }
    Rect target = contentRect(image.size(), box, mode);
    if (target.isEmpty()) return;
    cairo_surface_t* picture = image.surface();
    int width = image.pixelWidth(), height = image.pixelHeight();
    // Upright and of another size on the surface: drawn from a copy of that size (a placeholder
    // blown up to a grid tile is as dear to scale as a photo shrunk to one).
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    if (m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0) {
        int shownWidth = int(std::lround(target.width() * m.xx));
        int shownHeight = int(std::lround(target.height() * m.yy));
        bool smaller = shownWidth < width && shownHeight < height;
        bool largerButSmall = shownWidth >= width && shownHeight >= height &&
                              (shownWidth > width || shownHeight > height) &&
                              shownWidth * shownHeight <= kScaledPictureMaxPixels;
        if (shownWidth > 0 && shownHeight > 0 && (smaller || largerButSmall)) {
            picture = scaledDown(image, shownWidth, shownHeight);
            width = shownWidth;
            height = shownHeight;
        }
    }
    cairo_save(cr_);
    cairo_translate(cr_, target.x(), target.y());
    cairo_scale(cr_, target.width() / width, target.height() / height);
    cairo_rectangle(cr_, 0, 0, width, height);
    cairo_clip(cr_);
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha_);
    cairo_restore(cr_);
}

cairo_surface_t* CairoCanvas::scaledDown(const Image& image, int width, int height) {
    cairo_surface_t* picture = image.surface();
    for (auto& entry : scaledPictures_)
        if (entry.picture == picture && entry.width == width && entry.height == height) return entry.scaled;
    if (scaledPictures_.size() == kScaledPictureLimit) {
        cairo_surface_destroy(scaledPictures_.front().scaled);
        cairo_surface_destroy(scaledPictures_.front().picture);
        scaledPictures_.erase(scaledPictures_.begin());
    }
    cairo_surface_t* scaled = createArgb32Surface(width, height);
    cairo_t* cr = cairo_create(scaled);
    cairo_scale(cr, double(width) / image.pixelWidth(), double(height) / image.pixelHeight());
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    scaledPictures_.push_back({cairo_surface_reference(picture), width, height, scaled});
    return scaled;
}

// A resizable image: the corners as they are, the edges and the middle stretched or tiled to
// fill what is between them.
void CairoCanvas::drawNineParts(const Image& image, const Rect& box) {
    const EdgeInsets& caps = image.capInsets();
    double s = image.scale();
    double xs[] = {box.minX(), box.minX() + caps.left, box.maxX() - caps.right, box.maxX()};
    double ys[] = {box.minY(), box.minY() + caps.top, box.maxY() - caps.bottom, box.maxY()};
    double us[] = {0, caps.left * s, image.pixelWidth() - caps.right * s, double(image.pixelWidth())};
    double vs[] = {0, caps.top * s, image.pixelHeight() - caps.bottom * s, double(image.pixelHeight())};
    bool tiles = image.resizingMode() == ImageResizingMode::Tile;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            drawImagePart(image, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]},
                          {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                          tiles && (row == 1 || column == 1));
}

// Pixels of the image into a box in points: stretched, or repeated at the image's own scale.
void CairoCanvas::drawImagePart(const Image& image, const Rect& pixels, const Rect& box, bool tiled) {
    if (pixels.isEmpty() || box.isEmpty()) return;
    cairo_surface_t* part = cairo_surface_create_for_rectangle(image.surface(), pixels.x(), pixels.y(),
                                                               pixels.width(), pixels.height());
    cairo_save(cr_);
    cairo_rectangle(cr_, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cr_);
    cairo_translate(cr_, box.x(), box.y());
    if (tiled)
        cairo_scale(cr_, 1 / image.scale(), 1 / image.scale());
    else
        cairo_scale(cr_, box.width() / pixels.width(), box.height() / pixels.height());
    cairo_set_source_surface(cr_, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), tiled ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha_);
    cairo_restore(cr_);
    cairo_surface_destroy(part);
}

void CairoCanvas::drawText(const std::string& utf8, const Rect& box, const TextStyle& style) {
    double y = box.y();
    for (auto& line : layoutText(utf8, style.font, style.layout)) {
        drawLine(line.text, {alignedX(line.width, box, style.alignment), y + style.font.ascender()}, style);
        y += style.font.lineHeight() + style.layout.lineSpacing;
    }
}

namespace {

// One shaped glyph of a line, with what the metrics give its cluster.
struct PlacedGlyph {
    PangoGlyphInfo* glyph;
    double metric;      // its share of what the metrics give the characters of its cluster
    double kerning;     // the style's kerning after each of those characters (on the cluster's last glyph)
    bool proportional;  // Latin and the like, rather than a full-width character
    double inkCentre;   // the middle of the glyph's ink, from its origin, as the font places it
};

double inkCentreOf(PangoFont* font, PangoGlyph glyph) {
    PangoRectangle ink{};
    pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
    return ink.x + ink.width / 2.0;
}

// Where the cluster of glyph `i` ends in the run's item: where the next cluster begins.
int clusterEnd(const PangoGlyphItem& run, int i) {
    const PangoGlyphString* glyphs = run.glyphs;
    int cluster = glyphs->log_clusters[i];
    for (int j = i + 1; j < glyphs->num_glyphs; ++j)
        if (glyphs->log_clusters[j] != cluster) return glyphs->log_clusters[j];
    return run.item->length;
}

// A line's characters and its user-perceived characters as the metrics measure them.
struct LineText {
    struct Cluster {
        std::size_t byteOffset;
        double advance;  // without kerning
        bool fullWidth;  // takes its advance exactly, rather than stretching with the letters beside it
    };
    std::size_t length;
    std::vector<DecodedChar> chars;
    std::vector<CharacterCluster> clusters;
    std::vector<Cluster> measured;

    LineText(const std::string& utf8, const Font& font)
        : length(utf8.size()), chars(decodeUtf8(utf8)), clusters(clustersOf(chars)) {
        for (CharacterCluster cluster : clusters)
            measured.push_back({chars[cluster.first].byteOffset, font.advance(chars, cluster),
                                isFullWidth(chars[cluster.first].ch) || isEmojiCluster(chars, cluster)});
    }
    std::size_t byteEnd(CharacterCluster cluster) const {
        return cluster.end() < chars.size() ? chars[cluster.end()].byteOffset : length;
    }
};

// The line as Pango is given it: a control character but the tab as a zero-width space. The metrics
// give the controls no width and no ink, and Pango a zero-width space, where it would end the text at
// a NUL and draw the other controls as boxes of hex digits.
std::string shapedText(const std::string& utf8) {
    constexpr char32_t kZeroWidthSpace = 0x200B;
    std::string shaped;
    for (const DecodedChar& c : decodeUtf8(utf8)) {
        bool control = u_charType(UChar32(c.ch)) == U_CONTROL_CHAR && c.ch != '\t';
        appendUtf8(shaped, control ? kZeroWidthSpace : c.ch);
    }
    return shaped;
}

// What the metrics give the characters from byte `begin` to `end` of the line, shared among the
// glyphs that draw them by the widths the font gives those glyphs. A cluster the fonts hold is one
// glyph (a family joined with zero-width joiners, a skin tone); one they do not hold is its parts,
// side by side in its advance.
void placeCluster(std::vector<PlacedGlyph>& placed, const PangoGlyphItem& run, int from, int to,
                  std::size_t begin, std::size_t end, const LineText& text, const TextStyle& style) {
    double metric = 0, kerning = 0;
    bool proportional = true;
    auto first =
        std::lower_bound(text.measured.begin(), text.measured.end(), begin,
                         [](const LineText::Cluster& c, std::size_t at) { return c.byteOffset < at; });
    for (auto c = first; c != text.measured.end() && c->byteOffset < end; ++c) {
        if (c->byteOffset == begin) proportional = !c->fullWidth;
        metric += c->advance * PANGO_SCALE;
        kerning += style.layout.kerning * PANGO_SCALE;
    }
    PangoGlyphInfo* glyphs = run.glyphs->glyphs;
    double natural = 0;
    for (int i = from; i < to; ++i) natural += glyphs[i].geometry.width;
    for (int i = from; i < to; ++i) {
        double share = natural > 0 ? glyphs[i].geometry.width / natural : i == from ? 1 : 0;
        placed.push_back({&glyphs[i], metric * share, i + 1 == to ? kerning : 0, proportional,
                          inkCentreOf(run.item->analysis.font, glyphs[i].glyph)});
    }
}

std::vector<PlacedGlyph> placedGlyphs(PangoLayoutLine* line, const LineText& text, const TextStyle& style) {
    std::vector<PlacedGlyph> placed;
    for (GSList* item = line ? line->runs : nullptr; item; item = item->next) {
        auto* run = static_cast<PangoGlyphItem*>(item->data);
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs;) {
            int next = i + 1;
            while (next < glyphs->num_glyphs && glyphs->log_clusters[next] == glyphs->log_clusters[i]) ++next;
            auto offset = std::size_t(run->item->offset);
            placeCluster(placed, *run, i, next, offset + std::size_t(glyphs->log_clusters[i]),
                         offset + std::size_t(clusterEnd(*run, i)), text, style);
            i = next;
        }
    }
    return placed;
}

// A glyph given another advance keeps its ink where the font put it within its advance. A font
// that draws a character wider than the metrics (a CJK font's curly quotes are full-width, the
// opening ones inked in the right half) would otherwise leave the ink outside the narrower box,
// hidden under the next character. The kerning is space after the character: it moves no ink.
void setAdvance(PlacedGlyph& placed, double width, double kerning) {
    PangoGlyphGeometry& geometry = placed.glyph->geometry;
    if (geometry.width > 0)
        geometry.x_offset += int(std::lround((width - geometry.width) * placed.inkCentre / geometry.width));
    geometry.width = int(std::lround(width + kerning));
}

// A glyph the font draws far wider than the metrics allow for (a CJK font's full-width curly quotes
// among proportional text) would squeeze the letters around it if it stretched with them.
constexpr double kFarWider = 1.5;

bool stretchesWithItsRun(const PlacedGlyph& placed) {
    bool farWider = placed.metric > 0 && placed.glyph->geometry.width > kFarWider * placed.metric;
    return placed.proportional && !farWider;
}

// Full-width characters take exactly their metric advance, and so does a glyph far wider than its
// metric. A run of the other proportional glyphs keeps the font's own spacing, stretched evenly so
// the run ends where the metrics end it: letter by letter the table differs from the font, and
// placing each letter by the table spaces words unevenly.
void fitToMetrics(std::vector<PlacedGlyph>& placed) {
    for (std::size_t i = 0; i < placed.size();) {
        if (!stretchesWithItsRun(placed[i])) {
            setAdvance(placed[i], placed[i].metric, placed[i].kerning);
            ++i;
            continue;
        }
        std::size_t end = i;
        double natural = 0, metric = 0;
        for (; end < placed.size() && stretchesWithItsRun(placed[end]); ++end) {
            natural += placed[end].glyph->geometry.width;
            metric += placed[end].metric;
        }
        double scale = natural > 0 ? metric / natural : 0, before = 0;
        for (; i < end; ++i) {
            double after = before + placed[i].glyph->geometry.width;
            setAdvance(placed[i], double(std::lround(after * scale) - std::lround(before * scale)),
                       double(std::lround(placed[i].kerning)));
            before = after;
        }
    }
}

// Colour emoji glyphs are about a quarter wider than an em; drawn smaller they fit the full-width
// advance the metrics give them instead of running into their neighbours.
constexpr double kEmojiScale = 0.8;

PangoAttrList* emojiSizes(const LineText& text, const Font& font) {
    PangoAttrList* attributes = pango_attr_list_new();
    for (CharacterCluster cluster : text.clusters) {
        if (!isEmojiCluster(text.chars, cluster)) continue;
        PangoAttribute* size = pango_attr_size_new_absolute(int(font.pointSize * kEmojiScale * PANGO_SCALE));
        size->start_index = unsigned(text.chars[cluster.first].byteOffset);
        size->end_index = unsigned(text.byteEnd(cluster));
        pango_attr_list_insert(attributes, size);
    }
    return attributes;
}

}  // namespace

// Pango shapes the line with the real font; then the advances are replaced so that the line takes
// exactly the width the metrics gave it.
// Made for the first text: a canvas that draws none needs no fonts, nor waits for them.
PangoLayout* CairoCanvas::layout() {
    if (layout_) return layout_;
    FontLibrary::waitUntilLoaded();
    layout_ = pango_cairo_create_layout(cr_);
    // Unhinted metrics: glyph shapes are not snapped to pixels, so they sit where the metrics say.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
    cairo_font_options_destroy(options);
    return layout_;
}

void CairoCanvas::drawLine(const std::string& utf8, Point origin, const TextStyle& style) {
    if (utf8.empty()) return;
    PangoLayout* text = layout();
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description,
                                      style.font.name.empty() ? kFontFamily : style.font.name.c_str());
    pango_font_description_set_absolute_size(description, style.font.pointSize * PANGO_SCALE);
    pango_font_description_set_weight(description, style.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(text, description);
    pango_font_description_free(description);
    std::string shaped = shapedText(utf8);
    pango_layout_set_text(text, shaped.data(), static_cast<int>(shaped.size()));
    LineText lineText(shaped, style.font);
    PangoAttrList* attributes = emojiSizes(lineText, style.font);
    pango_layout_set_attributes(text, attributes);
    pango_attr_list_unref(attributes);
    pango_cairo_update_layout(cr_, text);

    PangoLayoutLine* line = pango_layout_get_line_readonly(text, 0);
    auto placed = placedGlyphs(line, lineText, style);
    fitToMetrics(placed);

    setSource(style.color);
    cairo_move_to(cr_, origin.x, origin.y);
    if (line) pango_cairo_show_layout_line(cr_, line);
    cairo_new_path(cr_);
}

void CairoCanvas::clear(const Color& color) {
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

int CairoCanvas::pixelWidth() const {
    return cairo_image_surface_get_width(surface_);
}

int CairoCanvas::pixelHeight() const {
    return cairo_image_surface_get_height(surface_);
}

const unsigned char* CairoCanvas::pixels() const {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int CairoCanvas::stride() const {
    return cairo_image_surface_get_stride(surface_);
}

std::uint32_t CairoCanvas::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    return readPixel(surface_, x, y);
}

Image CairoCanvas::image() const& {
    return Image::fromSurface(copyAsArgb32(surface_).get(), scale_);
}

Image CairoCanvas::image() && {
    return Image::fromSurface(surface_, scale_);
}

bool CairoCanvas::writePNG(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void CairoCanvas::setSource(const Color& color) {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a * alpha_);
}

// Upright rectangles (views' backgrounds, their clips, separators) fill whole pixels, as the
// platform's layers do: at a scale that puts their edges inside pixels, two rows meeting in a pixel
// would each cover part of it and let what lies under them show through the seam.
void CairoCanvas::addAreaPath(const Path& path) {
    auto rect = rectangleOf(path);
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    if (!rect || m.xy != 0 || m.yx != 0) return addPath(path);
    double x0 = rect->minX(), y0 = rect->minY(), x1 = rect->maxX(), y1 = rect->maxY();
    cairo_user_to_device(cr_, &x0, &y0);
    cairo_user_to_device(cr_, &x1, &y1);
    auto [left, right] = onWholePixels(x0, x1);
    auto [top, bottom] = onWholePixels(y0, y1);
    cairo_device_to_user(cr_, &left, &top);
    cairo_device_to_user(cr_, &right, &bottom);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, left, top, right - left, bottom - top);
}

void CairoCanvas::addPath(const Path& path) {
    cairo_new_path(cr_);
    for (auto& e : path.elements()) {
        switch (e.op) {
            case Path::Op::Move:
                cairo_move_to(cr_, e.points[0].x, e.points[0].y);
                break;
            case Path::Op::Line:
                cairo_line_to(cr_, e.points[0].x, e.points[0].y);
                break;
            case Path::Op::Curve:
                cairo_curve_to(cr_, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case Path::Op::Close:
                cairo_close_path(cr_);
                break;
        }
    }
}

}  // namespace kit
