/*
 * Records a path as a list of move, line, curve and close elements and measures its tight bounding
 * box. Arcs, rounded rectangles and ellipses become cubic Béziers. Each method here that adds
 * points to an empty path starts with a move, which bounds relies on when it follows the pen
 * position from element to element.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/gfx/Canvas.h"

namespace kit {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

Point onCircle(Point center, double radius, double angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

// The angle an arc turns through: positive is clockwise on screen (y grows downwards). Any
// non-zero multiple of a full turn draws the whole circle.
double sweepOf(double start, double end, Path::Turn turn) {
    // From 0 to π/2, a clockwise arc sweeps π/2. A counter-clockwise arc goes the long way: fmod
    // gives -π/2, plus 2π makes 3π/2, returned as -3π/2. Equal angles sweep nothing.
    const bool clockwise = turn == Path::Turn::Clockwise;
    double delta = end - start;
    if (delta == 0) return 0;
    double sweep = std::fmod(clockwise ? delta : -delta, kTwoPi);
    if (sweep < 0) sweep += kTwoPi;
    if (sweep == 0) sweep = kTwoPi;
    return clockwise ? sweep : -sweep;
}

// Values of t in (0, 1) where one coordinate of a cubic Bézier has an extreme.
std::vector<double> extremes(double p0, double p1, double p2, double p3) {
    // These are the derivative's coefficients divided by 3, so the roots of a t² + b t + c are
    // where the coordinate turns; with a near zero the equation is linear. The ends are dropped
    // because endpoints count on their own.
    double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    std::vector<double> roots;
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) roots.push_back(-c / b);
    } else if (double disc = b * b - 4 * a * c; disc >= 0) {
        roots.push_back((-b + std::sqrt(disc)) / (2 * a));
        roots.push_back((-b - std::sqrt(disc)) / (2 * a));
    }
    std::erase_if(roots, [](double t) { return t <= 0 || t >= 1; });
    return roots;
}

Point bezierAt(Point p0, Point p1, Point p2, Point p3, double t) {
    double u = 1 - t;
    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

}  // namespace

Path Path::polyline(const std::vector<Point>& points, End end) {
    Path path;
    for (Point p : points) path.lineTo(p);  // the first one moves
    if (end == End::Closed) path.close();
    return path;
}

void Path::moveTo(Point p) {
    elements_.push_back({Op::Move, {p}});
}

void Path::lineTo(Point p) {
    if (elements_.empty()) return moveTo(p);
    elements_.push_back({Op::Line, {p}});
}

void Path::curveTo(Point c1, Point c2, Point end) {
    // A curve on an empty path starts from its first control point.
    if (elements_.empty()) moveTo(c1);
    elements_.push_back({Op::Curve, {c1, c2, end}});
}

void Path::close() {
    if (!elements_.empty()) elements_.push_back({Op::Close, {}});
}

// Arcs become cubic Béziers of at most a quarter turn each.
void Path::addArc(Point center, double radius, double startAngle, double endAngle, Turn turn) {
    Point start = onCircle(center, radius, startAngle);
    // An open subpath is joined to the arc's start by a line; after a close, or on an empty path,
    // a new subpath starts.
    if (elements_.empty() || elements_.back().op == Op::Close) {
        moveTo(start);
    } else {
        lineTo(start);
    }
    double sweep = sweepOf(startAngle, endAngle, turn);
    // The 1e-9 keeps an exact quarter turn that rounding pushed slightly over from becoming two
    // pieces. A full circle gives four pieces, and a zero sweep gives none.
    int pieces = static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9));
    double step = pieces > 0 ? sweep / pieces : 0;
    // Each piece's handles run k long along the tangent (-sin, cos) at its ends. For a negative
    // step, k is negative, which turns the handles round.
    double k = 4.0 / 3 * std::tan(step / 4) * radius;
    double angle = startAngle;
    for (int i = 0; i < pieces; ++i) {
        double next = angle + step;
        Point from = onCircle(center, radius, angle), to = onCircle(center, radius, next);
        Point c1{from.x - k * std::sin(angle), from.y + k * std::cos(angle)};
        Point c2{to.x + k * std::sin(next), to.y - k * std::cos(next)};
        elements_.push_back({Op::Curve, {c1, c2, to}});
        angle = next;
    }
}

void Path::addRect(const Rect& r) {
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    close();
}

void Path::addRoundedRect(const Rect& r, double radius) {
    // Clamped to half the shorter side, measured as an absolute value, so that the corners never
    // overlap.
    radius = std::clamp(radius, 0.0, std::min(std::abs(r.width()), std::abs(r.height())) / 2);
    if (radius == 0) return addRect(r);
    constexpr double kPi = std::numbers::pi;
    moveTo({r.minX() + radius, r.minY()});
    // Each corner's addArc draws a line to its start, which lays the straight edges. The last arc
    // ends where the move began.
    addArc({r.maxX() - radius, r.minY() + radius}, radius, -kPi / 2, 0, Turn::Clockwise);
    addArc({r.maxX() - radius, r.maxY() - radius}, radius, 0, kPi / 2, Turn::Clockwise);
    addArc({r.minX() + radius, r.maxY() - radius}, radius, kPi / 2, kPi, Turn::Clockwise);
    addArc({r.minX() + radius, r.minY() + radius}, radius, kPi, 3 * kPi / 2, Turn::Clockwise);
    close();
}

void Path::addEllipse(const Rect& r) {
    constexpr double kArcHandle = 0.5522847498307936;  // 4/3 * tan(pi/8): a quarter circle as one cubic
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    moveTo({cx + rx, cy});
    curveTo({cx + rx, cy + kArcHandle * ry}, {cx + kArcHandle * rx, cy + ry}, {cx, cy + ry});
    curveTo({cx - kArcHandle * rx, cy + ry}, {cx - rx, cy + kArcHandle * ry}, {cx - rx, cy});
    curveTo({cx - rx, cy - kArcHandle * ry}, {cx - kArcHandle * rx, cy - ry}, {cx, cy - ry});
    curveTo({cx + kArcHandle * rx, cy - ry}, {cx + rx, cy - kArcHandle * ry}, {cx + rx, cy});
    close();
}

// The tight box of the drawn outline: curves count by their extremes, not their control points.
Rect Path::bounds() const {
    if (elements_.empty()) return {};
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;
    auto include = [&](Point p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    // current follows the pen, so each curve is measured from its real start. A close returns the
    // pen to the subpath's start.
    Point current, subpathStart;
    for (auto& e : elements_) {
        if (e.op == Op::Move) subpathStart = e.points[0];
        if (e.op == Op::Close) current = subpathStart;
        if (e.op == Op::Move || e.op == Op::Line) {
            include(current = e.points[0]);
        } else if (e.op == Op::Curve) {
            auto [c1, c2, end] = e.points;
            // From (0,0) with controls (0,10) and (10,10) to (10,0), y peaks at t = 0.5 at 7.5, so
            // the box is 7.5 tall, not the 10 the controls reach.
            for (double t : extremes(current.x, c1.x, c2.x, end.x))
                include(bezierAt(current, c1, c2, end, t));
            for (double t : extremes(current.y, c1.y, c2.y, end.y))
                include(bezierAt(current, c1, c2, end, t));
            include(current = end);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kit
