#include "client/ui/PackageArtwork.h"

namespace qb {

namespace {

const kit::Color kScanGreen = kit::Color::rgb255(60, 200, 90);
const kit::Color kJoinGreen = kit::Color::rgb255(89, 163, 53);

// The scan box: a green corner at each of its four corners, the rest clear.
void drawScanBox(kit::Canvas& canvas, kit::Size size) {
    double arm = size.width * 0.12;
    auto style = kit::StrokeStyle::solid(4);
    for (auto [x, y, dx, dy] : {std::tuple{0.0, 0.0, 1.0, 1.0},
                                {size.width, 0.0, -1.0, 1.0},
                                {0.0, size.height, 1.0, -1.0},
                                {size.width, size.height, -1.0, -1.0}})
        canvas.stroke(kit::Path::polyline({{x, y + dy * arm}, {x, y}, {x + dx * arm, y}}), kScanGreen, style);
}

// The scan line: a thin green bar that fades at both ends.
void drawScanLine(kit::Canvas& canvas, kit::Size size) {
    canvas.fillRect({size.width * 0.1, 0, size.width * 0.8, size.height}, kScanGreen);
    canvas.fillRect({0, 0, size.width * 0.1, size.height}, kScanGreen.withAlpha(0.4));
    canvas.fillRect({size.width * 0.9, 0, size.width * 0.1, size.height}, kScanGreen.withAlpha(0.4));
}

// The brand row's arrow: a grey chevron pointing down; the row turns it up when open.
void drawRowArrowDown(kit::Canvas& canvas, kit::Size size) {
    kit::Point middle{size.width / 2, size.height / 2};
    canvas.stroke(kit::Path::polyline(
                      {{middle.x - 6, middle.y - 3}, {middle.x, middle.y + 3}, {middle.x + 6, middle.y - 3}}),
                  kit::Color::rgb255(187, 187, 187), kit::StrokeStyle::solid(2));
}

// A kind's banner: a green band with a white storefront.
PackageArtwork banner(double roofs) {
    return {{300, 120}, [roofs](kit::Canvas& canvas, kit::Size size) {
                canvas.fillRect({{0, 0}, size}, kJoinGreen);
                double step = size.width / (roofs + 1);
                for (int i = 1; i <= roofs; ++i) {
                    double x = step * i;
                    canvas.fillRect({x - 20, size.height * 0.45, 40, size.height * 0.4},
                                    kit::Color::whiteColor());
                    canvas.fill(kit::Path::polyline({{x - 26, size.height * 0.45},
                                                     {x, size.height * 0.2},
                                                     {x + 26, size.height * 0.45}},
                                                    kit::Path::End::Closed),
                                kit::Color::whiteColor());
                }
            }};
}

// A kind's letter on a round green plate.
PackageArtwork letter(const char* text) {
    return {{40, 40}, [text](kit::Canvas& canvas, kit::Size size) {
                canvas.fill(circle({size.width / 2, size.height / 2}, size.width / 2), kJoinGreen);
                kit::TextStyle style{
                    kit::Font::boldSystemFont(22), kit::Color::whiteColor(), kit::TextAlignment::Center, {}};
                canvas.drawText(text, {0, size.height / 2 - 13, size.width, 26}, style);
            }};
}

}  // namespace

void addJoinArtwork(PackageArtwork::Table& table) {
    table["scanscanBg.png"] = {{200, 200}, drawScanBox};
    table["scanLine"] = {{200, 2}, drawScanLine};
    table["me_arrow_up"] = {{24, 24}, drawRowArrowDown};
    table["join_wd"] = banner(1);
    table["join_jxs"] = banner(3);
    table["join_dsd"] = banner(2);
    table["A_char"] = letter("A");
    table["B_char"] = letter("B");
    table["C_char"] = letter("C");
}

}  // namespace qb
