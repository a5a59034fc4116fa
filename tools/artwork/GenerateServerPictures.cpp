// Draws the demo server's pictures, the ones its data names as "/pic/<name>" (category icons, shop
// avatars, goods, shop promotions, adverts, the pop-up and the splash pictures), into the folder
// given as the only argument, a folder of the build the server serves them from.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "tools/artwork/PictureFiles.h"

namespace {

using artwork::draw;
using artwork::Format;
using artwork::hex;
using kit::Canvas;
using kit::Color;
using kit::Path;
using kit::Point;
using kit::Rect;
using kit::Size;
using kit::StrokeStyle;

// Used for the arcs and the star's angles.
constexpr double kPi = std::numbers::pi;
// The green shared by the chilli stalk, the lockers' band and the splash field.
const Color kGreen = hex(0x39ac69);

// A polyline joined back to its first point, ready to fill.
Path closed(const std::vector<Point>& points) {
    return Path::polyline(points, Path::End::Closed);
}

// A circle as the ellipse in its bounding square: centre (30, 30) and radius 10 give the rect {20,
// 20, 20, 20}.
Path disc(Point center, double radius) {
    Path path;
    path.addEllipse({center.x - radius, center.y - radius, 2 * radius, 2 * radius});
    return path;
}

Path rounded(const Rect& r, double radius) {
    Path path;
    path.addRoundedRect(r, radius);
    return path;
}

// The snacks, each drawn into a square box in its colour.
using Snack = void (*)(Canvas&, const Rect&, const Color&);

// A crisp bag: a pillow with crimped ends and a round window.
void crispBag(Canvas& c, const Rect& b, const Color& color) {
    // Every snack places its points as fractions of the box, so one drawing serves any size: in a
    // 42-point box, 0.2 of the width is 8.4 points.
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    Path bag;
    // The pillow has straight top and bottom edges at 10% and 90% of the height, and its sides
    // bulge out to 90% and 10% of the width through the curves.
    bag.moveTo({x + w * 0.2, y + h * 0.1});
    bag.lineTo({x + w * 0.8, y + h * 0.1});
    bag.curveTo({x + w * 0.9, y + h * 0.4}, {x + w * 0.9, y + h * 0.6}, {x + w * 0.8, y + h * 0.9});
    bag.lineTo({x + w * 0.2, y + h * 0.9});
    bag.curveTo({x + w * 0.1, y + h * 0.6}, {x + w * 0.1, y + h * 0.4}, {x + w * 0.2, y + h * 0.1});
    c.fill(bag, color);
    // Crimp bands at both ends: the lower one starts at 0.84 and, being 0.06 high, ends on the
    // bag's bottom edge at 0.90.
    for (double top : {0.1, 0.84})
        c.fillRect({x + w * 0.2, y + h * top, w * 0.6, h * 0.06}, Color::white(1, 0.5));
    // The window is always gold, whatever the bag's colour.
    c.fill(disc({x + w / 2, y + h / 2}, w * 0.17), hex(0xffd35c));
}

// A wrapped sweet: a round candy with twisted ends.
void candy(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    Point middle{x + w / 2, y + h / 2};
    // Two triangles mirrored by `side`, each from 0.2 of the width beside the middle out to 0.46,
    // with a spread of 0.4 of the height.
    for (double side : {-1.0, 1.0})
        c.fill(closed({{middle.x + side * w * 0.2, middle.y},
                       {middle.x + side * w * 0.46, middle.y - h * 0.2},
                       {middle.x + side * w * 0.46, middle.y + h * 0.2}}),
               color);
    // Drawn after the twists so it covers their inner tips.
    c.fill(disc(middle, w * 0.25), color);
    // The ring's width scales with the box, at 4% of its width.
    c.stroke(disc(middle, w * 0.15), Color::white(1, 0.7), StrokeStyle::solid(w * 0.04));
}

// A heap of nuts: three ovals with a shine.
void nuts(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    // Two nuts below and one on top; each oval is 0.36 by 0.26 of the box, centred on (cx, cy).
    for (auto [cx, cy] : {std::pair{0.35, 0.6}, std::pair{0.65, 0.6}, std::pair{0.5, 0.35}}) {
        Path nut;
        nut.addEllipse({x + w * (cx - 0.18), y + h * (cy - 0.13), w * 0.36, h * 0.26});
        c.fill(nut, color);
        // The shine sits up and to the left of each nut's centre.
        c.fill(disc({x + w * (cx - 0.06), y + h * (cy - 0.04)}, w * 0.04), Color::white(1, 0.6));
    }
}

// A drink: a cup with a lid and a straw.
void drink(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    // The straw is drawn first so the lid and cup cover its lower end.
    c.stroke(Path::polyline({{x + w * 0.55, y + h * 0.25}, {x + w * 0.65, y + h * 0.05}}), hex(0x555555),
             StrokeStyle::solid(w * 0.05));
    // The cup tapers from 0.44 of the width at the top to 0.32 at the bottom.
    c.fill(closed({{x + w * 0.28, y + h * 0.32},
                   {x + w * 0.72, y + h * 0.32},
                   {x + w * 0.66, y + h * 0.92},
                   {x + w * 0.34, y + h * 0.92}}),
           color);
    // The lid is slightly wider than the cup's top, at 0.52 against 0.44.
    c.fill(rounded({x + w * 0.24, y + h * 0.24, w * 0.52, h * 0.1}, w * 0.03), Color::white(0.95));
    c.fillRect({x + w * 0.31, y + h * 0.52, w * 0.38, h * 0.14}, Color::white(1, 0.6));
}

// A biscuit: a round cookie with chocolate chips.
void biscuit(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    // The chips are drawn over this disc, in a fixed brown.
    c.fill(disc({x + w / 2, y + h / 2}, w * 0.38), color);
    for (auto [cx, cy] :
         {std::pair{0.38, 0.38}, std::pair{0.62, 0.42}, std::pair{0.45, 0.64}, std::pair{0.64, 0.64}})
        c.fill(disc({x + w * cx, y + h * cy}, w * 0.05), hex(0x6b3e26));
}

// Jerky: two slanted strips of dried meat.
void jerky(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    // The second strip is the first moved right by 0.26 of the width.
    for (double shift : {0.0, 0.26}) {
        c.fill(closed({{x + w * (0.15 + shift), y + h * 0.8},
                       {x + w * (0.45 + shift), y + h * 0.15},
                       {x + w * (0.6 + shift), y + h * 0.22},
                       {x + w * (0.3 + shift), y + h * 0.88}}),
               color);
    }
}

// Imported snacks: a gift box with a ribbon.
void giftBox(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    // Body first, then the wider lid over its top, then the ribbon down both.
    c.fill(rounded({x + w * 0.18, y + h * 0.38, w * 0.64, h * 0.5}, w * 0.04), color);
    c.fill(rounded({x + w * 0.12, y + h * 0.28, w * 0.76, h * 0.14}, w * 0.04), color);
    c.fillRect({x + w * 0.45, y + h * 0.28, w * 0.1, h * 0.6}, hex(0xffd35c));
    // The bow is two triangles from the lid's top middle, one to each side.
    for (double side : {-1.0, 1.0})
        c.fill(closed({{x + w / 2, y + h * 0.28},
                       {x + w * (0.5 + side * 0.2), y + h * 0.1},
                       {x + w * (0.5 + side * 0.22), y + h * 0.26}}),
               hex(0xffd35c));
}

// Dried fruit: apricot halves with a stone mark.
void driedFruit(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    for (auto [cx, cy] : {std::pair{0.36, 0.4}, std::pair{0.64, 0.6}}) {
        c.fill(disc({x + w * cx, y + h * cy}, w * 0.22), color);
        // A pale stone mark, a third of the half's radius, on each half.
        c.fill(disc({x + w * cx, y + h * cy}, w * 0.07), Color::white(1, 0.45));
    }
}

// A chilli pepper with its green stalk.
void chilli(Canvas& c, const Rect& b, const Color& color) {
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    Path pepper;
    // Three curves run from the shoulder round the tip and back up the inner side to the start
    // point.
    pepper.moveTo({x + w * 0.3, y + h * 0.3});
    pepper.curveTo({x + w * 0.45, y + h * 0.2}, {x + w * 0.75, y + h * 0.3}, {x + w * 0.7, y + h * 0.45});
    pepper.curveTo({x + w * 0.65, y + h * 0.7}, {x + w * 0.45, y + h * 0.85}, {x + w * 0.15, y + h * 0.9});
    pepper.curveTo({x + w * 0.35, y + h * 0.7}, {x + w * 0.3, y + h * 0.5}, {x + w * 0.3, y + h * 0.3});
    c.fill(pepper, color);
    // The stalk is always the shared green, drawn over the top of the pepper.
    c.stroke(Path::polyline({{x + w * 0.42, y + h * 0.26}, {x + w * 0.5, y + h * 0.1}}), kGreen,
             StrokeStyle::solid(w * 0.06));
}

// A snack drawer with its own colour and the pale colour of its icon's background.
struct Category {
    Snack snack;
    unsigned color;
    unsigned background;
};

// In the order of categories.json: puffed snacks, sweets, nuts, drinks, biscuits, jerky,
// imported snacks, dried fruit, spicy snacks.
constexpr Category kCategories[] = {
    {crispBag, 0xff8a3d, 0xfff1e6}, {candy, 0xff6569, 0xffecec},      {nuts, 0xb5763c, 0xf7eee4},
    {drink, 0x4a90e2, 0xe8f1fc},    {biscuit, 0xe0a84a, 0xfcf4e4},    {jerky, 0xa8432c, 0xf8e9e5},
    {giftBox, 0x9b59b6, 0xf3eaf7},  {driedFruit, 0xf5a623, 0xfef4e3}, {chilli, 0xe0322b, 0xfde8e7},
};

// The pale disc fills the whole square; the snack takes the middle 70%.
void categoryIcon(Canvas& c, Size s, const Category& category) {
    c.fill(disc({s.width / 2, s.height / 2}, s.width / 2), hex(category.background));
    category.snack(c, {s.width * 0.15, s.height * 0.15, s.width * 0.7, s.height * 0.7}, hex(category.color));
}

// A shop front: a striped awning, a window showing its best snack and a door; a VIP shop has a
// gold star on its sign.
void shopFront(Canvas& c, Size s, unsigned awning, const Category& best, bool vip) {
    double w = s.width, h = s.height;
    // The shop's white body, then a dark sign board above it.
    c.fillRect({w * 0.08, h * 0.3, w * 0.84, h * 0.7}, Color::white(0.98));
    c.fillRect({w * 0.08, h * 0.12, w * 0.84, h * 0.12}, hex(0x555555));
    if (vip) {
        Path star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, alternating between an outer radius of 0.055 of the height and an inner
            // one of 0.025, step 36 degrees from straight up, so a five-pointed star.
            double angle = -kPi / 2 + kPi * i / 5, r = i % 2 ? h * 0.025 : h * 0.055;
            Point p{w * 0.5 + r * std::cos(angle), h * 0.18 + r * std::sin(angle)};
            if (i == 0)
                star.moveTo(p);
            else
                star.lineTo(p);
        }
        star.close();
        c.fill(star, hex(0xffc400));
    }
    constexpr int kStripes = 6;
    for (int i = 0; i < kStripes; ++i) {
        // Six stripes share 92% of the width from 4% in: on a 120-point picture each is 18.4
        // points wide.
        double left = w * 0.04 + w * 0.92 * i / kStripes, width = w * 0.92 / kStripes;
        Path stripe;
        stripe.moveTo({left, h * 0.24});
        stripe.lineTo({left + width, h * 0.24});
        stripe.lineTo({left + width, h * 0.36});
        // The arc makes the bottom of each stripe a half-circle, a scallop below the line at 0.36
        // of the height.
        stripe.addArc({left + width / 2, h * 0.36}, width / 2, 0, kPi, Path::Turn::Clockwise);
        stripe.close();
        // Stripes alternate: even ones take the awning colour, odd ones are white.
        c.fill(stripe, i % 2 ? Color::whiteColor() : hex(awning));
    }
    c.fill(rounded({w * 0.14, h * 0.48, w * 0.42, h * 0.42}, 3), hex(0xdff1fb));
    // The snack box is 0.3 of the width on both sides, so it stays square inside the wider window.
    best.snack(c, {w * 0.2, h * 0.5, w * 0.3, w * 0.3}, hex(best.color));
    // The door takes the awning colour, with a white knob.
    c.fill(rounded({w * 0.64, h * 0.5, w * 0.2, h * 0.5}, 2), hex(awning));
    c.fill(disc({w * 0.68, h * 0.76}, w * 0.015), Color::whiteColor());
}

// A pick-up point: a wall of parcel lockers under a green band.
void pickUpPoint(Canvas& c, Size s, unsigned doors) {
    double w = s.width, h = s.height;
    c.fillRect({0, 0, w, h}, hex(0xf2f2f2));
    c.fillRect({w * 0.12, h * 0.14, w * 0.76, h * 0.12}, kGreen);
    c.fillRect({w * 0.12, h * 0.26, w * 0.76, h * 0.7}, hex(0xcfd6dc));
    // A 3 by 4 wall of lockers; a door takes the shop's colour when (row + column) is a multiple
    // of 3, that is (0,0), (0,3), (1,2) and (2,1).
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            Rect door{w * (0.15 + 0.18 * column), h * (0.3 + 0.21 * row), w * 0.16, h * 0.18};
            c.fill(rounded(door, 2), (row + column) % 3 ? Color::white(0.96) : hex(doors));
            // The handle sits near the right edge of each door, at its middle height.
            c.fill(disc({door.maxX() - w * 0.03, door.midY()}, w * 0.01), hex(0x888888));
        }
}

// kind chooses the drawing (a pick-up point, or a shop front with or without the star);
// bestCategory is a 0-based index into kCategories that pick-up points do not use.
struct Shop {
    const char* id;
    enum Kind { Vip = 1, Ordinary = 2, PickUp = 3 } kind;
    unsigned color;
    int bestCategory;
};

// As in shops.json.
constexpr Shop kShops[] = {
    {"101", Shop::Vip, 0x39ac69, 0},      {"102", Shop::Ordinary, 0xff8a3d, 3},
    {"103", Shop::PickUp, 0x4a90e2, 0},   {"104", Shop::Ordinary, 0xff6569, 1},
    {"105", Shop::Vip, 0xb5763c, 2},      {"106", Shop::Ordinary, 0x4a90e2, 3},
    {"107", Shop::PickUp, 0xff8a3d, 0},   {"108", Shop::Vip, 0x9b59b6, 6},
    {"109", Shop::Ordinary, 0xe0322b, 8}, {"110", Shop::PickUp, 0xff6569, 0},
    {"111", Shop::Vip, 0x39ac69, 4},      {"112", Shop::Ordinary, 0xb5763c, 7},
    {"113", Shop::Ordinary, 0xf5a623, 5}, {"114", Shop::PickUp, 0x9b59b6, 0},
};

// An advert banner: a coloured field with a light band across and a row of snacks on big discs.
void banner(Canvas& c, Size s, unsigned field, const std::vector<const Category*>& snacks) {
    double w = s.width, h = s.height;
    c.fillRect({0, 0, w, h}, hex(field));
    Path band;
    band.moveTo({0, h * 0.7});
    band.curveTo({w * 0.3, h * 0.5}, {w * 0.6, h * 0.9}, {w, h * 0.62});
    band.lineTo({w, h});
    band.lineTo({0, h});
    band.close();
    c.fill(band, Color::white(1, 0.25));
    // n snacks are spaced evenly with a gap at each end, w/(n+1) apart, and sized to 80% of the
    // spacing but at most 60% of the height. For 375 by 140 with three snacks: step 93.75, size
    // min(75, 84) = 75.
    double step = w / double(snacks.size() + 1), size = std::min(step * 0.8, h * 0.6);
    for (std::size_t i = 0; i < snacks.size(); ++i) {
        Point middle{step * double(i + 1), h * 0.45};
        // The backing disc's radius is 0.55 of the snack box, a little larger than the box's
        // half-size.
        c.fill(disc(middle, size * 0.55), Color::white(1, 0.9));
        snacks[i]->snack(c, {middle.x - size / 2, middle.y - size / 2, size, size}, hex(snacks[i]->color));
    }
}

// The lottery advert: a prize wheel on a purple field.
void lotteryBanner(Canvas& c, Size s) {
    // The wheel's radius is 0.38 of the height, 53.2 points on a 140-point banner.
    double w = s.width, h = s.height, r = h * 0.38;
    c.fillRect({0, 0, w, h}, hex(0x6c3fb5));
    // The centre is 6 points below the middle to make room for the pointer above.
    Point middle{w / 2, h / 2 + 6};
    constexpr int kSectors = 12;
    for (int i = 0; i < kSectors; ++i) {
        Path sector;
        sector.moveTo(middle);
        // Twelve 30-degree sectors; the colours cycle gold, red and green by i % 3.
        sector.addArc(middle, r, 2 * kPi * i / kSectors, 2 * kPi * (i + 1) / kSectors, Path::Turn::Clockwise);
        sector.close();
        c.fill(sector, hex(i % 3 == 0 ? 0xffc400 : i % 3 == 1 ? 0xff6569 : 0x39ac69));
    }
    c.stroke(disc(middle, r), Color::whiteColor(), StrokeStyle::solid(4));
    c.fill(disc(middle, r * 0.15), Color::whiteColor());
    // The pointer sits above the wheel, with its tip 8 points inside the rim.
    c.fill(closed({{middle.x - 9, middle.y - r - 12},
                   {middle.x + 9, middle.y - r - 12},
                   {middle.x, middle.y - r + 8}}),
           Color::whiteColor());
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i)
            c.fill(disc({w / 2 + side * (r + 40 + 28 * i), h * (0.3 + 0.2 * i)}, 6), hex(0xffc400));
}

// The pop-up: a red card with a gift and gold coins.
void popUp(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    Path card = rounded({0, 0, w, h}, 10);
    c.fill(card, hex(0xe6433a));
    Path flap;
    flap.moveTo({0, h * 0.3});
    flap.curveTo({w * 0.3, h * 0.42}, {w * 0.7, h * 0.42}, {w, h * 0.3});
    flap.lineTo({w, 0});
    flap.lineTo({0, 0});
    flap.close();
    c.save();
    // The clip keeps the flap's square top corners inside the card's rounded ones; restore removes
    // the clip before the gift and coins.
    c.clip(card);
    c.fill(flap, hex(0xc42d28));
    c.restore();
    // The gift box is a square half the card's width.
    giftBox(c, {w * 0.25, h * 0.36, w * 0.5, w * 0.5}, hex(0xfff4e0));
    for (auto [cx, cy] : {std::pair{0.18, 0.78}, std::pair{0.82, 0.72}, std::pair{0.5, 0.88}}) {
        c.fill(disc({w * cx, h * cy}, w * 0.07), hex(0xffc400));
        // A darker rim ring inside each coin.
        c.stroke(disc({w * cx, h * cy}, w * 0.045), hex(0xe0a800), StrokeStyle::solid(2));
    }
}

// The still splash: a green field with a big shop front and snacks around it.
void splash(Canvas& c, Size s) {
    double w = s.width, h = s.height;
    c.fillRect({0, 0, w, h}, kGreen);
    c.fill(disc({w / 2, h * 0.42}, w * 0.38), Color::white(1, 0.2));
    c.save();
    // shopFront draws from the origin, so the translation places it; it gets 0.6 of the width by
    // 0.5 of the width.
    c.translate(w * 0.2, h * 0.3);
    shopFront(c, {w * 0.6, w * 0.5}, 0xff8a3d, kCategories[0], true);
    c.restore();
    constexpr int kSnacks = 5;
    for (int i = 0; i < kSnacks; ++i) {
        // (i * 2) % 9 picks categories 0, 2, 4, 6 and 8 for the five snacks.
        const Category& snack = kCategories[(i * 2) % std::size(kCategories)];
        // Spread evenly across the width, w/6 apart.
        Point middle{w * (i + 1) / (kSnacks + 1), h * 0.78};
        c.fill(disc(middle, 27), Color::white(1, 0.9));
        snack.snack(c, {middle.x - 21, middle.y - 21, 42, 42}, hex(snack.color));
    }
}

// A goods item: its series' snack on a pale tile, tinted by the item so neighbours differ.
void goodsPicture(Canvas& c, Size s, const Category& series, int variant) {
    static const unsigned kTints[] = {0xff8a3d, 0x39ac69, 0x4a90e2, 0xe0322b, 0x9b59b6, 0xf5a623};
    c.fillRect({0, 0, s.width, s.height}, hex(series.background));
    c.fill(disc({s.width / 2, s.height / 2}, s.width * 0.4), Color::white(1, 0.8));
    // Odd variants take a tint by variant % 6 and even ones keep the series colour: item 3 is red
    // (kTints[3]), and 9001 gives 9001 % 6 = 1, green.
    unsigned tint = variant % 2 ? kTints[variant % std::size(kTints)] : series.color;
    series.snack(c, {s.width * 0.18, s.height * 0.18, s.width * 0.64, s.height * 0.64}, hex(tint));
}

// The goods items of the demo data with the series of their first sub-category ("11" → series 1).
std::vector<std::pair<std::string, int>> goodsSeries() {
    std::ifstream file(QB_GOODS_FILE);
    // Parsing with exceptions off, so a missing file or bad JSON yields a discarded value, fails
    // the is_object check and returns no goods.
    auto data = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::pair<std::string, int>> goods;
    if (!data.is_object()) return goods;
    for (const auto& item : data.value("goods", nlohmann::json::array())) {
        const auto& classes = item.value("son_cat_ids", nlohmann::json::array());
        // An item with no sub-categories counts as series "1".
        std::string first = classes.empty() ? "1" : classes.front().get<std::string>();
        // Only the first digit is taken as the series, so "11" and "15" both give 1; an empty id
        // string gives 1.
        goods.emplace_back(item.value("goods_id", ""), first.empty() ? 1 : first.front() - '0');
    }
    return goods;
}

// A frame of the animated splash: snacks falling in turn on an orange field.
void splashFrame(Canvas& c, Size s, int frame, int frames) {
    double w = s.width, h = s.height;
    c.fillRect({0, 0, w, h}, hex(0xff8a3d));
    c.fill(disc({w / 2, h * 1.05}, w * 0.7), Color::white(1, 0.25));
    for (int i = 0; i < 4; ++i) {
        const Category& snack = kCategories[i * 2];
        // Each snack starts a quarter of the cycle after the last. fmod wraps the fall into [0,
        // 1), so at frame 2 of 8 snack 1 is at 0.25 + 0.25 = 0.5.
        double fall = std::fmod(double(frame) / frames + i * 0.25, 1.0);
        // Each snack falls from just above the top (y = -size) to 0.75 of the height minus its
        // size.
        double size = 70, x = w * (0.12 + 0.21 * i), y = -size + fall * (h * 0.75);
        // Odd snacks are drawn white on the orange field.
        snack.snack(c, {x, y, size, size}, hex(i % 2 ? 0xffffff : snack.color));
    }
}

bool drawPictures(const std::filesystem::path& folder) {
    bool ok = true;
    // Every picture is still tried after a failure; ok only records that one failed.
    auto save = [&](const std::string& name, const kit::Image& image, Format format) {
        ok = artwork::save(folder / name, image, format) && ok;
    };
    // File numbers start at 1: kCategories[0] is saved as category_1.png.
    for (std::size_t i = 0; i < std::size(kCategories); ++i)
        save("category_" + std::to_string(i + 1) + ".png",
             draw({60, 60}, [&](Canvas& c, Size s) { categoryIcon(c, s, kCategories[i]); }), Format::Png);
    for (const Shop& shop : kShops)
        save(std::string("shop_") + shop.id + ".png",
             draw({120, 100},
                  [&](Canvas& c, Size s) {
                      // Pick-up points use their colour for the locker doors and are drawn without
                      // the pale field or shop front.
                      if (shop.kind == Shop::PickUp) return pickUpPoint(c, s, shop.color);
                      c.fillRect({0, 0, s.width, s.height}, hex(0xeaf6ef));
                      shopFront(c, s, shop.color, kCategories[shop.bestCategory], shop.kind == Shop::Vip);
                  }),
             Format::Png);
    const auto goods = goodsSeries();
    // No goods is a failure of the run, but the remaining pictures are still drawn.
    if (goods.empty()) {
        std::fprintf(stderr, "no goods read from %s\n", QB_GOODS_FILE);
        ok = false;
    }
    for (const auto& [id, series] : goods) {
        // The 1-based series becomes a 0-based index clamped to 0..8: series 0 draws category 0
        // and series 12 draws category 8.
        const Category& snack = kCategories[std::clamp(series - 1, 0, int(std::size(kCategories)) - 1)];
        // The id's number picks the tint variant in goodsPicture.
        const int number = std::stoi(id);
        save("goods_" + id + ".png",
             draw({120, 120}, [&](Canvas& c, Size s) { goodsPicture(c, s, snack, number); }), Format::Png);
    }
    // The gift of the shops' activities (activities.json): a drink.
    save("gift_9001.png",
         draw({120, 120}, [&](Canvas& c, Size s) { goodsPicture(c, s, kCategories[3], 9001); }), Format::Png);
    const Size kBanner{375, 140};  // the carousel on a 375-point screen
    const auto& k = kCategories;
    const Size kPromotion{375, 128};  // the shop page's carousel
    save("promotion_101.png",
         draw(kPromotion,
              [&](Canvas& c, Size s) {
                  banner(c, s, 0xe0322b, {&k[0], &k[1], &k[3]});
              }),
         Format::Png);
    save("promotion_104.png",
         draw(kPromotion,
              [&](Canvas& c, Size s) {
                  banner(c, s, 0x9b59b6, {&k[6], &k[2]});
              }),
         Format::Png);
    save("ad_top_1.png",
         draw(kBanner,
              [&](Canvas& c, Size s) {
                  // The same snack three times in a row.
                  banner(c, s, 0x39ac69, {&k[0], &k[0], &k[0]});
              }),
         Format::Png);
    save("ad_top_2.png",
         draw(kBanner,
              [&](Canvas& c, Size s) {
                  banner(c, s, 0xff8a3d, {&k[1], &k[4], &k[1], &k[7]});
              }),
         Format::Png);
    save("ad_lower_1.png",
         draw(kBanner,
              [&](Canvas& c, Size s) {
                  banner(c, s, 0x4a90e2, {&k[2], &k[3]});
              }),
         Format::Png);
    save("ad_game.png", draw(kBanner, lotteryBanner), Format::Png);
    save("ad_popup.png", draw({345, 467}, popUp), Format::Png);
    save("splash.png", draw({375, 667}, splash), Format::Png);
    // Eight frames at 0.15 seconds each give a 1.2-second loop. frame/frames runs from 0 to 7/8,
    // so the last frame leads straight back into the first.
    constexpr int kFrames = 8;
    std::vector<kit::Image> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(kit::Image::drawn({375, 667}, 1, [&](Canvas& c) {
            splashFrame(c, {375, 667}, i, kFrames);
        }));
    save("splash.gif", kit::Image::animated(frames, std::vector<double>(kFrames, 0.15)), Format::Gif);
    return ok;
}

}  // namespace

// runGenerator receives the command line with the folder argument and drawPictures, whose result
// tells whether every picture was saved.
int main(int argc, char** argv) {
    return artwork::runGenerator(argc, argv, drawPictures);
}
