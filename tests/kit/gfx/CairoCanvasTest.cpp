#include "kit/gfx/CairoCanvas.h"

#include <algorithm>
#include <filesystem>
#include <numbers>

#include <gtest/gtest.h>

#include "kit/gfx/AttributedString.h"
#include "kit/gfx/FontLibrary.h"

namespace {

using kit::CairoCanvas;
using kit::Color;
using kit::Rect;

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

std::uint32_t alphaOf(std::uint32_t rgba) {
    return rgba & 0xFF;
}

// Pixels darker than mid grey (and not transparent) inside a box given in points.
int darkPixelsIn(const CairoCanvas& canvas, const Rect& box) {
    int count = 0;
    double s = canvas.scale();
    for (int y = static_cast<int>(box.minY() * s); y < static_cast<int>(box.maxY() * s); ++y)
        for (int x = static_cast<int>(box.minX() * s); x < static_cast<int>(box.maxX() * s); ++x) {
            std::uint32_t p = canvas.pixel(x, y);
            if (alphaOf(p) > 128 && (p >> 24) < 128 && (p >> 16 & 0xFF) < 128) ++count;
        }
    return count;
}

TEST(CairoCanvas, FillsInPointsAtTheScale) {
    CairoCanvas canvas({20, 10}, 2);
    EXPECT_EQ(canvas.pixelWidth(), 40);
    EXPECT_EQ(canvas.pixelHeight(), 20);
    canvas.fillRect({5, 2, 10, 4}, Color::red());
    EXPECT_EQ(canvas.pixel(10, 4), kRed);   // (5, 2) points
    EXPECT_EQ(canvas.pixel(29, 11), kRed);  // last pixel inside
    EXPECT_EQ(canvas.pixel(30, 11), 0u);    // just right of it
    EXPECT_EQ(canvas.pixel(9, 4), 0u);

    // The raw buffer is premultiplied ARGB in native-endian words.
    auto* row = reinterpret_cast<const std::uint32_t*>(canvas.pixels() + 4 * canvas.stride());
    EXPECT_EQ(row[10], 0xFFFF0000u);
}

// At a scale that puts the phone's edges and its rows' edges inside pixels (1.58: 375 points are
// 592.5 pixels), the screen still fills its last column, and rows that meet within a pixel leave no
// seam through which what lies under them shows; a separator thinner than a pixel keeps one.
TEST(CairoCanvas, AtAFractionalScaleAreasFillWholePixels) {
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    constexpr std::uint32_t kGrey = 0xC8C7CCFF;
    for (double scale : {1.58, 1.15, 2.0}) {
        SCOPED_TRACE(scale);
        CairoCanvas canvas({375, 667}, scale);
        canvas.clear(Color::red());  // the page under the rows
        canvas.fillRect({0, 0, 375, 667}, Color::whiteColor());
        for (int y = 0; y < canvas.pixelHeight(); y += 97)
            EXPECT_EQ(canvas.pixel(canvas.pixelWidth() - 1, y), kWhite) << "the last column, row " << y;

        canvas.clear(Color::red());
        for (double top = 0; top < 660; top += 44.5)
            canvas.fillRect({0, top, 375, 44.5}, Color::whiteColor());
        canvas.fillRect({15, 88.5, 360, 0.5}, Color::rgb255(200, 199, 204));
        int seamsOrLines = 0, lineRows = 0;
        for (int y = 0; y < int(650 * scale); ++y) {
            std::uint32_t left = canvas.pixel(5, y), under = canvas.pixel(200, y);
            if (left != kWhite) ++seamsOrLines;
            if (under == kGrey) ++lineRows;
        }
        EXPECT_EQ(seamsOrLines, 0) << "rows meeting inside a pixel let the red show through";
        EXPECT_EQ(lineRows, 1) << "the separator is one pixel of its colour";
    }
}

TEST(CairoCanvas, RoundedClipLeavesCornersClear) {
    CairoCanvas canvas({40, 40});
    kit::Path rounded;
    rounded.addRoundedRect({0, 0, 40, 40}, 12);
    canvas.clip(rounded);
    canvas.fillRect({0, 0, 40, 40}, Color::red());
    EXPECT_EQ(canvas.pixel(0, 0), 0u);
    EXPECT_EQ(canvas.pixel(39, 39), 0u);
    EXPECT_EQ(canvas.pixel(20, 0), kRed);
    EXPECT_EQ(canvas.pixel(20, 20), kRed);
}

TEST(CairoCanvas, TransformAlphaAndRestore) {
    CairoCanvas canvas({40, 20});
    canvas.save();
    canvas.translate(20, 0);
    canvas.setAlpha(0.5);
    canvas.fillRect({0, 0, 10, 10}, Color::black());
    canvas.restore();
    canvas.fillRect({0, 0, 10, 10}, Color::black());
    EXPECT_EQ(canvas.pixel(25, 5), 0x00000080u);
    EXPECT_EQ(canvas.pixel(5, 5), 0x000000FFu);

    canvas.clear(Color::whiteColor());
    EXPECT_EQ(canvas.pixel(25, 5), 0xFFFFFFFFu);
}

// A group is painted once: where its parts overlap it is no denser than where they do not, unlike
// operations that each carry the alpha. Groups nest, and a restore() inside one stays inside it.
TEST(CairoCanvas, GroupPaintsOverlappingPartsOnce) {
    CairoCanvas canvas({60, 20});
    canvas.beginGroup(0.5);
    canvas.save();
    canvas.fillRect({0, 0, 20, 10}, Color::black());
    canvas.fillRect({10, 0, 20, 10}, Color::black());
    canvas.restore();
    canvas.restore();  // unbalanced: must not reach out of the group
    canvas.endGroup();
    EXPECT_EQ(alphaOf(canvas.pixel(5, 5)), 0x80u);
    EXPECT_EQ(alphaOf(canvas.pixel(15, 5)), 0x80u);

    canvas.save();
    canvas.setAlpha(0.5);
    canvas.fillRect({40, 0, 20, 10}, Color::black());
    canvas.fillRect({50, 0, 10, 10}, Color::black());
    canvas.restore();
    EXPECT_EQ(alphaOf(canvas.pixel(55, 5)), 0xC0u) << "per operation the overlap adds up";

    canvas.beginGroup(0.5);
    canvas.beginGroup(0.5);
    canvas.fillRect({0, 10, 10, 10}, Color::black());
    canvas.endGroup();
    canvas.fillRect({5, 10, 10, 10}, Color::black());
    canvas.endGroup();
    EXPECT_EQ(alphaOf(canvas.pixel(2, 15)), 0x40u);
    EXPECT_EQ(alphaOf(canvas.pixel(7, 15)), 0x80u);
    canvas.fillRect({20, 10, 10, 10}, Color::black());
    EXPECT_EQ(alphaOf(canvas.pixel(25, 15)), 0xFFu) << "the alpha ends with the group";
}

TEST(CairoCanvas, StrokesWithDashes) {
    CairoCanvas canvas({40, 10});
    kit::Path line;
    line.moveTo({0, 5});
    line.lineTo({40, 5});
    canvas.stroke(line, Color::red(), {2, {4, 4}, 0});
    EXPECT_EQ(canvas.pixel(1, 5), kRed);
    EXPECT_EQ(canvas.pixel(6, 5), 0u);  // in the first gap
    EXPECT_EQ(canvas.pixel(9, 5), kRed);
    EXPECT_EQ(canvas.pixel(1, 1), 0u);
}

TEST(CairoCanvas, ChineseTextIsDrawnInsideItsBox) {
    CairoCanvas canvas({120, 40}, 2);
    canvas.clear(Color::whiteColor());
    kit::TextStyle style;
    style.font = kit::Font::systemFont(16);
    Rect box{10, 10, 64, 20};
    canvas.drawText("薯片饼干", box, style);
    // The four characters take exactly 64 points; the ink stays within the box.
    EXPECT_GT(darkPixelsIn(canvas, {10, 10, 16, 20}), 20);
    EXPECT_GT(darkPixelsIn(canvas, {58, 10, 16, 20}), 20);
    EXPECT_EQ(darkPixelsIn(canvas, {76, 0, 44, 40}), 0);
    EXPECT_EQ(darkPixelsIn(canvas, {0, 0, 120, 9}), 0);
}

// Blank columns between the inked letters of a line drawn at x = 0, in pixels.
std::vector<int> gapsBetweenLetters(const CairoCanvas& canvas) {
    std::vector<int> gaps;
    int blank = -1;  // -1 until the first ink
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
        bool ink = darkPixelsIn(canvas, {double(x), 0, 1, double(canvas.pixelHeight())}) > 0;
        if (ink && blank > 0) gaps.push_back(blank);
        if (ink)
            blank = 0;
        else if (blank >= 0)
            ++blank;
    }
    return gaps;
}

// Latin letters keep the font's own spacing, evened out over the word, while the word still takes
// the width the metrics give it: the gaps between letters do not jump from letter to letter.
// Text drawn once the fonts were readied beside the start looks as text drawn without that; a
// second start of the load does nothing.
TEST(CairoCanvas, TextLooksTheSameWhenTheFontsWereLoadedInTheBackground) {
    auto draw = [] {
        CairoCanvas canvas({90, 20}, 2);
        kit::TextStyle style;
        style.font = kit::Font::boldSystemFont(12);
        canvas.drawText("12:34 首页", {0, 0, 90, 20}, style);
        EXPECT_GT(darkPixelsIn(canvas, {0, 0, 90, 20}), 20);
        return canvas.image().encodePNG();
    };
    auto before = draw();
    kit::FontLibrary::loadInBackground();
    EXPECT_EQ(draw(), before);
    kit::FontLibrary::loadInBackground();
    EXPECT_EQ(draw(), before);
}

TEST(CairoCanvas, LatinLettersAreEvenlySpacedWithinTheirMetricWidth) {
    kit::TextStyle style;
    style.font = kit::Font::systemFont(40);
    for (const char* word : {"BEI", "HIEH", "NINE"}) {
        SCOPED_TRACE(word);
        CairoCanvas canvas({200, 60});
        canvas.clear(Color::whiteColor());
        double width = style.font.widthOf(word);
        canvas.drawText(word, {0, 0, width, 60}, style);
        auto gaps = gapsBetweenLetters(canvas);
        ASSERT_EQ(gaps.size(), std::string(word).size() - 1);
        auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_LE(*most - *least, 3);
        EXPECT_EQ(darkPixelsIn(canvas, {width + 1, 0, 200 - width - 1, 60}), 0) << "within the metric width";
    }
}

// The CJK font draws curly quotes full-width, the opening ones inked in the right half of the em;
// the metrics give them a narrow box. Each is inked inside its own box, whether it stands among
// Chinese characters or letters, and the text still ends where its metrics end it.
TEST(CairoCanvas, CurlyQuotesAreInkedInsideTheirOwnBoxes) {
    kit::TextStyle style;
    style.font = kit::Font::systemFont(40);
    for (const char* before : {"请到", "ab"})
        for (const char* quote : {"“", "‘", "”", "’"}) {
            std::string text = std::string(before) + quote + "我的";
            SCOPED_TRACE(text);
            CairoCanvas canvas({200, 60});
            canvas.clear(Color::whiteColor());
            canvas.drawText(text, {0, 0, 200, 60}, style);
            double start = style.font.widthOf(before), width = style.font.widthOf(quote);
            EXPECT_GT(darkPixelsIn(canvas, {start, 0, width, 60}), 20) << "ink in the quote's box";
            double end = style.font.widthOf(text);
            EXPECT_EQ(darkPixelsIn(canvas, {end + 1, 0, 200 - end - 1, 60}), 0) << "within the metric width";
        }
}

// Kerning is space after each character: a caption spread to four characters' width ("电话" with
// two characters' worth after each) starts where it is drawn and its last character ends the four.
TEST(CairoCanvas, KerningIsSpaceAfterEachCharacter) {
    kit::TextStyle style;
    style.font = kit::Font::systemFont(20);
    double w = style.font.widthOf("电");
    for (const char* text : {"电话", "ab"}) {
        SCOPED_TRACE(text);
        style.layout.kerning = 2 * w;
        CairoCanvas canvas({200, 30});
        canvas.clear(Color::whiteColor());
        canvas.drawText(text, {0, 0, 200, 30}, style);
        double first = style.font.widthOf(std::string(text).substr(0, std::string(text).size() / 2));
        EXPECT_GT(darkPixelsIn(canvas, {0, 0, first, 30}), 10) << "the first character where the text starts";
        EXPECT_EQ(darkPixelsIn(canvas, {first + 1, 0, 2 * w - 2, 30}), 0) << "nothing in the space after it";
        EXPECT_GT(darkPixelsIn(canvas, {first + 2 * w, 0, w, 30}), 10) << "the second after the space";
    }
}

// The first and last columns (in pixels) with any ink on a canvas drawn on clear; {-1, -1} when none.
std::pair<int, int> inkedColumns(const CairoCanvas& canvas) {
    std::pair<int, int> columns{-1, -1};
    for (int x = 0; x < canvas.pixelWidth(); ++x)
        for (int y = 0; y < canvas.pixelHeight(); ++y) {
            if (alphaOf(canvas.pixel(x, y)) == 0) continue;
            if (columns.first < 0) columns.first = x;
            columns.second = x;
            break;
        }
    return columns;
}

// An emoji with a skin tone, people joined with zero-width joiners, a flag and a keycap are each one
// picture of the colour emoji font, drawn in the one full-width box the metrics give them: no brown
// square after the thumb, not three people side by side.
TEST(CairoCanvas, ACharacterClusterIsDrawnAsOnePicture) {
    kit::TextStyle style;
    style.font = kit::Font::systemFont(30);
    for (const char* text :
         {"\U0001F44D\U0001F3FD", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
          "\U0001F469\u200D\u2764\uFE0F\u200D\U0001F468", "\U0001F1E8\U0001F1F3", "1\uFE0F\u20E3"}) {
        SCOPED_TRACE(text);
        CairoCanvas canvas({120, 40}, 2);
        canvas.drawText(text, {0, 0, 120, 40}, style);
        auto [start, end] = inkedColumns(canvas);
        EXPECT_GE(end - start, 40) << "a picture";
        EXPECT_LE(end, 60) << "one picture inside its one box of 30 points, not its parts side by side";
    }
}

// A control character is measured as nothing, and drawn so: the text goes on after it (a NUL
// included) as if it were not there, and no box of hex digits stands in for it.
TEST(CairoCanvas, ControlCharactersDrawNothing) {
    kit::TextStyle style;
    style.font = kit::Font::systemFont(30);
    struct Case {
        std::string before, control, after;
    } cases[] = {
        {"A", std::string(1, '\0'), "B"},
        {"A", "\x01", "B"},
        {"薯", "\u0085", "片"},
        {"a", "\x1b", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.before + c.control + c.after;
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_DOUBLE_EQ(style.font.widthOf(text), style.font.widthOf(c.before + c.after));
        CairoCanvas canvas({120, 40}, 2), without({120, 40}, 2);
        canvas.drawText(text, {0, 0, 120, 40}, style);
        without.drawText(c.before + c.after, {0, 0, 120, 40}, style);
        double start = style.font.widthOf(c.before), end = style.font.widthOf(text);
        if (!c.after.empty()) {
            EXPECT_GT(darkPixelsIn(canvas, {start, 0, end - start, 40}), 20) << "ink after it";
        }
        int differing = 0;
        for (int y = 0; y < canvas.pixelHeight(); ++y)
            for (int x = 0; x < canvas.pixelWidth(); ++x)
                if (canvas.pixel(x, y) != without.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "pixels unlike those of the text without it";
    }
}

TEST(CairoCanvas, TextFollowsAlignmentAndWrapping) {
    CairoCanvas canvas({100, 60});
    kit::TextStyle style;
    style.font = kit::Font::systemFont(10);
    style.alignment = kit::TextAlignment::Right;
    style.layout.maxWidth = 30;
    canvas.drawText("中文字体", {0, 0, 100, 60}, style);  // two lines of three and one, right aligned
    EXPECT_EQ(darkPixelsIn(canvas, {0, 0, 68, 60}), 0);
    EXPECT_GT(darkPixelsIn(canvas, {70, 0, 30, 12}), 10);
    EXPECT_GT(darkPixelsIn(canvas, {90, 12, 10, 12}), 5);
    EXPECT_EQ(darkPixelsIn(canvas, {70, 12, 19, 12}), 0);
}

TEST(CairoCanvas, AttributedRunsKeepTheirColours) {
    CairoCanvas canvas({100, 20});
    kit::AttributedString text("红黑");
    kit::TextAttributes red;
    red.foregroundColor = Color::red();
    text.addAttributes({0, 1}, red);
    kit::TextStyle defaults;
    defaults.font = kit::Font::systemFont(16);
    canvas.drawAttributedText(text, {0, 0, 100, 20}, defaults);
    int reddish = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x)
            if (canvas.pixel(x, y) == kRed) ++reddish;
    EXPECT_GT(reddish, 5);
    EXPECT_GT(darkPixelsIn(canvas, {16, 0, 16, 20}), 5);
}

TEST(CairoCanvas, ImagesFollowTheContentMode) {
    CairoCanvas canvas({40, 20});
    kit::Image square = kit::Image::filled({10, 10}, Color::red(), 2);  // 20 x 20 pixels, 10 x 10 points
    canvas.drawImage(square, {0, 0, 40, 20}, kit::ContentMode::ScaleAspectFit);
    EXPECT_EQ(canvas.pixel(20, 10), kRed);
    EXPECT_EQ(canvas.pixel(5, 10), 0u);  // left of the centred 20 x 20 square

    canvas.clear();
    canvas.drawImage(square, {0, 0, 40, 20}, kit::ContentMode::TopLeft);
    EXPECT_EQ(canvas.pixel(9, 9), kRed);
    EXPECT_EQ(canvas.pixel(11, 9), 0u);
}

// A picture of two halves, `left` and `right`, 200 x 100 pixels.
kit::Image halves(const Color& left, const Color& right) {
    CairoCanvas painter({200, 100});
    painter.fillRect({0, 0, 100, 100}, left);
    painter.fillRect({100, 0, 100, 100}, right);
    return painter.image();
}

// Pictures drawn smaller are scaled once and kept: every frame looks like the first, and each
// picture keeps its own copy.
TEST(CairoCanvas, PicturesDrawnSmallerLookAlikeInEveryFrame) {
    auto redBlue = halves(Color::red(), Color::rgb(0, 0, 1));
    auto blueRed = halves(Color::rgb(0, 0, 1), Color::red());
    CairoCanvas canvas({40, 20}, 2);
    for (int frame = 0; frame < 2; ++frame) {
        canvas.clear();
        canvas.drawImage(redBlue, {0, 0, 20, 10});
        canvas.drawImage(blueRed, {20, 0, 20, 10});
        EXPECT_EQ(canvas.pixel(5, 10), kRed) << frame;
        EXPECT_EQ(canvas.pixel(30, 10), kBlue) << frame;
        EXPECT_EQ(canvas.pixel(45, 10), kBlue) << frame;
        EXPECT_EQ(canvas.pixel(70, 10), kRed) << frame;
    }
    // At another size the picture is scaled again from its own pixels.
    canvas.clear();
    canvas.drawImage(redBlue, {0, 0, 40, 20}, kit::ContentMode::ScaleToFill);
    EXPECT_EQ(canvas.pixel(30, 20), kRed);
    EXPECT_EQ(canvas.pixel(50, 20), kBlue);
}

// Pictures drawn larger (a placeholder on a grid tile) are scaled once and kept as well.
TEST(CairoCanvas, PicturesDrawnLargerLookAlikeInEveryFrame) {
    CairoCanvas small({20, 10});
    small.fillRect({0, 0, 10, 10}, Color::red());
    small.fillRect({10, 0, 10, 10}, Color::rgb(0, 0, 1));
    auto redBlue = small.image();
    CairoCanvas canvas({80, 40}, 2);
    for (int frame = 0; frame < 2; ++frame) {
        canvas.clear();
        canvas.drawImage(redBlue, {0, 0, 60, 40});  // 120 x 80 pixels
        EXPECT_EQ(canvas.pixel(20, 40), kRed) << frame;
        EXPECT_EQ(canvas.pixel(100, 40), kBlue) << frame;
        EXPECT_EQ(canvas.pixel(140, 40), 0u) << frame;  // right of the picture's box
    }
}

TEST(CairoCanvas, WritesAPngThatReadsBack) {
    CairoCanvas canvas({8, 8}, 2);
    canvas.fillRect({0, 0, 4, 8}, Color::red());
    auto path =
        std::filesystem::temp_directory_path() / ("gfx-canvas-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(canvas.writePNG(path));
    auto image = kit::Image::fromFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 16);
    EXPECT_EQ(image->pixel(7, 15), kRed);
    EXPECT_EQ(image->pixel(8, 0), 0u);

    // Images taken from the canvas do not change with later drawing.
    kit::Image before = canvas.image();
    canvas.clear(Color::black());
    EXPECT_EQ(before.pixel(8, 0), 0u);
    EXPECT_EQ(before.scale(), 2);
}

TEST(ContentRect, PlacesContentInTheBox) {
    using M = kit::ContentMode;
    Rect box{0, 0, 100, 50};
    struct Case {
        M mode;
        Rect expected;
    } cases[] = {
        {M::ScaleToFill, {0, 0, 100, 50}},
        {M::ScaleAspectFit, {25, 0, 50, 50}},
        {M::ScaleAspectFill, {0, -25, 100, 100}},
        {M::Center, {40, 15, 20, 20}},
        {M::Top, {40, 0, 20, 20}},
        {M::Bottom, {40, 30, 20, 20}},
        {M::Left, {0, 15, 20, 20}},
        {M::Right, {80, 15, 20, 20}},
        {M::TopLeft, {0, 0, 20, 20}},
        {M::BottomRight, {80, 30, 20, 20}},
    };
    for (auto& c : cases)
        EXPECT_EQ(kit::contentRect({20, 20}, box, c.mode), c.expected) << static_cast<int>(c.mode);
    EXPECT_EQ(kit::contentRect({0, 0}, box, M::ScaleAspectFit), (Rect{50, 25, 0, 0}));
}

// A 4 x 4 picture: a red 1-pixel border around a 2 x 2 middle of blue and green columns.
kit::Image framedPicture() {
    return kit::Image::drawn({4, 4}, 1, [](kit::Canvas& c) {
        c.fillRect({0, 0, 4, 4}, Color::red());
        c.fillRect({1, 1, 1, 2}, Color::rgb(0, 0, 1));
        c.fillRect({2, 1, 1, 2}, Color::rgb(0, 1, 0));
    });
}

TEST(CairoCanvas, ResizableImagesKeepTheirCaps) {
    constexpr std::uint32_t blue = 0x0000FFFF, green = 0x00FF00FF;
    struct Case {
        kit::ImageResizingMode mode;
        std::uint32_t middle[6];  // row 5, columns 1 to 6; 0 where stretching blends the two
    };
    const Case cases[] = {
        {kit::ImageResizingMode::Stretch, {blue, blue, 0, 0, green, green}},
        {kit::ImageResizingMode::Tile, {blue, green, blue, green, blue, green}},
    };
    for (auto& c : cases) {
        CairoCanvas canvas({8, 8}, 1);
        canvas.drawImage(framedPicture().resizable({1, 1, 1, 1}, c.mode), {0, 0, 8, 8});
        for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {4, 0}, {0, 4}, {7, 3}})
            EXPECT_EQ(canvas.pixel(x, y), kRed) << x << "," << y << ": the border keeps its width";
        for (int x = 1; x <= 6; ++x)
            if (c.middle[x - 1]) {
                EXPECT_EQ(canvas.pixel(x, 5), c.middle[x - 1]) << int(c.mode) << " at " << x;
            }
    }
}

}  // namespace
