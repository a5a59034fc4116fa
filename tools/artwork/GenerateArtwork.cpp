// Draws the app package's pictures of the shell (tab icons, guide pages, bar, back arrow, the
// no-network picture) into the folder given as the only argument, a folder of the build (the
// package's second root). Run at build time, so that no binary picture lives in the repository.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "tools/artwork/MapBundleArtwork.h"
#include "tools/artwork/PictureFiles.h"

namespace {

using kit::Canvas;
using kit::Color;
using kit::Path;
using kit::Point;
using kit::Rect;
using kit::Size;
using kit::StrokeStyle;

using artwork::draw;
using artwork::Format;
using artwork::hex;

// Tab icons, drawn on a 26-point grid and shown at kTabIconSize, one drawing per tab in the state's
// colour.
constexpr double kTabIconSize = 22;

void house(Canvas& c, const Color& color) {
    c.stroke(Path::polyline({{3, 13}, {13, 4}, {23, 13}}), color, StrokeStyle::solid(2));
    c.stroke(Path::polyline({{6, 11}, {6, 22}, {20, 22}, {20, 11}}), color, StrokeStyle::solid(2));
    c.fill(Path::polyline({{11, 22}, {11, 16}, {15, 16}, {15, 22}}, Path::End::Closed), color);
}

void pin(Canvas& c, const Color& color) {
    Path head;
    head.addArc({13, 10}, 7, M_PI, 2 * M_PI, Path::Turn::Clockwise);
    head.lineTo({13, 24});
    head.close();
    c.fill(head, color);
    Path hole;
    hole.addEllipse({10, 7, 6, 6});
    c.fill(hole, Color::whiteColor());
}

void cart(Canvas& c, const Color& color) {
    c.stroke(Path::polyline({{2, 5}, {6, 5}, {9, 17}, {21, 17}, {23, 8}, {7, 8}}), color,
             StrokeStyle::solid(2));
    for (double x : {10.0, 19.0}) {
        Path wheel;
        wheel.addEllipse({x - 2, 19, 4, 4});
        c.fill(wheel, color);
    }
}

void shop(Canvas& c, const Color& color) {
    c.fill(Path::polyline({{3, 5}, {23, 5}, {24, 11}, {2, 11}}, Path::End::Closed), color);
    c.stroke(Path::polyline({{5, 11}, {5, 22}, {21, 22}, {21, 11}}), color, StrokeStyle::solid(2));
    Path door;
    door.addRect({11, 15, 4, 7});
    c.fill(door, color);
}

void person(Canvas& c, const Color& color) {
    Path head;
    head.addEllipse({8, 3, 10, 10});
    c.fill(head, color);
    Path body;
    body.addArc({13, 24}, 9, M_PI, 2 * M_PI, Path::Turn::Clockwise);
    body.close();
    c.fill(body, color);
}

struct TabIcon {
    const char* title;
    void (*paint)(Canvas&, const Color&);
    unsigned selectedColor;
};

constexpr TabIcon kTabIcons[] = {
    {"首页", house, 0x339966},    {"附近店铺", pin, 0xff6569}, {"购物车", cart, 0x339966},
    {"我的店铺", shop, 0xff6569}, {"我的", person, 0x339966},
};

// A guide page: a coloured field, a big picture of what the app does and a line of text.
void guidePage(Canvas& c, Size s, int number) {
    static const unsigned backgrounds[] = {0x39ac69, 0xff8a3d, 0x4a90e2, 0xff6569};
    static const char* lines[] = {"附近好店 一览无余", "零食饮料 随手下单", "准时送达 安心到家",
                                  "优惠多多 马上开始"};
    Path field;
    field.addRect({0, 0, s.width, s.height});
    c.fill(field, hex(backgrounds[number - 1]));
    Path disc;
    double r = s.width * 0.3;
    disc.addEllipse({s.width / 2 - r, s.height * 0.32 - r, 2 * r, 2 * r});
    c.fill(disc, Color::rgb(1, 1, 1, 0.25));
    c.save();
    c.translate(s.width / 2 - 13 * 4, s.height * 0.32 - 13 * 4);
    c.concat(kit::AffineTransform::scale(4, 4));
    kTabIcons[(number - 1) % 5].paint(c, Color::whiteColor());
    c.restore();
    kit::TextStyle style;
    style.font = kit::Font::boldSystemFont(26);
    style.color = Color::whiteColor();
    style.alignment = kit::TextAlignment::Center;
    c.drawText(lines[number - 1], {0, s.height * 0.58, s.width, 40}, style);
    style.font = kit::Font::systemFont(16);
    c.drawText(std::to_string(number) + " / 4", {0, s.height * 0.58 + 48, s.width, 24}, style);
}

void noNetWork(Canvas& c, Size s) {
    Point middle{s.width / 2, s.height / 2 - 40};
    Color grey = hex(0xbbbbbb);
    for (int ring = 1; ring <= 3; ++ring) {
        Path arc;
        // Clockwise on screen from upper left to upper right: the short way, over the top.
        arc.addArc({middle.x, middle.y + 30}, 18.0 * ring, M_PI * 1.25, M_PI * 1.75, Path::Turn::Clockwise);
        c.stroke(arc, grey, StrokeStyle::solid(6));
    }
    Path dot;
    dot.addEllipse({middle.x - 5, middle.y + 25, 10, 10});
    c.fill(dot, grey);
    kit::TextStyle style;
    style.font = kit::Font::systemFont(15);
    style.color = hex(0x999999);
    style.alignment = kit::TextAlignment::Center;
    c.drawText("网络不给力，请检查网络设置", {0, middle.y + 45, s.width, 24}, style);
}

void bar(Canvas& c, Size s) {
    Path field;
    field.addRect({0, 0, s.width, s.height});
    c.fill(field, hex(0x39ac69));
}

void backArrow(Canvas& c, Size) {
    c.stroke(Path::polyline({{14, 3}, {6, 11}, {14, 19}}), Color::whiteColor(), StrokeStyle::solid(2.5));
}

void buttonBackground(Canvas& c, Size s) {
    Path pill;
    pill.addRoundedRect({0, 0, s.width, s.height}, s.height / 2);
    c.fill(pill, hex(0xff8a3d));
}

bool drawShell(const std::filesystem::path& folder) {
    bool ok = true;
    auto png = [&](const std::string& name, Size size, const artwork::Painter& paint) {
        ok = artwork::save(folder / (name + "@2x.png"), draw(size, paint), Format::Png) && ok;
    };
    for (const TabIcon& icon : kTabIcons) {
        for (auto [suffix, color] :
             {std::pair{"-pre", hex(icon.selectedColor)}, std::pair{"-nor", hex(0x999999)}}) {
            png(std::string(icon.title) + suffix, {kTabIconSize, kTabIconSize},
                [&, color = color](Canvas& c, Size) {
                    c.concat(kit::AffineTransform::scale(kTabIconSize / 26, kTabIconSize / 26));
                    icon.paint(c, color);
                });
        }
    }
    for (int i = 1; i <= 4; ++i) {
        auto page = draw({375, 667}, [i](Canvas& c, Size s) { guidePage(c, s, i); });
        ok = artwork::save(folder / (std::to_string(i) + ".jpg"), page, Format::Jpeg) && ok;
    }
    png("wifi(1)", {375, 667}, noNetWork);
    png("barImage", {375, 64}, bar);
    png("back", {20, 22}, backArrow);
    png("验证码背景", {120, 40}, buttonBackground);
    // The map service's own pictures travel in its bundle inside the package.
    ok = artwork::drawMapBundle(folder / "mapapi.bundle") && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return artwork::runGenerator(argc, argv, drawShell);
}
