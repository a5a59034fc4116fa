/*
 * Exercises font registration and the font catalogues against real system fonts. Registering a
 * file yields the names of its faces, and a single-face file becomes a font of the asked size.
 * Repeating the registration of a path is answered from what was remembered, and raw font data
 * registers once. Custom families map a key to a list of face names read by index. Registration is
 * process-wide and keyed by path, so each test first copies its font into its own temporary
 * folder; registrations() counts how often the library's registered-file list holds a path.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "client/toolbox/Custom.h"
#include "client/toolbox/CustomFont.h"
#include "client/toolbox/FontInfo.h"
#include "kit/gfx/FontLibrary.h"
#include "tests/support/TempFolder.h"

namespace qb {

namespace {

namespace fs = std::filesystem;

// One face and two faces; both packages are installed by scripts/install-deps.
const fs::path kOneFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kTwoFaces = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Registration is process-wide and remembered by path: every test copies fonts to paths of its own.
class FontRegistrationTest : public ::testing::Test {
protected:
    // std::filesystem::copy_file fails with an exception when the target exists, so each name may
    // be used only once per test.
    std::string copy(const fs::path& font, const std::string& name) {
        fs::path target = folder / name;
        fs::copy_file(font, target);
        return target.string();
    }
    static long registrations(const std::string& path) {
        auto files = kit::FontLibrary::registeredFiles();
        // Counts entries instead of testing presence: a two-face collection is listed once per
        // face and counts 2, and a duplicate registration would also raise the count.
        return std::count(files.begin(), files.end(), path);
    }

    qbtest::TempFolder folder{"fonts"};
};

TEST_F(FontRegistrationTest, CustomFontWithURL) {
    struct Case {
        fs::path font;
        const char* name;
        std::optional<std::string> fontName;
        // How many entries the copied path should leave in the registered-file list after
        // customFontWithURL.
        long faceRegistrations;
    };
    // Extension matching is case-sensitive: the ".TTF" copy is neither turned into a font nor
    // registered, just like ".woff".
    const Case cases[] = {
        {kOneFace, "one.ttf", "DejaVuSans", 1},
        {kOneFace, "one.otf", "DejaVuSans", 1},
        {kOneFace, "one.woff", std::nullopt, 0},  // another extension: not even registered
        {kOneFace, "one.TTF", std::nullopt, 0},
        {kTwoFaces, "two.ttf", std::nullopt, 2},  // registered, but no single font to give
    };
    for (auto& c : cases) {
        auto path = copy(c.font, c.name);
        auto font = customFontWithURL(path, 15);
        // Only the name is compared when a font comes back, so a null result matches exactly the
        // cases whose fontName is nullopt.
        EXPECT_EQ(font ? std::optional(font->name) : std::nullopt, c.fontName) << c.name;
        if (font) {
            EXPECT_EQ(font->pointSize, 15);
        }
        EXPECT_EQ(registrations(path), c.faceRegistrations) << c.name;
    }
    // A path with no file behind it gives no font.
    EXPECT_FALSE(customFontWithURL((folder / "missing.ttf").string(), 15));
}

TEST_F(FontRegistrationTest, TwoFontsInOneFileGiveBothNames) {
    auto path = copy(kTwoFaces, "pair.ttc");
    auto names = registerFontFromURL(path);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"WenQuanYiMicroHei", "WenQuanYiMicroHeiMono"}));
}

TEST_F(FontRegistrationTest, RegisteringTwiceRegistersOnce) {
    auto path = copy(kOneFace, "twice.ttf");
    auto first = registerFontFromURL(path);
    ASSERT_TRUE(first);
    fs::remove(path);  // the second answer must come from what was remembered
    EXPECT_EQ(registerFontFromURL(path), first);
    EXPECT_EQ(registrations(path), 1);
}

TEST_F(FontRegistrationTest, NotAFontRegistersNothing) {
    auto path = (folder / "text.ttf").string();
    std::ofstream(path) << "not a font";
    EXPECT_FALSE(registerFontFromURL(path));
    EXPECT_EQ(registrations(path), 0);
}

TEST_F(FontRegistrationTest, FontFromDataRegistersOnce) {
    std::ifstream in(kOneFace, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto font = kit::GraphicsFont::fromData(bytes);
    ASSERT_TRUE(font);
    EXPECT_TRUE(registerFromCGFont(*font));
    EXPECT_EQ(registrations(font->path()), 1);
    // A second registration of the same data reports false and leaves the count at 1.
    EXPECT_FALSE(registerFromCGFont(*font));
    EXPECT_EQ(registrations(font->path()), 1);
}

TEST_F(FontRegistrationTest, CustomCatalogue) {
    // A family registered without a path records nothing under its key.
    registerFontFamily(std::nullopt, "Nothing");
    EXPECT_FALSE(customFontInfo("Nothing"));

    registerFontFamily(copy(kTwoFaces, "family.ttc"), "Hei");
    // Index 0 and the family name give the first face; index 1 gives the second face of the
    // collection.
    EXPECT_EQ(customFontFamilyName("Hei"), "WenQuanYiMicroHei");
    EXPECT_EQ(customFontFamilyNameAtIndex("Hei", 1), "WenQuanYiMicroHeiMono");
    EXPECT_FALSE(customFontFamilyNameAtIndex("Hei", 2)) << "past the end";
    EXPECT_FALSE(customFontFamilyName("Unknown"));

    FontInfo::registerFont((folder / "missing.ttf").string(), "Hei");
    EXPECT_EQ(customFontInfo("Hei")->size(), 2u) << "a failed registration keeps the list";
    EXPECT_TRUE(FontInfo::customFontNameList().contains("Hei"));
}

TEST_F(FontRegistrationTest, SystemCatalogue) {
    auto names = systemFontInfo("DejaVu Sans");
    ASSERT_TRUE(names);
    EXPECT_NE(std::find(names->begin(), names->end(), "DejaVuSans"), names->end());
    EXPECT_TRUE(systemFontFamilyName("DejaVu Sans"));
    // An index equal to the list's size is one past the last face, so it gives nothing.
    EXPECT_FALSE(systemFontFamilyNameIndex("DejaVu Sans", names->size()));
    EXPECT_FALSE(systemFontInfo("No Such Family"));
    EXPECT_EQ(systomAllFontsFamilyInfo(), FontInfo::systomFontNameList());
}

}  // namespace

}  // namespace qb
