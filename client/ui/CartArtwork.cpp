#include "client/ui/PackageArtwork.h"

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
        canvas.stroke(kit::Path::polyline({{middle.x, middle.y - arm}, {middle.x, middle.y + arm}}),
                      kArtworkGrey, kit::StrokeStyle::solid(1.5));
}

// A line's marker ("g" goods, "z" gift): a coloured disc with the word for goods or gift.
void drawLineMarker(kit::Canvas& canvas, kit::Size size, const kit::Color& color, const std::string& word) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.fill(circle(middle, size.width / 2), color);
    double em = size.height * 0.5;
    kit::TextStyle style{
        kit::Font::boldSystemFont(em), kit::Color::whiteColor(), kit::TextAlignment::Center, {}};
    canvas.drawText(word, {0, middle.y - em * 0.65, size.width, em * 1.3}, style);
}

// The empty cart: a grey cart over a pale disc.
void drawEmptyCart(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fill(circle({w / 2, h / 2}, w * 0.42), kArtworkPale);
    auto grey = kit::Color::rgb255(200, 200, 200);
    canvas.stroke(kit::Path::polyline(
                      {{w * 0.22, h * 0.32}, {w * 0.32, h * 0.32}, {w * 0.4, h * 0.6}, {w * 0.72, h * 0.6}}),
                  grey, kit::StrokeStyle::solid(5));
    canvas.fill(kit::Path::polyline(
                    {{w * 0.34, h * 0.38}, {w * 0.8, h * 0.38}, {w * 0.74, h * 0.54}, {w * 0.39, h * 0.54}},
                    kit::Path::End::Closed),
                grey);
    for (double x : {0.44, 0.68}) canvas.fill(circle({w * x, h * 0.69}, w * 0.04), grey);
}

// The address card's ribbon: red and blue slanted stripes.
void drawRibbon(kit::Canvas& canvas, kit::Size size) {
    const kit::Color colors[] = {kRed, kit::Color::whiteColor(), kit::Color::rgb255(74, 144, 226),
                                 kit::Color::whiteColor()};
    double stripe = 12;
    for (int i = 0; i * stripe < size.width + size.height; ++i) {
        double x = i * stripe;
        canvas.fill(kit::Path::polyline({{x, 0},
                                         {x + stripe, 0},
                                         {x + stripe - size.height, size.height},
                                         {x - size.height, size.height}},
                                        kit::Path::End::Closed),
                    colors[i % 4]);
    }
}

// The placed order: a green disc with a white tick.
void drawOrderDone(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fill(circle({w / 2, h / 2}, w / 2), kArtworkGreen);
    canvas.stroke(kit::Path::polyline({{w * 0.27, h * 0.52}, {w * 0.44, h * 0.68}, {w * 0.74, h * 0.35}}),
                  kit::Color::whiteColor(), kit::StrokeStyle::solid(w * 0.08));
}

// The share offer: a red parcel with a gold ribbon.
void drawShareGift(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    auto gold = kit::Color::rgb255(255, 208, 80);
    canvas.fillRect({w * 0.2, h * 0.4, w * 0.6, h * 0.5}, kRed);
    canvas.fillRect({w * 0.15, h * 0.28, w * 0.7, h * 0.14}, kRed);
    canvas.fillRect({w * 0.45, h * 0.28, w * 0.1, h * 0.62}, gold);
    canvas.fill(circle({w * 0.4, h * 0.22}, w * 0.08), gold);
    canvas.fill(circle({w * 0.6, h * 0.22}, w * 0.08), gold);
}

// The chooser's round option: a grey ring, with a green dot while chosen.
void drawOption(kit::Canvas& canvas, kit::Size size, bool chosen) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width * 0.3;
    canvas.stroke(circle(middle, r), chosen ? kArtworkGreen : kLine, kit::StrokeStyle::solid(1.5));
    if (chosen) canvas.fill(circle(middle, r * 0.6), kArtworkGreen);
}

// A chosen delivery slot: a green frame with a tick in its lower right corner.
void drawChosenSlot(kit::Canvas& canvas, kit::Size size) {
    kit::Path frame;
    frame.addRect({1, 1, size.width - 2, size.height - 2});
    canvas.stroke(frame, kArtworkGreen, kit::StrokeStyle::solid(2));
    double w = size.width, h = size.height;
    canvas.fill(kit::Path::polyline({{w, h - 14}, {w, h}, {w - 14, h}}, kit::Path::End::Closed),
                kArtworkGreen);
}

}  // namespace

void addCartArtwork(PackageArtwork::Table& table) {
    table["减"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawStep(c, s, false); }};
    table["加"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawStep(c, s, true); }};
    table["g"] = {{40, 40}, [](kit::Canvas& c, kit::Size s) { drawLineMarker(c, s, kArtworkGreen, "商"); }};
    table["z"] = {{40, 40}, [](kit::Canvas& c, kit::Size s) { drawLineMarker(c, s, kOrange, "赠"); }};
    table["购物车空"] = {{180, 180}, drawEmptyCart};
    table["address_ribbon"] = {{375, 3}, drawRibbon};
    table["order_done"] = {{60, 60}, drawOrderDone};
    table["share_gift"] = {{90, 90}, drawShareGift};
    table["xunzhong"] = {{40, 40}, [](kit::Canvas& c, kit::Size s) { drawOption(c, s, true); }};
    table["weixuanzhong"] = {{40, 40}, [](kit::Canvas& c, kit::Size s) { drawOption(c, s, false); }};
    table["button边框"] = {{160, 40}, drawChosenSlot};
}

}  // namespace qb
