/*
 * Exercises GraphicsFont loading and FontLibrary registration by rendering real text. A serif font
 * is renamed in memory, loaded with fromData and registered. It is then drawn by name on a
 * CairoCanvas, and the pixels are compared with the drawing made before registration and with the
 * font under its original name. The font is also checked to make sure that data which is empty,
 * not a font, or a collection is refused.
 */
#include "kit/gfx/GraphicsFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include <gtest/gtest.h>

#include "kit/gfx/CairoCanvas.h"
#include "kit/gfx/FontLibrary.h"

namespace {

using kit::CairoCanvas;
using kit::FontLibrary;
using kit::GraphicsFont;
using Bytes = std::vector<std::uint8_t>;

// Installed by scripts/install-deps.
constexpr const char* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
// A collection file holds several fonts, so fromData must refuse it.
constexpr const char* kCollection = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// If the path cannot be opened, the stream iterators read nothing and the result is empty.
Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites each match in place, so the text stays the same length only when `to` is as long as
// `from`. Both calls use six bytes, which keeps the font's table sizes and offsets intact.
void replaceAll(Bytes& bytes, std::string_view from, std::string_view to) {
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end(); it += from.size())
        std::copy(to.begin(), to.end(), it);
}

// A font no system has: DejaVu Serif with "DejaVu" in its names (one-byte and UTF-16 texts)
// turned into "Qbtest". Only the names change, so it draws what DejaVu Serif draws.
Bytes unknownSerif() {
    Bytes bytes = readFile(kSerif);
    replaceAll(bytes, "DejaVu", "Qbtest");
    using namespace std::string_view_literals;
    replaceAll(bytes, "\0D\0e\0j\0a\0V\0u"sv, "\0Q\0b\0t\0e\0s\0t"sv);
    return bytes;
}

// Renders a fixed word at size 20 in the family and returns every pixel row by row, so two
// renderings can be compared for equality.
std::vector<std::uint32_t> drawn(const std::string& family) {
    CairoCanvas canvas({160, 30});
    kit::TextStyle style;
    style.font = kit::Font{20, false, family};
    canvas.drawText("Hamburgefonstiv", {0, 0, 160, 30}, style);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < canvas.pixelHeight(); ++y)
        for (int x = 0; x < canvas.pixelWidth(); ++x) pixels.push_back(canvas.pixel(x, y));
    return pixels;
}

TEST(GraphicsFont, RegisteredFontDrawsByItsName) {
    auto font = GraphicsFont::fromData(unknownSerif());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), "Qbtest Serif");
    EXPECT_EQ(font->postScriptName(), "QbtestSerif");
    EXPECT_FALSE(FontLibrary::hasFont("Qbtest Serif"));
    // Captured before registering, while the name still falls back to another face.
    auto fallback = drawn("Qbtest Serif");

    ASSERT_TRUE(FontLibrary::registerGraphicsFont(*font));
    EXPECT_TRUE(FontLibrary::hasFont("Qbtest Serif"));
    EXPECT_TRUE(FontLibrary::hasFont("QbtestSerif"));
    auto registered = drawn("Qbtest Serif");
    EXPECT_NE(registered, fallback);
    // With only the names changed, the registered font must render exactly like DejaVu Serif and
    // unlike the canvas's default family.
    EXPECT_EQ(registered, drawn("DejaVu Serif")) << "the registered font's own glyphs";
    EXPECT_NE(registered, drawn(CairoCanvas::kFontFamily));

    EXPECT_FALSE(FontLibrary::registerGraphicsFont(*font)) << "a font is registered once";
}

TEST(GraphicsFont, OnlyTheBytesOfOneFontMakeOne) {
    EXPECT_TRUE(GraphicsFont::fromData(readFile(kSerif)));
    EXPECT_FALSE(GraphicsFont::fromData({}));
    EXPECT_FALSE(GraphicsFont::fromData({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}));
    EXPECT_FALSE(GraphicsFont::fromData(readFile(kCollection))) << "two fonts in one file";
}

}  // namespace
