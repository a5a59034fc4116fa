#include "client/ui/PackageImage.h"

#include <functional>
#include <map>

#include "kit/base/Bundle.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"

namespace qb {

namespace {

using Drawing = std::function<void(kit::Canvas&, kit::Size)>;

struct Artwork {
    kit::Size size;
    Drawing draw;
};

kit::Path circle(kit::Point center, double radius) {
    kit::Path path;
    path.addEllipse({center.x - radius, center.y - radius, 2 * radius, 2 * radius});
    return path;
}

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
    static const kit::Color colors[] = {kit::Color::rgb255(255, 165, 79), kit::Color::rgb255(91, 173, 255),
                                        kit::Color::rgb255(255, 112, 150), kit::Color::rgb255(120, 200, 120)};
    kit::Color color = colors[(number - 1) % 4];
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

// The message panel's face: a round smiling face.
void drawFace(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.fill(circle(middle, size.width / 2 - 1), kit::Color::rgb255(255, 204, 77));
    canvas.fill(circle({middle.x - 6, middle.y - 4}, 2.5), kit::Color::black());
    canvas.fill(circle({middle.x + 6, middle.y - 4}, 2.5), kit::Color::black());
    kit::Path smile;
    smile.addArc({middle.x, middle.y + 2}, 8, 0.2, 2.94, kit::Path::Turn::Counterclockwise);
    canvas.stroke(smile, kit::Color::black(), kit::StrokeStyle::solid(2));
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
    canvas.fill(circle(middle, size.width / 2), kit::Color::rgb255(57, 172, 105));
    canvas.stroke(kit::Path::polyline({{5, 10.5}, {8.5, 14}, {15, 6.5}}), kit::Color::whiteColor(),
                  kit::StrokeStyle::solid(2));
}

const std::map<std::string, Artwork>& artworks() {
    static const std::map<std::string, Artwork> table = [] {
        std::map<std::string, Artwork> t;
        t["top"] = {{50, 50}, drawTop};
        for (int i = 1; i <= 4; ++i)
            t["fish" + std::to_string(i)] = {{80, 50},
                                             [i](kit::Canvas& c, kit::Size s) { drawFish(c, s, i); }};
        t["未命名-13"] = {{200, 100}, drawBanner};
        t["检测更新表情.png"] = {{37, 37}, drawFace};
        t["搜索"] = {{20, 20}, drawSearch};
        t["L_loadding"] = {{50, 50}, drawLoading};
        t["点选－nor.png"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawTick(c, s, false); }};
        t["点选－pre.png"] = {{20, 20}, [](kit::Canvas& c, kit::Size s) { drawTick(c, s, true); }};
        return t;
    }();
    return table;
}

std::optional<kit::Image> fromPackage(const std::string& name) {
    const auto& bundle = kit::Bundle::main();
    for (const std::string& candidate : {name, name + ".png", name + "@2x.png", name + ".jpg"}) {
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
    static std::map<std::string, kit::Image> loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    auto image = fromPackage(name);
    if (!image) image = drawn(name);
    if (!image) return {};
    loaded[name] = *image;
    return *image;
}

}  // namespace qb
