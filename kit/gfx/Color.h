/*
 * A plain RGBA value with named constructors for common colours. Components are stored as given
 * and are not clamped; only rgba8 clamps when packing.
 */
#pragma once

#include <cstdint>
#include <iosfwd>

namespace kit {

// An RGBA colour with components from 0 to 1.
struct Color {
    double r = 0, g = 0, b = 0, a = 0;
    // Compares the doubles exactly, so colours that differ only by rounding are not equal.
    bool operator==(const Color&) const = default;

    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    // For example, (255, 128, 0) gives about (1, 0.502, 0).
    static Color rgb255(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    static Color white(double w, double a = 1) { return {w, w, w, a}; }
    static Color clear() { return {}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Only alpha is checked, so any colour with alpha at or below 0 counts as clear, not just
    // clear().
    bool isClear() const { return a <= 0; }
    // 0xRRGGBBAA, rounded.
    std::uint32_t rgba8() const;
    // "rgba(1, 0.5, 0, 1)": a failing test shows a colour so.
    friend std::ostream& operator<<(std::ostream& out, const Color& c);
};

}  // namespace kit
