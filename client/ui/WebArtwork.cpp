/*
 * Draws the goods detail bar's count buttons and the activity page's reload button, and registers
 * each drawing under its picture name with its nominal size in points.
 */
#include <cmath>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

// The goods detail bar's count buttons: a green ring with a white minus, or a plus as well.
void drawCountSign(kit::Canvas& canvas, kit::Size size, bool plus) {
    kit::Point middle{size.width / 2, size.height / 2};
    // Leaves a 1.5-point margin so the disc stays inside the box: a 30 x 30 button gets r = 13.5
    // and arms of 6.75.
    double r = std::min(size.width, size.height) / 2 - 1.5;
    canvas.fill(circle(middle, r), kArtworkGreen);
    auto white = kit::Color::whiteColor();
    double arm = r * 0.5;
    canvas.stroke(kit::Path::polyline({{middle.x - arm, middle.y}, {middle.x + arm, middle.y}}), white,
                  kit::StrokeStyle::solid(2.5));
    if (plus)
        canvas.stroke(kit::Path::polyline({{middle.x, middle.y - arm}, {middle.x, middle.y + arm}}), white,
                      kit::StrokeStyle::solid(2.5));
}

// The activity page's reload button: a white circular arrow, open at the top right.
void drawReload(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = std::min(size.width, size.height) * 0.3;
    kit::Path arc;
    arc.addArc(middle, r, -M_PI / 3, 1.5 * M_PI, kit::Path::Turn::Clockwise);
    auto white = kit::Color::whiteColor();
    canvas.stroke(arc, white, kit::StrokeStyle::solid(2.5));
    // The arrowhead is built around the arc's start point at -60 degrees; in a 24 x 24 box, r =
    // 7.2 and the tip lies at about (15.6, 5.8).
    kit::Point tip{middle.x + r * std::cos(-M_PI / 3), middle.y + r * std::sin(-M_PI / 3)};
    canvas.fill(kit::Path::polyline({{tip.x - r * 0.55, tip.y - r * 0.15},
                                     {tip.x + r * 0.2, tip.y - r * 0.45},
                                     {tip.x + r * 0.15, tip.y + r * 0.4}},
                                    kit::Path::End::Closed),
                white);
}

}  // namespace

void addWebArtwork(PackageArtwork::Table& table) {
    // Plus and minus share one drawing, and the flag adds the vertical arm.
    table["加-good"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawCountSign(c, s, true); }};
    table["减-good"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawCountSign(c, s, false); }};
    table["30个简洁"] = {{24, 24}, drawReload};
}

}  // namespace qb
