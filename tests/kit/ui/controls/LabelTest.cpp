/*
 * Tests Label's measuring, line wrapping, tail truncation with an ellipsis, vertical centring,
 * font shrinking and attributed text, partly through drawing on a RecordingCanvas. Expected sizes
 * are rounded up to whole points with std::ceil of the font's metrics.
 */
#include "kit/ui/Label.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kit/gfx/RecordingCanvas.h"

using namespace kit;

namespace {

// Wider than any width used below (50 to 200), so it always wraps or truncates.
const std::string kLong = "The quick brown fox jumps over the lazy dog again and again";

std::shared_ptr<Label> makeLabel(const std::string& text, Rect frame) {
    auto label = View::make<Label>(frame);
    label->setText(text);
    return label;
}

// A one-line label's sizeThatFits ignores the width it is offered and returns the whole text's
// width and one line height, both rounded up. An empty text measures 0×0.
TEST(LabelTest, OneLineLabelFitsItsWholeText) {
    auto label = makeLabel(kLong, {0, 0, 50, 20});
    Font font = label->font();
    Size size = label->sizeThatFits({50, 20});
    EXPECT_EQ(size.width, std::ceil(font.widthOf(kLong)));
    EXPECT_EQ(size.height, std::ceil(font.lineHeight()));
    EXPECT_EQ(makeLabel("", {})->sizeThatFits({100, 100}), (Size{0, 0}));
}

// With unlimited lines, the width given to sizeThatFits is the wrap width, and the height matches
// measureText at 200. Being over 1.5 line heights shows it wrapped.
TEST(LabelTest, MultiLineLabelWrapsAtTheWidthItIsGiven) {
    auto label = makeLabel(kLong, {0, 0, 200, 20});
    label->setNumberOfLines(0);
    Size size = label->sizeThatFits({200, 0});
    EXPECT_LE(size.width, 200);
    Size measured = measureText(kLong, label->font(), {.maxWidth = 200});
    EXPECT_EQ(size.height, std::ceil(measured.height));
    EXPECT_GT(size.height, label->font().lineHeight() * 1.5);

    // Capped at two lines, the height cannot exceed two line heights, plus 1 for rounding.
    label->setNumberOfLines(2);
    EXPECT_LE(label->sizeThatFits({120, 0}).height, std::ceil(2 * label->font().lineHeight() + 1));
}

TEST(LabelTest, TruncatesTheTailOfTheLastLineThatFits) {
    struct Case {
        int numberOfLines;
        double height;
        std::size_t expectedLines;
    } cases[] = {
        {1, 100, 1},  // one line whatever the height
        {2, 100, 2},
        {0, 45, 2},  // unlimited lines, but only two fit the height
    };
    // Every case ends its last visible line with an ellipsis and keeps each line within the
    // 120-point width.
    for (auto& c : cases) {
        auto label = makeLabel(kLong, {0, 0, 120, c.height});
        label->setNumberOfLines(c.numberOfLines);
        auto lines = label->visibleLines();
        ASSERT_EQ(lines.size(), c.expectedLines) << c.numberOfLines;
        EXPECT_TRUE(lines.back().text.ends_with("…")) << lines.back().text;
        for (auto& line : lines) EXPECT_LE(line.width, 120);
    }
}

// A short text that fits is left whole, and its text rect is centred at y 20 in the 40-high frame.
TEST(LabelTest, TextFittingTheBoundsIsNotTruncatedAndIsCentredVertically) {
    auto label = makeLabel("Hi", {0, 0, 120, 40});
    auto lines = label->visibleLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Hi");
    EXPECT_NEAR(label->textRect().midY(), 20, 0.01);
}

TEST(LabelTest, ShrinksTheFontToFitTheWidthDownToTheMinimumScale) {
    auto label = makeLabel(kLong, {0, 0, 100, 20});
    EXPECT_EQ(label->effectiveFont(), label->font());

    label->setAdjustsFontSizeToFitWidth(true);
    double needed = label->font().widthOf(kLong);
    // The shrunk size is the base size times 100 over the needed width. The expected value implies
    // a base size of 17.
    EXPECT_NEAR(label->effectiveFont().pointSize, 17 * 100 / needed, 1e-9);

    label->setMinimumScaleFactor(0.5);
    // A minimum scale of 0.5 stops the shrink at 17 × 0.5 = 8.5.
    EXPECT_DOUBLE_EQ(label->effectiveFont().pointSize, 8.5);

    // A text that already fits keeps the base font.
    label->setText("ok");
    EXPECT_EQ(label->effectiveFont(), label->font());
}

TEST(LabelTest, IgnoresTouchesAndReadsAsItsText) {
    auto label = makeLabel("配送", {0, 0, 100, 20});
    EXPECT_FALSE(label->isUserInteractionEnabled());
    EXPECT_EQ(label->accessibleText(), "配送");
}

}  // namespace

namespace {

// While highlighted, the text is drawn in the highlighted colour, centred at y 20, and truncated
// to a single line ending with an ellipsis.
TEST(LabelDrawingTest, DrawsTheTruncatedTextCentredInTheHighlightedColour) {
    auto label = makeLabel(kLong, {0, 0, 120, 40});
    label->setHighlightedTextColor(Color::red());
    label->setHighlighted(true);
    RecordingCanvas canvas;
    label->drawHierarchy(canvas);
    auto texts = canvas.opsOfKind(CanvasOp::Kind::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, Color::red());
    EXPECT_NEAR(texts[0].bounds.midY(), 20, 0.01);
    ASSERT_EQ(canvas.linesDrawn().size(), 1u);
    EXPECT_TRUE(canvas.linesDrawn()[0].ends_with("…"));
}

TEST(LabelDrawingTest, AttributedTextSizesByItsOwnFontsAndReplacesThePlainText) {
    auto label = View::make<Label>(Rect{0, 0, 300, 100});
    label->setNumberOfLines(0);
    AttributedString text("¥12.50 起送");
    TextAttributes big;
    big.font = Font::boldSystemFont(30);
    // Range {0,6} covers the first six characters, making them bold at 30.
    text.addAttributes({0, 6}, big);
    label->setAttributedText(text);
    // Setting attributed text also replaces text(), and it is read back unchanged.
    EXPECT_EQ(label->text(), "¥12.50 起送");
    EXPECT_EQ(label->accessibleText(), "¥12.50 起送");
    // At least as tall as one 30-point bold line, because the height is measured from the
    // attributed text's own fonts.
    EXPECT_GE(label->sizeThatFits({300, 0}).height, std::floor(Font::boldSystemFont(30).lineHeight()));

    RecordingCanvas canvas;
    label->drawHierarchy(canvas);
    EXPECT_NE(canvas.findText("起送"), nullptr);

    // Plain text clears the attributed text, and the height returns to one line of the label's own
    // font.
    label->setText("plain");
    EXPECT_FALSE(label->attributedText());
    EXPECT_EQ(label->sizeThatFits({300, 0}).height, std::ceil(label->font().lineHeight()));
}

}  // namespace
