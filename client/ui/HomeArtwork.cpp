// The home tab's pictures: the pull-to-refresh frames, the bar and page entries, the section icons,
// the shop strip's marks and stars, the announcement icons and the pop-up's close button.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

using kit::Canvas;
using kit::Color;
using kit::Path;
using kit::Point;
using kit::Size;
using kit::StrokeStyle;

constexpr double kPi = std::numbers::pi;
constexpr int kRefreshFrames = 10;

const Color kStarGold = Color::rgb255(255, 180, 0);
const Color kStarGrey = Color::rgb255(221, 221, 221);
const Color kVipCornerRed = Color::rgb255(248, 53, 47);
const Color kWheelOrange = Color::rgb255(255, 138, 61);

Path closed(const std::vector<Point>& points) {
    return Path::polyline(points, Path::End::Closed);
}

// Pull-to-refresh frame `number` of kRefreshFrames: a ring fills up clockwise while the arrow in
// it turns from pointing down ("pull") to pointing up ("let go").
void drawRefreshFrame(Canvas& c, Size s, int number) {
    Point middle{s.width / 2, s.height / 2};
    double radius = s.width * 0.3, progress = double(number) / kRefreshFrames;
    c.stroke(circle(middle, radius), Color::rgb255(225, 225, 225), StrokeStyle::solid(3));
    Path arc;
    arc.addArc(middle, radius, -kPi / 2, -kPi / 2 + 2 * kPi * progress, Path::Turn::Clockwise);
    c.stroke(arc, kArtworkGreen, StrokeStyle::solid(3));
    c.save();
    c.translate(middle.x, middle.y);
    c.concat(kit::AffineTransform::rotation(kPi * (number - 1) / (kRefreshFrames - 1)));
    double arm = radius * 0.5;
    c.stroke(Path::polyline({{0, -arm}, {0, arm}}), kArtworkGreen, StrokeStyle::solid(2));
    c.stroke(Path::polyline({{-arm * 0.6, arm * 0.4}, {0, arm}, {arm * 0.6, arm * 0.4}}), kArtworkGreen,
             StrokeStyle::solid(2));
    c.restore();
}

// The bar's scan entry: the four corners of a code with the scanning line across.
void drawScan(Canvas& c, Size s) {
    double w = s.width, h = s.height, in = 2, leg = w * 0.28;
    for (auto [x, dx] : {std::pair{in, 1.0}, std::pair{w - in, -1.0}})
        for (auto [y, dy] : {std::pair{in, 1.0}, std::pair{h - in, -1.0}})
            c.stroke(Path::polyline({{x, y + dy * leg}, {x, y}, {x + dx * leg, y}}), Color::whiteColor(),
                     StrokeStyle::solid(2));
    c.stroke(Path::polyline({{w * 0.22, h / 2}, {w * 0.78, h / 2}}), Color::whiteColor(),
             StrokeStyle::solid(1.5));
}

// The bar's messages entry: an envelope.
void drawEnvelope(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    Path body;
    body.addRoundedRect({2, h * 0.22, w - 4, h * 0.58}, 2);
    c.stroke(body, Color::whiteColor(), StrokeStyle::solid(1.8));
    c.stroke(Path::polyline({{3, h * 0.26}, {w / 2, h * 0.56}, {w - 3, h * 0.26}}), Color::whiteColor(),
             StrokeStyle::solid(1.8));
}

// The orders entry: a clipboard with a tick.
void drawClipboard(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    Path board;
    board.addRoundedRect({w * 0.2, h * 0.15, w * 0.6, h * 0.77}, 3);
    c.stroke(board, kArtworkGreen, StrokeStyle::solid(2));
    Path clip;
    clip.addRoundedRect({w * 0.35, h * 0.07, w * 0.3, h * 0.15}, 2);
    c.fill(clip, kArtworkGreen);
    c.stroke(Path::polyline({{w * 0.35, h * 0.54}, {w * 0.46, h * 0.65}, {w * 0.67, h * 0.4}}), kArtworkGreen,
             StrokeStyle::solid(2));
}

// The coupons button: a red envelope with its flap and a gold seal.
void drawRedPacket(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    Path body;
    body.addRoundedRect({w * 0.17, h * 0.08, w * 0.66, h * 0.84}, 2.5);
    c.fill(body, Color::rgb255(230, 67, 57));
    c.fill(closed({{w * 0.17, h * 0.14},
                   {w * 0.83, h * 0.14},
                   {w * 0.83, h * 0.36},
                   {w / 2, h * 0.52},
                   {w * 0.17, h * 0.36}}),
           Color::rgb255(196, 45, 40));
    c.fill(circle({w / 2, h * 0.5}, w * 0.13), Color::rgb255(255, 204, 77));
}

// The lottery button: a prize wheel of alternating sectors under a pointer.
void drawWheel(Canvas& c, Size s) {
    Point middle{s.width / 2, s.height * 0.55};
    double radius = s.width * 0.42;
    constexpr int kSectors = 8;
    for (int i = 0; i < kSectors; ++i) {
        Path sector;
        sector.moveTo(middle);
        sector.addArc(middle, radius, 2 * kPi * i / kSectors, 2 * kPi * (i + 1) / kSectors,
                      Path::Turn::Clockwise);
        sector.close();
        c.fill(sector, i % 2 ? kWheelOrange : kArtworkGreen);
    }
    c.fill(circle(middle, radius * 0.2), Color::whiteColor());
    double top = middle.y - radius;
    c.fill(closed({{middle.x - 3, top - 2}, {middle.x + 3, top - 2}, {middle.x, top + 4}}),
           Color::rgb255(85, 85, 85));
}

// The nearby-shops heading: a shop front under an awning.
void drawShopFront(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    c.fill(closed({{w * 0.12, h * 0.15}, {w * 0.88, h * 0.15}, {w * 0.95, h * 0.42}, {w * 0.05, h * 0.42}}),
           kArtworkGreen);
    c.stroke(Path::polyline(
                 {{w * 0.17, h * 0.42}, {w * 0.17, h * 0.88}, {w * 0.83, h * 0.88}, {w * 0.83, h * 0.42}}),
             kArtworkGreen, StrokeStyle::solid(1.8));
    c.fillRect({w * 0.42, h * 0.58, w * 0.16, h * 0.3}, kArtworkGreen);
}

// The guess-you-like heading: a heart.
void drawHeart(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    Path heart;
    heart.moveTo({w / 2, h * 0.88});
    heart.curveTo({w * 0.02, h * 0.55}, {w * 0.12, h * 0.05}, {w / 2, h * 0.3});
    heart.curveTo({w * 0.88, h * 0.05}, {w * 0.98, h * 0.55}, {w / 2, h * 0.88});
    heart.close();
    c.fill(heart, Color::rgb255(255, 101, 105));
}

// The pop-up's close button: a white ring with a cross, hanging from a thin line.
void drawCloseButton(Canvas& c, Size s) {
    double radius = s.width / 2 - 2;
    Point middle{s.width / 2, s.height - radius - 2};
    c.stroke(Path::polyline({{middle.x, 0}, {middle.x, middle.y - radius}}), Color::whiteColor(),
             StrokeStyle::solid(1.5));
    c.stroke(circle(middle, radius), Color::whiteColor(), StrokeStyle::solid(2));
    double arm = radius * 0.45;
    for (double turn : {1.0, -1.0})
        c.stroke(Path::polyline(
                     {{middle.x - arm, middle.y - turn * arm}, {middle.x + arm, middle.y + turn * arm}}),
                 Color::whiteColor(), StrokeStyle::solid(2));
}

// A VIP shop's corner mark: a red corner triangle with a white crown.
void drawVipCorner(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    c.fill(closed({{0, 0}, {w, 0}, {w, h}}), kVipCornerRed);
    c.fill(closed({{w * 0.58, h * 0.38},
                   {w * 0.58, h * 0.2},
                   {w * 0.67, h * 0.28},
                   {w * 0.74, h * 0.12},
                   {w * 0.81, h * 0.28},
                   {w * 0.9, h * 0.2},
                   {w * 0.9, h * 0.38}}),
           Color::whiteColor());
}

Path star(Size s) {
    Point middle{s.width / 2, s.height / 2 + s.height * 0.04};
    double outer = s.width * 0.48, inner = outer * 0.42;
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        double angle = -kPi / 2 + kPi * i / 5, r = i % 2 ? inner : outer;
        points.push_back({middle.x + r * std::cos(angle), middle.y + r * std::sin(angle)});
    }
    return closed(points);
}

// A score star: `filled` of it (0, 0.5 or 1) in gold from the left, the rest grey.
void drawStar(Canvas& c, Size s, double filled) {
    Path shape = star(s);
    c.fill(shape, kStarGrey);
    c.save();
    c.clipRect({0, 0, s.width * filled, s.height});
    c.fill(shape, kStarGold);
    c.restore();
}

// The announcement strip's loudspeaker, in the strip's text colour.
void drawSpeaker(Canvas& c, Size s, const Color& color) {
    double w = s.width, h = s.height;
    c.fillRect({w * 0.12, h * 0.36, w * 0.2, h * 0.28}, color);
    c.fill(closed({{w * 0.3, h * 0.36}, {w * 0.56, h * 0.14}, {w * 0.56, h * 0.86}, {w * 0.3, h * 0.64}}),
           color);
    for (double radius : {w * 0.16, w * 0.3}) {
        Path wave;
        wave.addArc({w * 0.56, h / 2}, radius, -0.8, 0.8, Path::Turn::Clockwise);
        c.stroke(wave, color, StrokeStyle::solid(1.5));
    }
}

// The nearby-shop strip without shops: a shop with its shutter down on a pale disc, and a grey bar
// where a line of text goes.
void drawNoShops(Canvas& c, Size s) {
    double w = s.width, h = s.height, mx = w / 2;
    c.fill(circle({mx, h * 0.42}, h * 0.36), kArtworkPale);
    Color grey = Color::rgb255(200, 200, 200);
    c.fill(closed({{mx - 40, h * 0.18}, {mx + 40, h * 0.18}, {mx + 46, h * 0.32}, {mx - 46, h * 0.32}}),
           grey);
    c.fillRect({mx - 36, h * 0.32, 72, h * 0.34}, Color::rgb255(225, 225, 225));
    for (int i = 0; i < 5; ++i)
        c.stroke(Path::polyline({{mx - 28, h * (0.37 + 0.055 * i)}, {mx + 28, h * (0.37 + 0.055 * i)}}), grey,
                 StrokeStyle::solid(2));
    Path text;
    text.addRoundedRect({mx - 80, h * 0.84, 160, 8}, 4);
    c.fill(text, Color::rgb255(225, 225, 225));
}

PackageArtwork::Drawing withNumber(void (*draw)(Canvas&, Size, int), int number) {
    return [draw, number](Canvas& c, Size s) { draw(c, s, number); };
}

}  // namespace

void addHomeArtwork(PackageArtwork::Table& t) {
    // The refresh frames are "1".."10"; the guide pages "1.jpg".."4.jpg" are other pictures.
    for (int i = 1; i <= kRefreshFrames; ++i)
        t[std::to_string(i)] = {{60, 60}, withNumber(drawRefreshFrame, i)};
    t["sys"] = {{22, 22}, drawScan};
    t["xi"] = {{22, 22}, drawEnvelope};
    t["syddqr"] = {{26, 26}, drawClipboard};
    t["领取红包"] = {{24, 24}, drawRedPacket};
    t["游戏抽奖"] = {{24, 24}, drawWheel};
    t["00图标集合_16"] = {{20, 20}, drawShopFront};
    t["00图标集合_31"] = {{20, 20}, drawHeart};
    t["GBAN"] = {{30, 50}, drawCloseButton};
    t["vip"] = {{34, 34}, drawVipCorner};
    t["score-pre"] = {{15, 15}, [](Canvas& c, Size s) { drawStar(c, s, 1); }};
    t["score-ko"] = {{15, 15}, [](Canvas& c, Size s) { drawStar(c, s, 0.5); }};
    t["score-nor"] = {{15, 15}, [](Canvas& c, Size s) { drawStar(c, s, 0); }};
    t["ggtb"] = {{20, 20}, [](Canvas& c, Size s) { drawSpeaker(c, s, Color::rgb255(95, 185, 53)); }};
    t["sygb"] = {{20, 20}, [](Canvas& c, Size s) { drawSpeaker(c, s, Color::rgb255(137, 103, 64)); }};
    t["8_02.jpg"] = {{375, 175}, drawNoShops};
}

}  // namespace qb
