/*
 * Plain value types for layout and drawing in points. Point and Size make up Rect, whose edge
 * getters accept negative sizes, and AffineTransform maps points and rectangles. Every type
 * compares field by field, and each operation returns a new value instead of changing the old one.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <iosfwd>
#include <string>

namespace kit {

// Points are the platform's logical units; the screen scale turns them into pixels.
struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    // As toString writes it; a failing test shows it so.
    friend std::ostream& operator<<(std::ostream& out, Point p);
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
    // Zero or negative on either side counts as empty, so {10, 0} and {-5, 3} are both empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend std::ostream& operator<<(std::ostream& out, Size s);
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
    // "{top, left, bottom, right}".
    friend std::ostream& operator<<(std::ostream& out, const EdgeInsets& e);
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    bool operator==(const Rect&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r);

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Min and max compare both ends, so a negative size reaches back from the origin: Rect(10, 0,
    // -4, 1) spans x from 6 to 10.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.isEmpty(); }

    // Half-open: the min edges are inside and the max edges are not, so Rect(0, 0, 10, 10) holds
    // {0, 0} but not {10, 10}.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& r) const {
        // The comparisons are strict, so rectangles that only share an edge do not intersect.
        return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
    }
    Rect intersection(const Rect& r) const {
        double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // No overlap gives Rect(), at the origin with zero size.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect united(const Rect& r) const {
        // There is no emptiness check here. An empty rectangle still adds its corners, so uniting
        // with Rect() stretches the result to reach {0, 0}.
        double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        double x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect offsetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    Rect insetBy(double dx, double dy) const {
        // Positive amounts shrink from both sides. An inset of more than half the size leaves a
        // negative size, which isEmpty reports.
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right,
                size.height - e.top - e.bottom};
    }
};

// An affine transform as the platform writes it: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const AffineTransform&) const = default;
    // "[a, b, c, d, tx, ty]".
    friend std::ostream& operator<<(std::ostream& out, const AffineTransform& t);

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        // rotation(pi/2) gives a = 0 and b = 1, so apply maps {1, 0} to {0, 1}.
        return {cs, sn, -sn, cs, 0, 0};
    }
    bool isIdentity() const { return *this == AffineTransform{}; }
    // this, then `then`.
    AffineTransform concat(const AffineTransform& t) const {
        // The result's apply equals t.apply(this->apply(p)); for example, its x coefficient is
        // t.a*a + t.c*b.
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    // The new step runs before this transform because it stands first in concat: scale(2,
    // 2).translated(3, 0) maps {1, 0} first to {4, 0}, then to {8, 0}.
    AffineTransform translated(double x, double y) const { return translation(x, y).concat(*this); }
    AffineTransform scaled(double sx, double sy) const { return scale(sx, sy).concat(*this); }
    AffineTransform rotated(double radians) const { return rotation(radians).concat(*this); }
    AffineTransform inverted() const {
        double det = a * d - b * c;
        // A transform whose determinant is zero has no inverse and is returned unchanged.
        if (det == 0) return *this;
        // For example, translation(3, 5) inverts to translation(-3, -5), and scale(2, 4) inverts
        // to scale(0.5, 0.25).
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are mapped because after a rotation or shear any of them can be the
        // extreme one; a unit square turned by 45 degrees gives a box about 1.41 wide.
        Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                      apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

std::string toString(Point p);
std::string toString(Size s);
std::string toString(const Rect& r);

}  // namespace kit
