#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Geometry.h"

namespace kit {

class AttributedString;
class Image;

enum class TextAlignment { Left, Center, Right };

// How an image is fitted into a box (the image view's content modes).
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// Where content of the given size goes in a box under a content mode (it may overflow the box).
Rect contentRect(Size content, const Rect& box, ContentMode mode);
// Left edge of a line of the given width in a box.
double alignedX(double lineWidth, const Rect& box, TextAlignment alignment);

// A path of lines, curves and arcs in the canvas's current coordinates.
class Path {
public:
    enum class Op { Move, Line, Curve, Close };
    struct Element {
        Op op;
        Point points[3];
    };
    enum class End { Open, Closed };
    // Which way an arc turns, as seen on screen (y grows downwards).
    enum class Turn { Clockwise, Counterclockwise };

    // Straight lines through the points in order; a closed one returns to the first point.
    static Path polyline(const std::vector<Point>& points, End end = End::Open);
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point c1, Point c2, Point end);
    void addArc(Point center, double radius, double startAngle, double endAngle, Turn turn);
    void addRect(const Rect& r);
    void addRoundedRect(const Rect& r, double radius);
    void addEllipse(const Rect& r);
    void close();
    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    Rect bounds() const;

private:
    std::vector<Element> elements_;
};

struct StrokeStyle {
    double width = 1;
    std::vector<double> dashes;  // on, off, ... lengths; empty: solid
    double dashPhase = 0;

    static StrokeStyle solid(double width) {
        StrokeStyle style;
        style.width = width;
        return style;
    }
};

struct TextStyle {
    Font font;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    TextLayoutOptions layout;
};

// The drawing surface a view draws itself into. Coordinates are points; the canvas keeps a
// graphics state (transform, clip, alpha) that save() and restore() push and pop.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void concat(const AffineTransform& t) = 0;
    virtual void translate(double dx, double dy) { concat(AffineTransform::translation(dx, dy)); }
    virtual void clip(const Path& path) = 0;
    // Whether something drawn inside `rect` (current coordinates) could show through the clip: what
    // lies wholly outside need not be drawn. A canvas that keeps every operation always says yes.
    virtual bool mayShow(const Rect&) const { return true; }
    // Whether opaque paint over all of `rect` (current coordinates) would hide everything the clip
    // lets through, so that what is drawn before it cannot be seen. A canvas that keeps every
    // operation never says so.
    virtual bool covers(const Rect&) const { return false; }
    void clipRect(const Rect& r) {
        Path p;
        p.addRect(r);
        clip(p);
    }
    // Multiplies the alpha of each operation drawn until restore(); operations that overlap show
    // through one another. For a picture of several parts use a group.
    virtual void setAlpha(double alpha) = 0;
    // Draws everything until endGroup() into a layer of its own, then paints that layer once with
    // `alpha`, so parts that overlap inside it do not show through one another. beginGroup saves the
    // graphics state and endGroup restores it; groups nest.
    virtual void beginGroup(double alpha) = 0;
    virtual void endGroup() = 0;

    virtual void fill(const Path& path, const Color& color) = 0;
    virtual void stroke(const Path& path, const Color& color, const StrokeStyle& style) = 0;
    void fillRect(const Rect& r, const Color& color) {
        Path p;
        p.addRect(r);
        fill(p, color);
    }
    virtual void drawImage(const Image& image, const Rect& box,
                           ContentMode mode = ContentMode::ScaleToFill) = 0;
    // Lays the text out in the box with the style's options and draws it from the box's top.
    virtual void drawText(const std::string& utf8, const Rect& box, const TextStyle& style) = 0;
    // Styled text: attributes the text leaves unset come from `defaults`. Lays the text out and draws
    // each run with drawText, backgrounds, underlines and strike-throughs with fills.
    virtual void drawAttributedText(const AttributedString& text, const Rect& box, const TextStyle& defaults);
};

}  // namespace kit
