/*
 * Tests PhoneNumberLabel::findPhoneNumbers, which returns each number with a UTF-16 range and a
 * byte offset and size into the UTF-8 text. The label then colours its matches with kLinkColor,
 * finds the number under a point, and reports taps through onPhoneNumberTapped. Tap tests run in a
 * window under UiCoreFixture and deliver taps at window coordinates with qbtest::tapAt.
 */
#include "kit/ui/PhoneNumberLabel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/Utf16.h"
#include "kit/ui/Window.h"
#include "tests/kit/ui/core/UiCoreFixture.h"
#include "tests/support/Screen.h"

using namespace kit;

namespace {

// Keeps only the matched number strings, so cases can be compared as plain vectors.
std::vector<std::string> numbersIn(const std::string& text) {
    std::vector<std::string> found;
    for (const auto& match : PhoneNumberLabel::findPhoneNumbers(text)) found.push_back(match.number);
    return found;
}

// Separators, brackets and a +86 prefix stay part of the match. Digit runs that are too long are
// rejected, as are digits inside a link and prices or times. An empty text finds nothing.
TEST(PhoneNumberLabelTest, FindsMobileLandlineAndHotlineNumbersButNoOtherDigits) {
    struct Case {
        const char* text;
        std::vector<std::string> numbers;
    };
    const std::vector<Case> cases = {
        {"店长手机13911112222。", {"13911112222"}},
        {"手机139-1111-2222或+86 13911112222", {"139-1111-2222", "+86 13911112222"}},
        {"门店电话010-64781234，分机0571-87651234-12", {"010-64781234", "0571-87651234-12"}},
        {"座机(021)55661234", {"(021)55661234"}},
        {"热线400-820-1234或8008201234", {"400-820-1234", "8008201234"}},
        {"订单编号2026031512345678901不是电话", {}},
        {"多一位139111122223不算", {}},
        {"详见 http://www.quimbrel.example/notice/13800138000 页面", {}},
        {"或 www.quimbrel.example/4008201234，再拨13800138000", {"13800138000"}},
        {"价格12.50元，数量3件，时间9:00-20:00", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(numbersIn(c.text), c.numbers) << c.text;
}

TEST(PhoneNumberLabelTest, RangesCountUtf16UnitsAndTheNumbersAreDrawnInTheLinkColour) {
    const std::string text = "请致电13911112222联系";
    auto matches = PhoneNumberLabel::findPhoneNumbers(text);
    ASSERT_EQ(matches.size(), 1u);
    // range counts UTF-16 units: three characters come before the number, one unit each, and the
    // number is 11 units long. offset and size index the UTF-8 bytes, so substr returns the digits
    // themselves.
    EXPECT_EQ(matches[0].range, (TextRange{3, 11}));
    EXPECT_EQ(text.substr(matches[0].offset, matches[0].size), "13911112222");

    auto label = View::make<PhoneNumberLabel>(Rect{0, 0, 300, 40});
    label->setText(text);
    EXPECT_EQ(label->text(), text);
    ASSERT_TRUE(label->attributedText());
    // Unit 5 lies inside the number and gets the link colour. Unit 1 comes before the number and
    // has no foreground colour of its own.
    EXPECT_EQ(label->attributedText()->attributesAt(5).foregroundColor, PhoneNumberLabel::kLinkColor);
    EXPECT_FALSE(label->attributedText()->attributesAt(1).foregroundColor)
        << "the rest keeps the label's colour";

    label->setText("没有号码");
    // The matches from the old text are dropped when the text changes.
    EXPECT_TRUE(label->phoneNumbers().empty()) << "a new text finds its own numbers";
}

class PhoneNumberTaps : public UiCoreFixture {
protected:
    void SetUp() override {
        // The base fixture's SetUp runs before the window is built.
        UiCoreFixture::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 375, 667});
        window->makeKeyAndVisible();
        label->setFont(Font::systemFont(14));
        label->setNumberOfLines(0);
        window->addSubview(label);
        label->onPhoneNumberTapped = [this](const std::string& number) { tapped.push_back(number); };
    }
    // The middle of the `index`-th character (UTF-16 units) of the label's one-line text.
    Point middleOfCharacter(std::size_t index) const {
        // Places x halfway between the width of the text before the character and the width
        // through it, measured from the left of the text rect. This holds only while the text fits
        // on one line.
        const auto& text = label->text();
        Font font = label->font();
        std::string before = Utf16::prefix(text, index);
        std::string through = Utf16::prefix(text, index + 1);
        Rect box = label->textRect();
        double x = box.x() + (font.widthOf(before) + font.widthOf(through)) / 2;
        return {x, box.midY()};
    }
    // nullptr converts into window coordinates, and the tap is expected to be delivered.
    void tap(Point inLabel) { EXPECT_TRUE(qbtest::tapAt(label->convertPoint(inLabel, nullptr))); }

    std::shared_ptr<Window> window;
    std::shared_ptr<PhoneNumberLabel> label = View::make<PhoneNumberLabel>(Rect{10, 100, 355, 40});
    std::vector<std::string> tapped;
};

TEST_F(PhoneNumberTaps, ATapOnANumberReportsItAndATapBesideItNothing) {
    label->setText("电话010-64781234或手机13911112222");
    // Index 4 falls inside the first number (indices 2 to 13) and index 20 inside the second (17
    // to 27). Index 0 comes before any number, and 16 is just before the second one.
    EXPECT_EQ(label->phoneNumberAt(middleOfCharacter(4)), "010-64781234");
    EXPECT_EQ(label->phoneNumberAt(middleOfCharacter(20)), "13911112222");
    EXPECT_FALSE(label->phoneNumberAt(middleOfCharacter(0)));
    EXPECT_FALSE(label->phoneNumberAt(middleOfCharacter(16)));

    // The tap beside the numbers is not reported, so only the second number is recorded.
    tap(middleOfCharacter(20));
    tap(middleOfCharacter(1));
    EXPECT_EQ(tapped, std::vector<std::string>{"13911112222"});
}

TEST_F(PhoneNumberTaps, NumbersOnLaterLinesOfAWrappedTextAreFoundWhereTheyAreDrawn) {
    // 120 points wide and 200 tall, so the text wraps onto more than two lines.
    label->setFrame({10, 100, 120, 200});
    label->setText("第一行的文字比较长一些，第二行以后才有电话13911112222的号码");
    // Lays out the attributed text with the label's font, colour and width to get line heights for
    // comparison.
    auto lines = label->attributedText()->layout(
        {label->font(), label->textColor(), TextAlignment::Left, {.maxWidth = 120}});
    ASSERT_GT(lines.size(), 2u);
    // Every point of the label's text box: the number is found on a later line only.
    Rect box = label->textRect();
    // Scans the text box in 2-point steps and stops at the first point that hits a number.
    std::optional<Point> found;
    for (double y = box.minY() + 1; y < box.maxY() && !found; y += 2)
        for (double x = box.minX() + 1; x < box.maxX() && !found; x += 2)
            if (label->phoneNumberAt({x, y})) found = Point{x, y};
    ASSERT_TRUE(found);
    EXPECT_GT(found->y, box.minY() + lines[0].height) << "not on the first line";
    EXPECT_EQ(label->phoneNumberAt(*found), "13911112222");
}

}  // namespace
