#include "client/ui/PackageImage.h"

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "client/ui/PackageArtwork.h"
#include "kit/base/Bundle.h"
#include "kit/gfx/Image.h"

namespace qb {

kit::Path circle(kit::Point center, double radius) {
    kit::Path path;
    path.addEllipse({center.x - radius, center.y - radius, 2 * radius, 2 * radius});
    return path;
}

namespace {

// The scroll-to-top disc: a round plate with an upward chevron.
void drawTop(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.fill(circle(middle, size.width / 2 - 2), kit::Color::rgb255(57, 172, 105, 0.9));
    canvas.stroke(
        kit::Path::polyline(
            {{middle.x - 10, middle.y + 4}, {middle.x, middle.y - 6}, {middle.x + 10, middle.y + 4}}),
        kit::Color::whiteColor(), kit::StrokeStyle::solid(3));
}

// A fish swimming left, tinted by its number.
void drawFish(kit::Canvas& canvas, kit::Size size, int number) {
    static const kit::Color kColors[] = {kit::Color::rgb255(255, 165, 79), kit::Color::rgb255(91, 173, 255),
                                         kit::Color::rgb255(255, 112, 150),
                                         kit::Color::rgb255(120, 200, 120)};
    kit::Color color = kColors[(number - 1) % 4];
    double midY = size.height / 2;
    kit::Path body;
    body.addEllipse({size.width * 0.3, midY - 14, size.width * 0.4, 28});
    canvas.fill(body, color);
    canvas.fill(kit::Path::polyline(
                    {{size.width * 0.68, midY}, {size.width * 0.8, midY - 12}, {size.width * 0.8, midY + 12}},
                    kit::Path::End::Closed),
                color);
    canvas.fill(circle({size.width * 0.38, midY - 4}, 3), kit::Color::black());
}

// The pull-to-refresh banner: a wave under the fishes.
void drawBanner(kit::Canvas& canvas, kit::Size size) {
    kit::Path wave;
    wave.moveTo({0, size.height * 0.75});
    wave.curveTo({size.width / 3, size.height * 0.55}, {size.width * 2 / 3, size.height * 0.95},
                 {size.width, size.height * 0.75});
    canvas.stroke(wave, kit::Color::rgb255(91, 173, 255), kit::StrokeStyle::solid(3));
}

// The message panel's picture: a white ring with an "i". The panel tells refusals ("请输入您的电话"),
// hints and successes alike, so its picture shows a notice, never a mood.
void drawNotice(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    const kit::Color white = kit::Color::whiteColor();
    canvas.stroke(circle(middle, size.width / 2 - 2), white, kit::StrokeStyle::solid(2));
    canvas.fill(circle({middle.x, middle.y - 8}, 2.5), white);
    canvas.stroke(kit::Path::polyline({{middle.x, middle.y - 2}, {middle.x, middle.y + 10}}), white,
                  kit::StrokeStyle::solid(3.5));
}

// The search field's magnifier.
void drawSearch(kit::Canvas& canvas, kit::Size size) {
    kit::Point lens{size.width / 2 - 2, size.height / 2 - 2};
    canvas.stroke(circle(lens, 5), kit::Color::gray(), kit::StrokeStyle::solid(2));
    canvas.stroke(kit::Path::polyline({{lens.x + 4, lens.y + 4}, {lens.x + 8, lens.y + 8}}),
                  kit::Color::gray(), kit::StrokeStyle::solid(2));
}

// The loading picture: a ring with a bright arc.
void drawLoading(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.stroke(circle(middle, size.width / 2 - 4), kit::Color::rgb255(200, 230, 229),
                  kit::StrokeStyle::solid(4));
    kit::Path arc;
    arc.addArc(middle, size.width / 2 - 4, 0, 1.6, kit::Path::Turn::Counterclockwise);
    canvas.stroke(arc, kit::Color::rgb255(57, 172, 105), kit::StrokeStyle::solid(4));
}

// The tick toggle: an empty grey ring when off, a green disc with a white tick when on.
void drawTick(kit::Canvas& canvas, kit::Size size, bool on) {
    kit::Point middle{size.width / 2, size.height / 2};
    if (!on) {
        canvas.stroke(circle(middle, size.width / 2 - 1), kit::Color::rgb255(187, 187, 187),
                      kit::StrokeStyle::solid(1.2));
        return;
    }
    canvas.fill(circle(middle, size.width / 2), kArtworkGreen);
    canvas.stroke(kit::Path::polyline({{5, 10.5}, {8.5, 14}, {15, 6.5}}), kit::Color::whiteColor(),
                  kit::StrokeStyle::solid(2));
}

// The address pages' pictures.
// A map pin filling the box: a round head over a point at the bottom middle, with a white eye.
void drawPin(kit::Canvas& canvas, kit::Size size) {
    double radius = size.width / 2 - 0.5;
    kit::Point head{size.width / 2, radius + 0.5};
    kit::Point tip{size.width / 2, size.height - 0.5};
    // The sides touch the head where they leave it, so the outline has no corner there.
    double spread = std::acos(radius / (tip.y - head.y));
    kit::Path pin;
    pin.moveTo(tip);
    pin.addArc(head, radius, std::numbers::pi / 2 - spread, std::numbers::pi / 2 + spread,
               kit::Path::Turn::Counterclockwise);
    pin.close();
    canvas.fill(pin, kArtworkGreen);
    canvas.fill(circle(head, radius * 0.4), kit::Color::whiteColor());
}

// A grey pencil pointing down to the left.
void drawPencil(kit::Canvas& canvas, kit::Size size) {
    canvas.save();
    canvas.translate(size.width / 2, size.height / 2);
    canvas.concat(kit::AffineTransform::rotation(-std::numbers::pi / 4));
    double half = size.width * 0.45, thick = size.height * 0.13;
    canvas.fill(kit::Path::polyline({{-half, 0}, {-half + 2.5 * thick, -thick}, {-half + 2.5 * thick, thick}},
                                    kit::Path::End::Closed),
                kArtworkGrey);
    kit::Path body;
    body.addRect({-half + 3 * thick, -thick, 2 * half - 3 * thick, 2 * thick});
    canvas.fill(body, kArtworkGrey);
    canvas.restore();
}

// A grey bin: a lid with a handle over a tapered body with three slits.
void drawBin(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fillRect({w * 0.4, h * 0.06, w * 0.2, h * 0.1}, kArtworkGrey);
    canvas.fillRect({w * 0.12, h * 0.16, w * 0.76, h * 0.1}, kArtworkGrey);
    canvas.fill(kit::Path::polyline(
                    {{w * 0.2, h * 0.32}, {w * 0.8, h * 0.32}, {w * 0.74, h * 0.94}, {w * 0.26, h * 0.94}},
                    kit::Path::End::Closed),
                kArtworkGrey);
    for (double x : {0.38, 0.5, 0.62})
        canvas.stroke(kit::Path::polyline({{w * x, h * 0.42}, {w * x, h * 0.84}}), kit::Color::whiteColor(),
                      kit::StrokeStyle::solid(1));
}

// A light grey chevron pointing right, for a row that opens a chooser.
void drawRowArrow(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.stroke(kit::Path::polyline(
                      {{middle.x - 3, middle.y - 6}, {middle.x + 3, middle.y}, {middle.x - 3, middle.y + 6}}),
                  kit::Color::rgb255(187, 187, 187), kit::StrokeStyle::solid(2));
}

// The current position: a blue dot in a white ring over a pale blue halo.
void drawBlueDot(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    kit::Color blue = kit::Color::rgb255(36, 130, 235);
    canvas.fill(circle(middle, size.width / 2), blue.withAlpha(0.25));
    canvas.fill(circle(middle, size.width * 0.3), kit::Color::whiteColor());
    canvas.fill(circle(middle, size.width * 0.2), blue);
}

// The empty address book: a green book on a pale disc, and a grey bar where a line of text goes.
void drawEmptyBook(kit::Canvas& canvas, kit::Size size) {
    double w = size.width, h = size.height;
    canvas.fill(circle({w / 2, h * 0.42}, w * 0.36), kArtworkPale);
    kit::Rect book{w * 0.34, h * 0.22, w * 0.34, h * 0.4};
    kit::Path pages;
    pages.addRoundedRect({book.minX() + 4, book.minY() + 3, book.size.width, book.size.height}, 3);
    canvas.fill(pages, kit::Color::rgb255(210, 210, 210));
    kit::Path cover;
    cover.addRoundedRect(book, 3);
    canvas.fill(cover, kArtworkGreen);
    canvas.fillRect({book.minX() + 5, book.minY(), 3, book.size.height}, kit::Color::rgb255(40, 130, 78));
    kit::Path label;
    label.addRoundedRect({book.minX() + 13, book.minY() + 12, book.size.width - 20, 12}, 2);
    canvas.fill(label, kit::Color::whiteColor());
    kit::Path text;
    text.addRoundedRect({w * 0.22, h * 0.86, w * 0.56, 8}, 4);
    canvas.fill(text, kit::Color::rgb255(225, 225, 225));
}

const PackageArtwork::Table& artworks() {
    static const PackageArtwork::Table kArtwork = [] {
        PackageArtwork::Table t;
        t["top"] = {{50, 50}, drawTop};
        for (int i = 1; i <= 4; ++i)
            t["fish" + std::to_string(i)] = {{80, 50},
                                             [i](kit::Canvas& c, kit::Size s) { drawFish(c, s, i); }};
        t["未命名-13"] = {{200, 100}, drawBanner};
        t["检测更新表情.png"] = {{37, 37}, drawNotice};
        t["搜索"] = {{20, 20}, drawSearch};
        t["L_loadding"] = {{50, 50}, drawLoading};
        t["点选－nor.png"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawTick(c, s, false); }};
        t["点选－pre.png"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawTick(c, s, true); }};
        // The address pages.
        t["ss.jpg"] = {{150, 150}, drawEmptyBook};
        t["address_edit"] = {{16, 16}, drawPencil};
        t["address_delete"] = {{16, 16}, drawBin};
        t["location_map_big"] = {{26, 36}, drawPin};
        t["location_map_small"] = {{12, 16}, drawPin};
        t["88"] = {{13, 15}, drawPin};
        // The change-address prompt's mark: a pin in a square box.
        t["dwtb"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) {
                         c.translate(s.width * 0.15, 0);
                         drawPin(c, {s.width * 0.7, s.height});
                     }};
        t["me_arrow"] = {{24, 24}, drawRowArrow};
        t["location_blue"] = {{18, 18}, drawBlueDot};
        addHomeArtwork(t);
        addShopArtwork(t);
        addShopListArtwork(t);
        addRouteArtwork(t);
        addCouponArtwork(t);
        addCartArtwork(t);
        addWebArtwork(t);
        addAccountArtwork(t);
        addOrderArtwork(t);
        addJoinArtwork(t);
        return t;
    }();
    return kArtwork;
}

std::optional<kit::Image> fromPackage(const std::string& name) {
    const auto& bundle = kit::Bundle::main();
    // A name without its type means a PNG, as on the phone: "1" is a refresh frame, "1.jpg" a guide page.
    for (const std::string& candidate : {name, name + ".png", name + "@2x.png"}) {
        std::string path = bundle.pathForResource(candidate);
        if (path.empty()) continue;
        if (auto image = kit::Image::fromFile(path)) return image;
    }
    return std::nullopt;
}

std::optional<kit::Image> drawn(const std::string& name) {
    auto it = artworks().find(name);
    if (it == artworks().end()) return std::nullopt;
    const auto& artwork = it->second;
    return kit::Image::drawn(artwork.size, 2,
                             [&](kit::Canvas& canvas) { artwork.draw(canvas, artwork.size); });
}

}  // namespace

kit::Image packageImage(const std::string& name) {
    // The start reads its first picture on a thread beside the main one.
    static std::mutex mutex;
    static std::map<std::string, kit::Image> loaded;
    {
        std::lock_guard lock(mutex);
        if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    }
    auto image = fromPackage(name);
    if (!image) image = drawn(name);
    if (!image) return {};
    std::lock_guard lock(mutex);
    return loaded.try_emplace(name, *image).first->second;
}

}  // namespace qb
