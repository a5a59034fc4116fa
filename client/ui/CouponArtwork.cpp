#include <algorithm>
#include <cmath>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

const kit::Color kCardGrey = kit::Color::rgb255(237, 237, 237);
const kit::Color kStampRed = kit::Color::rgb255(235, 80, 80);
const kit::Color kBubbleWhite = kit::Color::whiteColor();
const kit::Color kMarkOrange = kit::Color::rgb255(255, 120, 40);

// A ticket's torn edge: half-discs of the page colour bitten into a strip, left or right side.
void drawSawtooth(kit::Canvas& canvas, kit::Size size, bool left) {
    double r = size.width;
    double x = left ? 0 : size.width;
    for (double y = r; y < size.height; y += 2.5 * r) canvas.fill(circle({x, y}, r), kCardGrey);
}

// The days-left bubble: a white pill as high as the days' text. Its frame reaches into the
// title's line below it, so the picture keeps to its top: the title reads under the bubble.
void drawBubble(kit::Canvas& canvas, kit::Size size) {
    constexpr double kBody = 16;  // the days-left label's own height
    kit::Path body;
    body.addRoundedRect({0, 0, size.width, std::min(kBody, size.height)}, kBody / 2);
    canvas.fill(body, kBubbleWhite);
}

// A round rubber stamp tilted on the card, with its word in the middle. It lies across the card's
// coloured half, whose colour may be the ink's own (a red coupon in use, a grey used one): a white
// plate under the ink keeps the word readable on any card.
PackageArtwork stamp(const char* word, kit::Color ink) {
    return {{60, 48.5}, [word, ink](kit::Canvas& canvas, kit::Size size) {
                kit::Point middle{size.width / 2, size.height / 2};
                double r = size.height / 2 - 2;
                canvas.fill(circle(middle, r + 1), kit::Color::whiteColor());
                canvas.stroke(circle(middle, r), ink, kit::StrokeStyle::solid(2));
                canvas.stroke(circle(middle, r - 4), ink, kit::StrokeStyle::solid(1));
                canvas.save();
                canvas.translate(middle.x, middle.y);
                canvas.concat(kit::AffineTransform::rotation(-M_PI / 9));
                kit::TextStyle style{kit::Font::boldSystemFont(12), ink, kit::TextAlignment::Center, {}};
                canvas.drawText(word, {-size.width / 2, -8, size.width, 16}, style);
                canvas.restore();
            }};
}

// The chooser's mark: a ring, filled with a white tick when chosen.
void drawMark(kit::Canvas& canvas, kit::Size size, bool chosen) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width / 2 - 1;
    if (!chosen) {
        canvas.stroke(circle(middle, r), kArtworkGrey, kit::StrokeStyle::solid(1.5));
        return;
    }
    canvas.fill(circle(middle, r), kMarkOrange);
    canvas.stroke(kit::Path::polyline({{size.width * 0.27, size.height * 0.52},
                                       {size.width * 0.44, size.height * 0.68},
                                       {size.width * 0.74, size.height * 0.36}}),
                  kit::Color::whiteColor(), kit::StrokeStyle::solid(2));
}

// The rules bar's picture: a small orange ticket with a yen sign.
void drawTicket(kit::Canvas& canvas, kit::Size size) {
    kit::Path ticket;
    ticket.addRoundedRect({2, 4, size.width - 4, size.height - 8}, 3);
    canvas.fill(ticket, kMarkOrange);
    kit::TextStyle style{
        kit::Font::boldSystemFont(14), kit::Color::whiteColor(), kit::TextAlignment::Center, {}};
    canvas.drawText("¥", {0, size.height / 2 - 9, size.width, 18}, style);
}

}  // namespace

void addCouponArtwork(PackageArtwork::Table& table) {
    table["left_sawtooth"] = {{5, 100}, [](kit::Canvas& c, kit::Size s) { drawSawtooth(c, s, true); }};
    table["right_sawtooth"] = {{5, 100}, [](kit::Canvas& c, kit::Size s) { drawSawtooth(c, s, false); }};
    table["coupon_remain_paopao"] = {{76, 24}, drawBubble};
    table["coupon_using"] = stamp("使用中", kStampRed);
    table["coupon_used"] = stamp("已使用", kArtworkGrey);
    table["coupon_expired"] = stamp("已过期", kArtworkGrey);
    table["选中代金券"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawMark(c, s, true); }};
    table["未选中代金券"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawMark(c, s, false); }};
    table["优惠券"] = {{42, 30}, drawTicket};
}

}  // namespace qb
