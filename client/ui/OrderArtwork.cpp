/*
 * Draws the order pages' pictures and registers them by name in the shared artwork table, each
 * with its size in points. Every drawing scales its coordinates by the width and height it is
 * handed, so the same code fills any box.
 */
#include <cmath>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

// The order row's shop mark: a small green shop front with an awning.
void drawShop(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    kit::Path body;
    body.addRoundedRect({w * 0.15, h * 0.4, w * 0.7, h * 0.5}, 2);
    canvas.fill(body, kArtworkGreen);
    canvas.fill(kit::Path::polyline(
                    {{w * 0.05, h * 0.42}, {w * 0.2, h * 0.12}, {w * 0.8, h * 0.12}, {w * 0.95, h * 0.42}},
                    kit::Path::End::Closed),
                kit::Color::rgb255(40, 130, 78));
    kit::Path door;
    door.addRect({w * 0.42, h * 0.6, w * 0.16, h * 0.3});
    canvas.fill(door, kit::Color::whiteColor());
}

// The chevron after the shop name.
void drawChevron(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.stroke(kit::Path::polyline({{w * 0.2, h * 0.15}, {w * 0.75, h * 0.5}, {w * 0.2, h * 0.85}}),
                  kArtworkGrey, kit::StrokeStyle::solid(1.5));
}

// The "more goods" mark: three grey dots.
void drawMore(kit::Canvas& canvas, kit::Size size) {
    // The dot radius is a tenth of the height, and the centres sit three radii apart: at 40 by 40,
    // r is 4 and the dots fall at x 8, 20 and 32.
    double r = size.height * 0.1;
    for (int i = -1; i <= 1; ++i)
        canvas.fill(circle({size.width / 2 + i * r * 3, size.height / 2}, r), kArtworkGrey);
}

// The order page's customer-service button: a headset on an orange disc.
void drawHeadset(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    // The radius comes from the shorter side so the disc fits a box that is not square; the disc
    // is drawn one point smaller so its edge stays inside.
    double r = std::min(size.width, size.height) / 2;
    canvas.fill(circle(middle, r - 1), kit::Color::rgb255(255, 169, 39));
    auto white = kit::Color::whiteColor();
    kit::Path band;
    // The head band is a half circle of radius 0.45 r, and the ears below are centred at its two
    // ends, 0.45 r either side of the middle.
    band.addArc({middle.x, middle.y + r * 0.05}, r * 0.45, M_PI, 2 * M_PI, kit::Path::Turn::Clockwise);
    canvas.stroke(band, white, kit::StrokeStyle::solid(r * 0.1));
    for (double side : {-1.0, 1.0}) {
        kit::Path ear;
        ear.addRoundedRect({middle.x + side * r * 0.45 - r * 0.12, middle.y, r * 0.24, r * 0.38}, r * 0.08);
        canvas.fill(ear, white);
    }
}

}  // namespace

void addOrderArtwork(PackageArtwork::Table& table) {
    // Sizes are in points. Assigning through the map replaces any earlier entry of the same name,
    // so the add functions run later win.
    table["order_shop"] = {{20, 20}, drawShop};
    table["order_arrow"] = {{8, 14}, drawChevron};
    table["order_more"] = {{40, 40}, drawMore};
    table["zxkf"] = {{60, 60}, drawHeadset};
}

}  // namespace qb
