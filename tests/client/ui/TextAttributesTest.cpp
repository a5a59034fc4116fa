/*
 * Checks how title attributes become text-attribute dictionaries and reach navigation bars, and
 * how the theme sets the appearance new bars take. It also checks how attributed strings are built
 * from ordered records over ranges in UTF-16 units, and how strings are measured with an 18-point
 * system font when no font is given. Only the theme tests share state, and their fixture resets
 * the bar appearance after each.
 */
#include <gtest/gtest.h>

#include "client/toolbox/NCTitleAttribute.h"
#include "client/toolbox/RichText.h"
#include "client/toolbox/Size.h"
#include "client/toolbox/TitleTextAttributes.h"
#include "client/toolbox/UITheme.h"
#include "client/ui/StringHeight.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

// A shadow is made only when both offset parts are non-zero: (2, 0), (0, 2) and (0, 0) give none,
// while (1, 1) and (-1, 2) give one with the set colour, that offset and blur 0.
TEST(NCTitleAttribute, ShadowOnlyWhenTheOffsetMovesBothWays) {
    struct Case {
        kit::Size offset;
        bool shadow;
    };
    const Case cases[] = {{{2, 0}, false}, {{0, 2}, false}, {{0, 0}, false}, {{1, 1}, true}, {{-1, 2}, true}};
    for (auto& c : cases) {
        NCTitleAttribute attribute;
        attribute.shadowColor = kit::Color::red();
        attribute.shadowOffset = c.offset;
        auto dictionary = attribute.transformToDictionary();
        EXPECT_EQ(dictionary.shadow.has_value(), c.shadow) << c.offset.width << "," << c.offset.height;
        if (c.shadow) {
            EXPECT_EQ(*dictionary.shadow, (kit::Shadow{kit::Color::red(), c.offset, 0}));
        }
    }
}

// An unset title colour comes out black; the font is left out of the dictionary unless one was
// set.
TEST(NCTitleAttribute, ColourDefaultsToBlackAndFontOnlyWhenSet) {
    NCTitleAttribute attribute;
    auto plain = attribute.transformToDictionary();
    EXPECT_EQ(plain.color, kit::Color::black());
    EXPECT_FALSE(plain.font);

    attribute.titleColor = kit::Color::whiteColor();
    attribute.titleFont = kit::Font::systemFont(20);
    auto styled = attribute.transformToDictionary();
    EXPECT_EQ(styled.color, kit::Color::whiteColor());
    EXPECT_EQ(styled.font, kit::Font::systemFont(20));
}

// The attributes reach the bar of the navigation controller holding the page: its title
// attributes, its title label's colour, and a shadow in the label's attributed text. Since no
// shadow colour was set, that shadow has none.
TEST(TitleTextAttributes, ReachesTheBarOfThePagesStackOnly) {
    auto page = std::make_shared<kit::ViewController>();
    kit::NavigationController navigation(page);
    page->setTitle("订单");
    navigation.loadViewIfNeeded();
    NCTitleAttribute attribute;
    attribute.titleColor = kit::Color::red();
    attribute.shadowOffset = {1, 1};
    titleTextAttributes(*page, attribute);
    auto& title = *navigation.navigationBar()->titleLabel();
    EXPECT_EQ(navigation.navigationBar()->titleTextAttributes().color, kit::Color::red());
    EXPECT_EQ(title.textColor(), kit::Color::red());
    EXPECT_EQ(title.text(), "订单");
    ASSERT_TRUE(title.attributedText());
    EXPECT_EQ(title.attributedText()->attributesAt(0).shadow, (kit::Shadow{std::nullopt, {1, 1}, 0}));

    // A page with no stack, a view that is no page and a null view are all accepted, and the
    // earlier bar keeps its red title.
    kit::ViewController alone;
    titleTextAttributes(alone, attribute);  // no stack: nothing to change, nothing breaks
    kit::View notAPage;
    controller(&notAPage, {});
    controller(nullptr, {});
    EXPECT_EQ(navigation.navigationBar()->titleTextAttributes().color, kit::Color::red());
}

// The bar appearance is shared by every bar made later, so it is reset after each theme test.
class UIThemeTest : public ::testing::Test {
protected:
    ~UIThemeTest() override { kit::NavigationBar::appearance() = {}; }
};

// The three colours go to bar tint, title colour and tint, in that order: red, white, gray. No
// font is set by this form.
TEST_F(UIThemeTest, NewBarsTakeTheColours) {
    UITheme::customizeNavigationBarColor(kit::Color::red(), kit::Color::whiteColor(), kit::Color::gray());
    kit::NavigationBar bar;
    EXPECT_EQ(bar.barTintColor(), kit::Color::red());
    EXPECT_EQ(bar.tintColor(), kit::Color::gray());
    EXPECT_EQ(bar.titleTextAttributes().color, kit::Color::whiteColor());
    EXPECT_FALSE(bar.titleTextAttributes().font);
}

// With the five-argument form, an unknown font name still changes the bar tint to dark gray, but
// the title keeps the white from the first call. With DejaVuSans present, the title takes black
// and an 18-point DejaVuSans font.
TEST_F(UIThemeTest, TitleFontOnlyWhenTheFontExists) {
    UITheme::customizeNavigationBarColor(kit::Color::red(), kit::Color::whiteColor(), kit::Color::gray());
    UITheme::customizeNavigationBarColor(kit::Color::darkGray(), kit::Color::black(), "No Such Font", 18,
                                         kit::Color::red());
    kit::NavigationBar unchanged;
    EXPECT_EQ(unchanged.barTintColor(), kit::Color::darkGray()) << "the colours change in any case";
    EXPECT_EQ(unchanged.titleTextAttributes().color, kit::Color::whiteColor()) << "the title stays as it was";

    UITheme::customizeNavigationBarColor(kit::Color::darkGray(), kit::Color::black(), "DejaVuSans", 18,
                                         kit::Color::red());
    kit::NavigationBar styled;
    EXPECT_EQ(styled.titleTextAttributes().color, kit::Color::black());
    EXPECT_EQ(styled.titleTextAttributes().font, (kit::Font{18, false, "DejaVuSans"}));
}

// In "共¥12.50元" each character is one unit: red covers 0 to 7, then gray covers ¥12.50 at 1 to 6,
// so units 0 and 7 stay red. Bold font is at 1, kern at 0 and underline at 7. The last record
// gives a colour for the font name and sets nothing.
TEST(RichText, RecordsApplyInOrder) {
    std::string text = "共¥12.50元";
    auto attributed = createAttributedStringAndConfig(
        text, {ConfigAttributedString::foregroundColor(kit::Color::red(), range(text)),
               ConfigAttributedString::foregroundColor(kit::Color::gray(), rangeFrom("¥12.50", text)),
               ConfigAttributedString::font(kit::Font::boldSystemFont(20), {1, 1}),
               ConfigAttributedString::kern(1.5f, {0, 1}), ConfigAttributedString::underlineStyle(1, {7, 1}),
               ConfigAttributedString::attributeValueRange(kit::TextAttributeName::Font, kit::Color::red(),
                                                           {0, 1})});
    EXPECT_EQ(attributed.attributesAt(0).foregroundColor, kit::Color::red());
    EXPECT_EQ(attributed.attributesAt(0).kern, 1.5);
    EXPECT_FALSE(attributed.attributesAt(0).font) << "a value of the wrong kind sets nothing";
    EXPECT_EQ(attributed.attributesAt(1).foregroundColor, kit::Color::gray()) << "the later record wins";
    EXPECT_EQ(attributed.attributesAt(1).font, kit::Font::boldSystemFont(20));
    EXPECT_EQ(attributed.attributesAt(6).foregroundColor, kit::Color::gray());
    EXPECT_EQ(attributed.attributesAt(7).foregroundColor, kit::Color::red());
    EXPECT_EQ(attributed.attributesAt(7).underlineStyle, 1);
}

// A part that is missing, or empty, gives kNotFound with length 0. range covers the whole text,
// and the emoji makes "共😀元" four units long.
TEST(RichText, Ranges) {
    struct Case {
        const char* part;
        const char* text;
        kit::TextRange range;
    };
    const Case cases[] = {
        {"12", "¥12.50", {1, 2}},
        {"元", "共😀元", {3, 1}},  // the emoji counts two units
        {"x", "¥12.50", {kNotFound, 0}},
        {"", "¥12.50", {kNotFound, 0}},
    };
    for (auto& c : cases) EXPECT_EQ(rangeFrom(c.part, c.text), c.range) << c.part;
    EXPECT_EQ(range("共😀元"), (kit::TextRange{0, 4}));
}

// Empty text measures 0 either way, and no font means the 18-point system font. sizeForFont is
// given a height of 1 yet returns the full wrapped height at width 100.
TEST(StringMeasure, DefaultsAndEmptyText) {
    EXPECT_EQ(heightWithLabelFont("", kit::Font::systemFont(14), 100), 0);
    EXPECT_EQ(widthWithLabelFont("", std::nullopt), 0);
    std::string text = "新鲜柠檬茶，今天第二杯半价";
    EXPECT_EQ(heightWithLabelFont(text, std::nullopt, 100),
              heightWithLabelFont(text, kit::Font::systemFont(18), 100));
    EXPECT_GT(heightWithLabelFont(text, std::nullopt, 100), heightWithLabelFont(text, std::nullopt, 1000))
        << "narrower wraps into more lines";
    EXPECT_EQ(widthWithLabelFont(text, std::nullopt), kit::Font::systemFont(18).widthOf(text));
    auto size = sizeForFont(text, kit::Font::systemFont(18), {100, 1});
    EXPECT_EQ(size.height, heightWithLabelFont(text, std::nullopt, 100)) << "the given height is no limit";
}

}  // namespace

}  // namespace qb
