#include <cmath>
#include <numbers>

#include "client/ui/PackageArtwork.h"
#include "kit/gfx/Font.h"

namespace qb {

namespace {

const kit::Color kRed = kit::Color::rgb255(255, 49, 70);
const kit::Color kOrange = kit::Color::rgb255(255, 182, 66);
const kit::Color kLine = kit::Color::rgb255(180, 180, 180);

// A round stepper button: a grey ring with a minus, and a plus when `plus`.
void drawStep(kit::Canvas& canvas, kit::Size size, bool plus) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width / 2 - 4;
    canvas.stroke(circle(middle, r), kLine, kit::StrokeStyle::solid(1.2));
    double arm = r * 0.5;
    canvas.stroke(kit::Path::polyline({{middle.x - arm, middle.y}, {middle.x + arm, middle.y}}), kArtworkGrey,
                  kit::StrokeStyle::solid(1.5));
    if (plus)
        canvas.stroke(kit::Path::polyline({{middle.x, middle.y - arm}, {middle.x, middle.y + arm}}), kArtworkGrey,
                      kit::StrokeStyle::solid(1.5));
}

// A line's marker ("g" goods, "z" gift): a coloured disc with a white initial-like bar or bow.
void drawLineMarker(kit::Canvas& canvas, kit::Size size, const kit::Color& color, bool gift) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.fill(circle(middle, size.width / 2), color);
    if (!gift) {
        canvas.fill(circle(middle, size.width * 0.18), kit::Color::whiteColor());
        return;
    }
    canvas.fillRect({middle.x - size.width * 0.25, middle.y - 1, size.width * 0.5, size.height * 0.3},
                    kit::Color::whiteColor());
    canvas.fillRect({middle.x - 1, middle.y - size.height * 0.25, 2, size.height * 0.55}, color);
}

// The empty cart: a grey cart over a pale disc.
void drawEmptyCart(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fill(circle({w / 2, h / 2}, w * 0.42), kArtworkPale);
    auto grey = kit::Color::rgb255(200, 200, 200);
    canvas.stroke(kit::Path::polyline({{w * 0.22, h * 0.32}, {w * 0.32, h * 0.32}, {w * 0.4, h * 0.6}, {w * 0.72, h * 0.6}}),
                  grey, kit::StrokeStyle::solid(5));
    canvas.fill(kit::Path::polyline({{w * 0.34, h * 0.38}, {w * 0.8, h * 0.38}, {w * 0.74, h * 0.54}, {w * 0.39, h * 0.54}},
                                    kit::Path::End::Closed),
                grey);
    for (double x : {0.44, 0.68}) canvas.fill(circle({w * x, h * 0.69}, w * 0.04), grey);
}

// The coupon row's mark: a ring, filled red with a white tick when chosen.
void drawChoice(kit::Canvas& canvas, kit::Size size, bool chosen) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width / 2 - 1;
    if (!chosen) {
        canvas.stroke(circle(middle, r), kLine, kit::StrokeStyle::solid(1.2));
        return;
    }
    canvas.fill(circle(middle, r), kRed);
    canvas.stroke(kit::Path::polyline({{middle.x - r * 0.5, middle.y}, {middle.x - r * 0.1, middle.y + r * 0.4},
                                       {middle.x + r * 0.5, middle.y - r * 0.35}}),
                  kit::Color::whiteColor(), kit::StrokeStyle::solid(2));
}

// The address card's ribbon: red and blue slanted stripes.
void drawRibbon(kit::Canvas& canvas, kit::Size size) {
    const kit::Color colors[] = {kRed, kit::Color::whiteColor(), kit::Color::rgb255(74, 144, 226), kit::Color::whiteColor()};
    double stripe = 12;
    for (int i = 0; i * stripe < size.width + size.height; ++i) {
        double x = i * stripe;
        canvas.fill(kit::Path::polyline({{x, 0}, {x + stripe, 0}, {x + stripe - size.height, size.height},
                                         {x - size.height, size.height}},
                                        kit::Path::End::Closed),
                    colors[i % 4]);
    }
}

// A coupon's edge: half discs cut out of the card's colour, as page-grey bites.
void drawSawtooth(kit::Canvas& canvas, kit::Size size, bool left) {
    double r = size.width;
    for (double y = r; y < size.height; y += 2 * r + 2)
        canvas.fill(circle({left ? 0 : size.width, y}, r), kit::Color::rgb255(237, 237, 237));
}

// The bubble of a coupon that ends soon: a white rounded tag with a small tail.
void drawBubble(kit::Canvas& canvas, kit::Size size) {
    kit::Path bubble;
    bubble.addRoundedRect({0, 0, size.width, size.height - 5}, (size.height - 5) / 2);
    canvas.fill(bubble, kit::Color::whiteColor());
    canvas.fill(kit::Path::polyline({{size.width * 0.3, size.height - 6}, {size.width * 0.38, size.height - 6},
                                     {size.width * 0.3, size.height}},
                                    kit::Path::End::Closed),
                kit::Color::whiteColor());
}

// A round stamp across a coupon, its state in the middle.
void drawStamp(kit::Canvas& canvas, kit::Size size, const char* text, const kit::Color& color) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = std::min(size.width, size.height) / 2 - 2;
    canvas.stroke(circle(middle, r), color, kit::StrokeStyle::solid(2));
    canvas.stroke(circle(middle, r - 4), color, kit::StrokeStyle::solid(1));
    kit::TextStyle style{kit::Font::boldSystemFont(12), color, kit::TextAlignment::Center, {}};
    canvas.save();
    canvas.translate(middle.x, middle.y);
    canvas.concat(kit::AffineTransform::rotation(-std::numbers::pi / 9));
    canvas.drawText(text, {-r, -8, 2 * r, 16}, style);
    canvas.restore();
}

}  // namespace

void addCartArtwork(PackageArtwork::Table& table) {
    table["减"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawStep(c, s, false); }};
    table["加"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawStep(c, s, true); }};
    table["g"] = {{16, 16}, [](kit::Canvas& c, kit::Size s) { drawLineMarker(c, s, kArtworkGreen, false); }};
    table["z"] = {{16, 16}, [](kit::Canvas& c, kit::Size s) { drawLineMarker(c, s, kOrange, true); }};
    table["购物车空"] = {{180, 180}, drawEmptyCart};
    table["选中代金券"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawChoice(c, s, true); }};
    table["未选中代金券"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawChoice(c, s, false); }};
    table["address_ribbon"] = {{375, 3}, drawRibbon};
    table["left_sawtooth"] = {{5, 100}, [](kit::Canvas& c, kit::Size s) { drawSawtooth(c, s, true); }};
    table["right_sawtooth"] = {{5, 100}, [](kit::Canvas& c, kit::Size s) { drawSawtooth(c, s, false); }};
    table["coupon_remain_paopao"] = {{76, 24}, drawBubble};
    table["coupon_using"] = {{60, 48}, [](kit::Canvas& c, kit::Size s) { drawStamp(c, s, "使用中", kRed); }};
    table["coupon_used"] = {{60, 48}, [](kit::Canvas& c, kit::Size s) { drawStamp(c, s, "已使用", kArtworkGrey); }};
    table["coupon_expired"] = {{60, 48}, [](kit::Canvas& c, kit::Size s) { drawStamp(c, s, "已过期", kArtworkGrey); }};
}

}  // namespace qb
