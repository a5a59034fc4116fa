/*
 * Turns the geometry values into short text for logs and failing test output. Every number goes
 * through one formatter, and points, sizes and rectangles nest in braces, so a rectangle reads
 * "{{x, y}, {w, h}}".
 */
#include "kit/gfx/Geometry.h"

#include <cstdio>
#include <ostream>

#include "kit/base/Format.h"

namespace kit {

namespace {

// Shortest form that still reads back: "12", "0.5", "-3.25".
std::string number(double v) {
    // Minus zero compares equal to zero, so storing a plain zero makes the text show "0" rather
    // than "-0".
    if (v == 0) v = 0;  // no "-0"
    char buffer[32];
    // %g keeps six significant digits, so 1234567 prints as "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

std::string toString(Point p) {
    return format("{%@, %@}", number(p.x), number(p.y));
}

std::string toString(Size s) {
    return format("{%@, %@}", number(s.width), number(s.height));
}

std::string toString(const Rect& r) {
    return format("{%@, %@}", toString(r.origin), toString(r.size));
}

std::ostream& operator<<(std::ostream& out, Point p) {
    return out << toString(p);
}

std::ostream& operator<<(std::ostream& out, Size s) {
    return out << toString(s);
}

std::ostream& operator<<(std::ostream& out, const EdgeInsets& e) {
    return out << format("{%@, %@, %@, %@}", number(e.top), number(e.left), number(e.bottom),
                         number(e.right));
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << toString(r);
}

std::ostream& operator<<(std::ostream& out, const AffineTransform& t) {
    return out << format("[%@, %@, %@, %@, %@, %@]", number(t.a), number(t.b), number(t.c), number(t.d),
                         number(t.tx), number(t.ty));
}

}  // namespace kit
