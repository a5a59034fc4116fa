/*
 * Draws the route page's pictures: white outlines of the travel kinds for the route switch, and a
 * green hand-off button. It registers them by name. Shapes are given as fractions of the box width
 * and height, so each scales with the size it is drawn at.
 */
#include <numbers>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

// The route switch's pictures are white outlines on the bar, 22 points square.
constexpr double kSwitchPicture = 22;
// A 1.6-point stroke shared by the car and bus outlines.
const kit::StrokeStyle kOutline = kit::StrokeStyle::solid(1.6);

// A car from the side: cabin over a body, two wheels.
void drawCar(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    auto white = kit::Color::whiteColor();
    // One closed outline runs from the rear bottom, over the cabin, to the front bottom: at 22
    // points the roof spans x 7.92 to 14.96.
    canvas.stroke(kit::Path::polyline({{w * 0.08, h * 0.68},
                                       {w * 0.08, h * 0.48},
                                       {w * 0.26, h * 0.46},
                                       {w * 0.36, h * 0.28},
                                       {w * 0.68, h * 0.28},
                                       {w * 0.8, h * 0.46},
                                       {w * 0.92, h * 0.5},
                                       {w * 0.92, h * 0.68}},
                                      kit::Path::End::Closed),
                  white, kOutline);
    // The wheel radius is a tenth of the width, 2.2 points at 22. The wheels are centred just
    // below the outline's bottom at 0.68 of the height, so they overlap it.
    for (double x : {0.28, 0.72}) canvas.fill(circle({w * x, h * 0.7}, w * 0.1), white);
}

// A bus from the front: body, windscreen, two wheels.
void drawBus(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    auto white = kit::Color::whiteColor();
    kit::Path body;
    body.addRoundedRect({w * 0.22, h * 0.12, w * 0.56, h * 0.66}, 3);
    canvas.stroke(body, white, kOutline);
    // The windscreen is filled inside the stroked body, so it reads as solid glass against the
    // outline.
    canvas.fillRect({w * 0.3, h * 0.22, w * 0.4, h * 0.22}, white);
    for (double x : {0.34, 0.66}) canvas.fill(circle({w * x, h * 0.84}, w * 0.07), white);
}

// A walker in mid-stride.
void drawWalker(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    auto white = kit::Color::whiteColor();
    canvas.fill(circle({w * 0.55, h * 0.14}, w * 0.09), white);
    // Points are given as fractions and scaled to the box before stroking; the leg limbs share the
    // hip point (0.46, 0.58).
    auto limb = [&](std::vector<kit::Point> points) {
        for (auto& p : points) p = {w * p.x, h * p.y};
        canvas.stroke(kit::Path::polyline(points), white, kit::StrokeStyle::solid(2));
    };
    limb({{0.52, 0.3}, {0.46, 0.58}});
    limb({{0.46, 0.58}, {0.34, 0.9}});
    limb({{0.46, 0.58}, {0.64, 0.72}, {0.66, 0.92}});
    // The arms meet at the shoulder (0.52, 0.3), the top of the body line.
    limb({{0.3, 0.46}, {0.52, 0.3}, {0.7, 0.46}});
}

// The hand-off button: a green disc with a white navigation arrowhead pointing up and right.
void drawNavigate(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width / 2 - 2;
    canvas.fill(circle(middle, r), kArtworkGreen);
    // Save and restore keep the translation and rotation from reaching later drawing on the same
    // canvas.
    canvas.save();
    canvas.translate(middle.x, middle.y);
    // The arrowhead is built pointing up about the moved origin, and an eighth turn tilts it
    // toward up and right.
    canvas.concat(kit::AffineTransform::rotation(std::numbers::pi / 4));
    // a is half the disc radius: at 50 points, r is 23 and a is 11.5, so the tip starts 11.5 above
    // the centre before the turn.
    double a = r * 0.5;
    canvas.fill(kit::Path::polyline({{0, -a}, {a * 0.7, a * 0.8}, {0, a * 0.4}, {-a * 0.7, a * 0.8}},
                                    kit::Path::End::Closed),
                kit::Color::whiteColor());
    canvas.restore();
}

}  // namespace

void addRouteArtwork(PackageArtwork::Table& table) {
    table["route_drive"] = {{kSwitchPicture, kSwitchPicture}, drawCar};
    table["route_bus"] = {{kSwitchPicture, kSwitchPicture}, drawBus};
    table["route_walk"] = {{kSwitchPicture, kSwitchPicture}, drawWalker};
    table["map_navi"] = {{50, 50}, drawNavigate};
}

}  // namespace qb
