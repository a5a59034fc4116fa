/*
 * Registers the artwork for the account, message and about pages in a PackageArtwork table. Each
 * entry pairs a nominal size with a routine that paints into a canvas of whatever size it is
 * given. Most menu icons share one builder that captures a colour and a character. The rest draw
 * shapes from fractions of the canvas width and height, so they scale with it.
 */
#include <cmath>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

const kit::Color kBrown = kit::Color::rgb255(151, 127, 81);
const kit::Color kRed = kit::Color::rgb255(189, 32, 39);
const kit::Color kOrange = kit::Color::rgb255(245, 140, 40);
const kit::Color kBlue = kit::Color::rgb255(60, 140, 220);
const kit::Color kLineColor = kit::Color::rgb255(216, 216, 216);
const kit::Color kWeChatGreen = kit::Color::rgb255(26, 173, 25);

// A menu or shortcut icon: a coloured disc with a white character in it.
PackageArtwork glyphIcon(kit::Size size, kit::Color color, const char* glyph) {
    return {size, [color, glyph](kit::Canvas& canvas, kit::Size s) {
                // The disc fits the shorter side and the bold font size equals the radius. The
                // centred text box is 1.3 radii tall, so on a 30 by 30 icon r is 15 and the box
                // spans y 5.25 to 24.75.
                double r = std::min(s.width, s.height) / 2;
                canvas.fill(circle({s.width / 2, s.height / 2}, r), color);
                kit::TextStyle style{
                    kit::Font::boldSystemFont(r), kit::Color::whiteColor(), kit::TextAlignment::Center, {}};
                canvas.drawText(glyph, {0, s.height / 2 - r * 0.65, s.width, r * 1.3}, style);
            }};
}

// The user centre's header: warm brown with two pale rings.
void drawHeader(kit::Canvas& canvas, kit::Size size) {
    canvas.fillRect({0, 0, size.width, size.height}, kBrown);
    // A 12% white over the brown keeps the discs faint; the lower-left one is larger, half the
    // height across against 0.4 for the upper-right one.
    auto pale = kit::Color::whiteColor().withAlpha(0.12);
    canvas.fill(circle({size.width * 0.1, size.height * 0.9}, size.height * 0.5), pale);
    canvas.fill(circle({size.width * 0.92, size.height * 0.1}, size.height * 0.4), pale);
}

// The avatar: a person's head and shoulders in white on a pale disc.
void drawAvatar(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    // First a full-width 35% white disc, then the head centred at 38% of the height and a rounded
    // body below it, both in solid white.
    canvas.fill(circle({w / 2, h / 2}, w / 2), kit::Color::whiteColor().withAlpha(0.35));
    canvas.fill(circle({w / 2, h * 0.38}, w * 0.17), kit::Color::whiteColor());
    kit::Path body;
    body.addRoundedRect({w * 0.24, h * 0.6, w * 0.52, h * 0.3}, w * 0.15);
    canvas.fill(body, kit::Color::whiteColor());
}

// The settings button: a white gear.
void drawGear(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width * 0.28;
    auto white = kit::Color::whiteColor();
    // Eight spokes, one every 45 degrees (i times pi over 4), reach 1.3 r from the centre. The
    // solid disc then covers their inner parts and leaves teeth, and a brown disc of 0.45 r, in
    // the header colour, makes the hole.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        canvas.stroke(kit::Path::polyline(
                          {middle, {middle.x + std::cos(a) * r * 1.3, middle.y + std::sin(a) * r * 1.3}}),
                      white, kit::StrokeStyle::solid(4));
    }
    canvas.fill(circle(middle, r), white);
    canvas.fill(circle(middle, r * 0.45), kBrown);
}

// The message row's arrow, pointing up.
void drawUpArrow(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    // Three points, 6 either side and 3 above or below the centre, form a chevron with its apex on
    // top, centred whatever the box size.
    canvas.stroke(kit::Path::polyline(
                      {{middle.x - 6, middle.y + 3}, {middle.x, middle.y - 3}, {middle.x + 6, middle.y + 3}}),
                  kit::Color::rgb255(160, 160, 160), kit::StrokeStyle::solid(2));
}

// The about page's logo: the app's initial on a rounded brown tile.
void drawLogo(kit::Canvas& canvas, kit::Size size) {
    kit::Path tile;
    tile.addRoundedRect({0, 0, size.width, size.height}, size.width * 0.2);
    canvas.fill(tile, kBrown);
    kit::TextStyle style{kit::Font::boldSystemFont(size.height * 0.55),
                         kit::Color::whiteColor(),
                         kit::TextAlignment::Center,
                         {}};
    // The text box starts at 18% of the height and is 64% tall, matching the font of 55% of the
    // height.
    canvas.drawText("Q", {0, size.height * 0.18, size.width, size.height * 0.64}, style);
}

// The WeChat mark: two overlapping speech bubbles.
void drawWeChat(kit::Canvas& canvas, kit::Size size) {
    canvas.fill(circle({size.width * 0.38, size.height * 0.42}, size.height * 0.4), kWeChatGreen);
    // The second bubble is smaller, lower and further right, and its 70% alpha lets the overlap
    // show.
    canvas.fill(circle({size.width * 0.66, size.height * 0.6}, size.height * 0.32),
                kWeChatGreen.withAlpha(0.7));
}

}  // namespace

// Assigning through the key replaces any entry already stored under the same name, so if another
// add function uses the same key, the one that runs last wins.
void addAccountArtwork(PackageArtwork::Table& table) {
    table["me_header"] = {{375, 156}, drawHeader};
    table["me_avatar"] = {{70, 70}, drawAvatar};
    table["me_config"] = {{40, 40}, drawGear};
    table["me_order"] = glyphIcon({30, 30}, kOrange, "单");
    table["me_coupon"] = glyphIcon({30, 30}, kRed, "券");
    table["me_message"] = glyphIcon({30, 30}, kBlue, "信");
    table["me_separator"] = {{1, 50}, [](kit::Canvas& c, kit::Size s) {
                                 c.fillRect({0, 0, s.width, s.height}, kLineColor);
                             }};
    table["me_address"] = glyphIcon({24, 24}, kOrange, "址");
    table["me_favourite"] = glyphIcon({24, 24}, kRed, "藏");
    table["me_share"] = glyphIcon({24, 24}, kBlue, "享");
    table["me_join"] = glyphIcon({24, 24}, kBrown, "盟");
    table["me_service"] = glyphIcon({24, 24}, kWeChatGreen, "客");
    table["me_help"] = glyphIcon({24, 24}, kit::Color::rgb255(120, 120, 120), "助");
    table["message_arrow"] = {{20, 20}, drawUpArrow};
    table["message_line"] = {{1, 1}, [](kit::Canvas& c, kit::Size s) {
                                 c.fillRect({0, 0, s.width, s.height}, kLineColor);
                             }};
    table["about_logo"] = {{100, 100}, drawLogo};
    table["about_wechat"] = {{24, 20}, drawWeChat};
}

}  // namespace qb
