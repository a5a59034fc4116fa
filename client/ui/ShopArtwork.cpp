#include <algorithm>

#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

const kit::Color kPale = kit::Color::rgb255(236, 236, 236);
const kit::Color kGrey = kit::Color::rgb255(187, 187, 187);

// A green shopping cart seen from the side: handle, basket with two bars, two wheels.
void drawCart(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.stroke(kit::Path::polyline(
                      {{w * 0.08, h * 0.2}, {w * 0.22, h * 0.2}, {w * 0.34, h * 0.66}, {w * 0.8, h * 0.66}}),
                  kArtworkGreen, kit::StrokeStyle::solid(3));
    auto basket = kit::Path::polyline(
        {{w * 0.25, h * 0.3}, {w * 0.9, h * 0.3}, {w * 0.82, h * 0.56}, {w * 0.32, h * 0.56}},
        kit::Path::End::Closed);
    canvas.fill(basket, kArtworkGreen);
    for (double x : {0.47, 0.63})
        canvas.stroke(kit::Path::polyline({{w * x, h * 0.34}, {w * x, h * 0.52}}), kit::Color::whiteColor(),
                      kit::StrokeStyle::solid(1.5));
    for (double x : {0.4, 0.74}) canvas.fill(circle({w * x, h * 0.8}, w * 0.07), kArtworkGreen);
}

// The route button: a green disc with a white arrowhead pointing up and to the right.
void drawRoute(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = size.width / 2 - 4;
    canvas.fill(circle(middle, r), kArtworkGreen);
    double a = r * 0.55;
    canvas.fill(kit::Path::polyline({{middle.x + a, middle.y - a},
                                     {middle.x - a * 0.2, middle.y + a},
                                     {middle.x - a * 0.05, middle.y + a * 0.05},
                                     {middle.x - a, middle.y - a * 0.2}},
                                    kit::Path::End::Closed),
                kit::Color::whiteColor());
}

// The favourite button's plate: a green rounded bar under its white title.
void drawFavouritePlate(kit::Canvas& canvas, kit::Size size) {
    kit::Path plate;
    plate.addRoundedRect({0, 0, size.width, size.height}, 3);
    canvas.fill(plate, kArtworkGreen);
}

// Any picture still loading: a pale square with a grey landscape, a sun over two hills.
void drawPlaceholder(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fillRect({0, 0, w, h}, kPale);
    canvas.fill(circle({w * 0.68, h * 0.32}, w * 0.09), kGrey);
    canvas.fill(kit::Path::polyline({{w * 0.12, h * 0.78}, {w * 0.38, h * 0.42}, {w * 0.6, h * 0.78}},
                                    kit::Path::End::Closed),
                kGrey);
    canvas.fill(kit::Path::polyline({{w * 0.45, h * 0.78}, {w * 0.66, h * 0.54}, {w * 0.88, h * 0.78}},
                                    kit::Path::End::Closed),
                kGrey);
}

// The tile's add button: a disc with a white plus, green to add, grey while the item restocks.
void drawAdd(kit::Canvas& canvas, kit::Size size, const kit::Color& color) {
    kit::Point middle{size.width / 2, size.height / 2};
    double r = std::min(size.width, size.height) / 2 - 1;
    canvas.fill(circle(middle, r), color);
    auto white = kit::Color::whiteColor();
    canvas.stroke(kit::Path::polyline({{middle.x - r * 0.5, middle.y}, {middle.x + r * 0.5, middle.y}}),
                  white, kit::StrokeStyle::solid(2.5));
    canvas.stroke(kit::Path::polyline({{middle.x, middle.y - r * 0.5}, {middle.x, middle.y + r * 0.5}}),
                  white, kit::StrokeStyle::solid(2.5));
}

// The corner badge some goods carry: an orange flag with a notch.
void drawOwnGoodsBadge(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fill(
        kit::Path::polyline({{0, 0}, {w, 0}, {w, h}, {w / 2, h * 0.75}, {0, h}}, kit::Path::End::Closed),
        kit::Color::rgb255(255, 138, 61));
    canvas.fill(circle({w / 2, h * 0.38}, w * 0.16), kit::Color::whiteColor());
}

// The search tile's shop mark: a small green shop front with an awning.
void drawShopMark(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fillRect({w * 0.1, h * 0.2, w * 0.8, h * 0.2}, kArtworkGreen);
    canvas.fillRect({w * 0.18, h * 0.4, w * 0.64, h * 0.5}, kArtworkGreen.withAlpha(0.6));
    canvas.fillRect({w * 0.42, h * 0.58, w * 0.16, h * 0.32}, kit::Color::whiteColor());
}

// The search pages' nothing-found page: a grey magnifier over the words, on the page's grey.
void drawNothingFound(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fillRect({0, 0, w, h}, kPale);
    kit::Point lens{w * 0.47, h * 0.25};
    double r = w * 0.12;
    canvas.stroke(circle(lens, r), kGrey, kit::StrokeStyle::solid(6));
    canvas.stroke(
        kit::Path::polyline({{lens.x + r * 0.72, lens.y + r * 0.72}, {lens.x + r * 1.5, lens.y + r * 1.5}}),
        kGrey, kit::StrokeStyle::solid(10));
    kit::TextStyle words{kit::Font::systemFont(16), kArtworkGrey, kit::TextAlignment::Center, {}};
    canvas.drawText("未找到您要的商品", {0, lens.y + r * 1.9, w, 24}, words);
}

}  // namespace

void addShopArtwork(PackageArtwork::Table& table) {
    table["cart"] = {{44, 44}, drawCart};
    table["导航"] = {{40, 40}, drawRoute};
    table["立即收藏"] = {{60, 20}, drawFavouritePlate};
    table["默认图片"] = {{60, 60}, drawPlaceholder};
    table["addGood"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawAdd(c, s, kArtworkGreen); }};
    table["JIA"] = {{30, 30}, [](kit::Canvas& c, kit::Size s) { drawAdd(c, s, kArtworkGrey); }};
    table["spjb"] = {{30, 25}, drawOwnGoodsBadge};
    table["店铺name"] = {{15, 15}, drawShopMark};
    table["未找到您要的商品"] = {{375, 603}, drawNothingFound};
}

}  // namespace qb
