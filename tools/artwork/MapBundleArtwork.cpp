/*
 * Draws the map route markers as PNG files into the bundle's images folder, at one pixel a point.
 * Small shape helpers (a filled disc, text centred on one line, a round stop with a white ring)
 * are shared by the marker painters. The bus, rail and way point markers each start from that
 * ringed stop and draw over it. drawMapBundle passes each painter, with its file name and size, to
 * a local lambda that renders and saves it, carrying on after a failed save and returning whether
 * every save succeeded.
 */
#include "tools/artwork/MapBundleArtwork.h"

#include <cmath>
#include <numbers>
#include <string>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "tools/artwork/PictureFiles.h"

namespace artwork {

namespace {

using kit::Canvas;
using kit::Color;
using kit::Path;
using kit::Point;
using kit::Size;

const Color kStartColor = hex(0x2e9e5b);
const Color kEndColor = hex(0xe5483b);
const Color kTransitColor = hex(0x2f7fe0);
const Color kWayPointColor = hex(0xf08a24);

Path disc(Point centre, double radius) {
    Path path;
    path.addEllipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    return path;
}

void centredText(Canvas& c, const std::string& text, kit::Rect box, double fontSize) {
    kit::TextStyle style;
    style.font = kit::Font::boldSystemFont(fontSize);
    style.color = Color::whiteColor();
    style.alignment = kit::TextAlignment::Center;
    // The text box is one line tall and centred on the box's middle, so the glyphs are centred
    // vertically as well as horizontally.
    double lineHeight = style.font.lineHeight();
    c.drawText(text, {box.minX(), box.midY() - lineHeight / 2, box.size.width, lineHeight}, style);
}

// A pin whose point is the bottom middle of the picture, with one character on its head.
void pin(Canvas& c, Size s, const Color& color, const std::string& mark) {
    // For a 24 by 34 pin: radius 11, head centre at (12, 12), tip at (12, 33.5), which is 21.5
    // below the head.
    double radius = s.width / 2 - 1;
    Point head{s.width / 2, radius + 1};
    Point tip{s.width / 2, s.height - 0.5};
    // Half the angle between the two points where lines from the tip touch the head's circle:
    // acos(11 / 21.5) ≈ 1.03 rad for the 24 by 34 pin. acos needs the radius to be no greater than
    // that distance, so the picture must be roughly at least as tall as it is wide.
    double spread = std::acos(radius / (tip.y - head.y));
    Path outline;
    outline.moveTo(tip);
    outline.addArc(head, radius, std::numbers::pi / 2 - spread, std::numbers::pi / 2 + spread,
                   Path::Turn::Counterclockwise);
    outline.close();
    c.fill(outline, color);
    c.stroke(outline, Color::whiteColor(), kit::StrokeStyle::solid(1));
    centredText(c, mark, {0, head.y - radius, s.width, 2 * radius}, radius);
}

// A round stop sign with a white ring.
void stop(Canvas& c, Size s, const Color& color) {
    Point middle{s.width / 2, s.height / 2};
    // The white disc fills the square, and the coloured one is 1.5 points smaller in radius, which
    // leaves a white ring of that width.
    c.fill(disc(middle, s.width / 2), Color::whiteColor());
    c.fill(disc(middle, s.width / 2 - 1.5), color);
}

// A bus seen from the front: body, windscreen and two wheels.
void bus(Canvas& c, Size s) {
    // Drawn over a ringed stop in the transit colour; the strip in that colour then cuts the
    // windscreen out of the white body.
    stop(c, s, kTransitColor);
    Path body;
    body.addRoundedRect({s.width * 0.3, s.height * 0.25, s.width * 0.4, s.height * 0.42}, 1.5);
    c.fill(body, Color::whiteColor());
    c.fillRect({s.width * 0.35, s.height * 0.32, s.width * 0.3, s.height * 0.14}, kTransitColor);
    for (double x : {0.38, 0.62})
        c.fill(disc({s.width * x, s.height * 0.72}, s.width * 0.06), Color::whiteColor());
}

// A rail stop: two rails under a train front.
void rail(Canvas& c, Size s) {
    stop(c, s, kTransitColor);
    Path front;
    front.addRoundedRect({s.width * 0.32, s.height * 0.22, s.width * 0.36, s.height * 0.4}, 3);
    c.fill(front, Color::whiteColor());
    c.fillRect({s.width * 0.37, s.height * 0.3, s.width * 0.26, s.height * 0.1}, kTransitColor);
    c.stroke(Path::polyline({{s.width * 0.36, s.height * 0.78}, {s.width * 0.42, s.height * 0.64}}),
             Color::whiteColor(), kit::StrokeStyle::solid(1.5));
    c.stroke(Path::polyline({{s.width * 0.64, s.height * 0.78}, {s.width * 0.58, s.height * 0.64}}),
             Color::whiteColor(), kit::StrokeStyle::solid(1.5));
}

// The step arrow: a disc with an arrowhead pointing up (north); the map turns it to the step's
// heading, so everything stays inside the circle the picture's square holds.
void direction(Canvas& c, Size s) {
    Point middle{s.width / 2, s.height / 2};
    double r = s.width / 2;
    c.fill(disc(middle, r - 0.5), Color::whiteColor());
    c.fill(disc(middle, r - 2), kTransitColor);
    // The arrow tip is 0.62 r above the centre, the back corners 0.42 r below it and the notch
    // 0.18 r below it; with r = 11 the tip sits about 6.8 points above the centre, inside the
    // coloured disc.
    c.fill(Path::polyline({{middle.x, middle.y - r * 0.62},
                           {middle.x + r * 0.45, middle.y + r * 0.42},
                           {middle.x, middle.y + r * 0.18},
                           {middle.x - r * 0.45, middle.y + r * 0.42}},
                          Path::End::Closed),
           Color::whiteColor());
}

void wayPoint(Canvas& c, Size s) {
    stop(c, s, kWayPointColor);
    centredText(c, "途", {0, 0, s.width, s.height}, s.width * 0.55);
}

}  // namespace

bool drawMapBundle(const std::filesystem::path& bundle) {
    bool ok = true;
    auto png = [&](const std::string& name, Size size, const Painter& paint) {
        auto picture = kit::Image::drawn(size, 1, [&](Canvas& c) { paint(c, size); });
        // save comes before && ok, so each picture is still attempted after an earlier one fails.
        ok = save(bundle / "images" / name, picture, Format::Png) && ok;
    };
    png("icon_nav_start.png", {24, 34}, [](Canvas& c, Size s) { pin(c, s, kStartColor, "起"); });
    png("icon_nav_end.png", {24, 34}, [](Canvas& c, Size s) { pin(c, s, kEndColor, "终"); });
    png("icon_nav_bus.png", {22, 22}, bus);
    png("icon_nav_rail.png", {22, 22}, rail);
    png("icon_direction.png", {22, 22}, direction);
    png("icon_nav_waypoint.png", {22, 22}, wayPoint);
    return ok;
}

}  // namespace artwork
