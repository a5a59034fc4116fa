// The shop lists' pictures: the kind switch's marks, the distance pins and the two empty states.
#include <cmath>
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

const Color kLightGrey = Color::rgb255(205, 205, 205);

// The kind switch's mark: a ring while off, a green disc with a white tick while on.
void drawKindMark(Canvas& c, Size s, bool on) {
    Point middle{s.width / 2, s.height / 2};
    double r = std::min(s.width, s.height) / 2 - 1;
    if (!on) return c.stroke(circle(middle, r), kArtworkGrey, StrokeStyle::solid(1.2));
    c.fill(circle(middle, r), kArtworkGreen);
    c.stroke(Path::polyline({{middle.x - r * 0.5, middle.y},
                             {middle.x - r * 0.1, middle.y + r * 0.4},
                             {middle.x + r * 0.5, middle.y - r * 0.35}}),
             Color::whiteColor(), StrokeStyle::solid(1.5));
}

// A map pin as a drop: a round head over a point, with a white dot.
void drawDropPin(Canvas& c, Size s, const Color& color) {
    double w = s.width, h = s.height, r = w / 2;
    Point head{r, r};
    c.fill(Path::polyline({{w * 0.12, r * 1.3}, {w * 0.88, r * 1.3}, {r, h}}, Path::End::Closed), color);
    c.fill(circle(head, r), color);
    c.fill(circle(head, r * 0.4), Color::whiteColor());
}

// A grey shop front with its door, the base of both empty states.
void drawGreyShop(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    c.fill(circle({w / 2, h / 2}, w * 0.46), kArtworkPale);
    c.fill(Path::polyline(
               {{w * 0.22, h * 0.28}, {w * 0.78, h * 0.28}, {w * 0.84, h * 0.42}, {w * 0.16, h * 0.42}},
               Path::End::Closed),
           kLightGrey);
    c.stroke(Path::polyline(
                 {{w * 0.24, h * 0.42}, {w * 0.24, h * 0.72}, {w * 0.76, h * 0.72}, {w * 0.76, h * 0.42}}),
             kLightGrey, StrokeStyle::solid(w * 0.025));
    c.fillRect({w * 0.44, h * 0.54, w * 0.12, h * 0.18}, kLightGrey);
}

// No shop found: the grey shop under a magnifier.
void drawNoShopFound(Canvas& c, Size s) {
    drawGreyShop(c, s);
    double w = s.width;
    Point lens{w * 0.7, w * 0.66};
    c.stroke(circle(lens, w * 0.1), kArtworkGrey, StrokeStyle::solid(w * 0.03));
    c.stroke(Path::polyline({{lens.x + w * 0.07, lens.y + w * 0.07}, {lens.x + w * 0.15, lens.y + w * 0.15}}),
             kArtworkGrey, StrokeStyle::solid(w * 0.04));
}

// No favourite yet: the grey shop with an empty heart over its door.
void drawNoFavourite(Canvas& c, Size s) {
    drawGreyShop(c, s);
    double w = s.width, h = s.height;
    Path heart;
    heart.moveTo({w / 2, h * 0.52});
    heart.curveTo({w * 0.38, h * 0.46}, {w * 0.4, h * 0.36}, {w / 2, h * 0.4});
    heart.curveTo({w * 0.6, h * 0.36}, {w * 0.62, h * 0.46}, {w / 2, h * 0.52});
    heart.close();
    c.stroke(heart, Color::rgb255(255, 101, 105), StrokeStyle::solid(w * 0.02));
}

}  // namespace

void addShopListArtwork(PackageArtwork::Table& t) {
    t["s1-nor"] = {{14, 14}, [](Canvas& c, Size s) { drawKindMark(c, s, false); }};
    t["s1-pre"] = {{14, 14}, [](Canvas& c, Size s) { drawKindMark(c, s, true); }};
    t["定位"] = {{16, 20}, [](Canvas& c, Size s) { drawDropPin(c, s, Color::rgb255(203, 66, 54)); }};
    t["location_red"] = {{10, 13}, [](Canvas& c, Size s) { drawDropPin(c, s, Color::rgb255(192, 28, 35)); }};
    t["未找到任何店铺.jpg"] = {{150, 150}, drawNoShopFound};
    t["shop_icon_big"] = {{118, 118}, drawNoFavourite};
}

}  // namespace qb
