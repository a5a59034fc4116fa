#include "kit/gfx/AttributedString.h"

#include <gtest/gtest.h>

#include "kit/gfx/RecordingCanvas.h"

namespace {

using kit::AttributedString;
using kit::Color;
using kit::Font;
using kit::TextAttributes;

TextAttributes colored(const Color& color) {
    TextAttributes attributes;
    attributes.foregroundColor = color;
    return attributes;
}

TextAttributes withFont(const Font& font) {
    TextAttributes attributes;
    attributes.font = font;
    return attributes;
}

// Builds the base style that every layout call starts from. Size 10 is what the widths in the
// expectations assume.
kit::TextStyle defaults(double size = 10) {
    kit::TextStyle style;
    style.font = Font::systemFont(size);
    return style;
}

TEST(AttributedString, RangesCountUtf16Units) {
    AttributedString text("a🍪中b");  // 'a', a surrogate pair, '中', 'b'
    EXPECT_EQ(text.length(), 5u);
    text.addAttributes({3, 1}, colored(Color::red()));
    EXPECT_EQ(text.attributesAt(3).foregroundColor, Color::red());
    // Units 1 and 2 are the emoji's surrogate pair, and neither gained the colour set on unit 3.
    EXPECT_FALSE(text.attributesAt(1).foregroundColor);

    auto lines = text.layout(defaults());
    ASSERT_EQ(lines.size(), 1u);
    // There are three segments: the uncoloured 'a' with the emoji, the red 中, and the uncoloured
    // b. 中 starts at 'a' (5.5) plus the emoji (10).
    ASSERT_EQ(lines[0].segments.size(), 3u);
    EXPECT_EQ(lines[0].segments[1].text, "中");
    EXPECT_EQ(lines[0].segments[1].attributes.foregroundColor, Color::red());
    EXPECT_DOUBLE_EQ(lines[0].segments[1].x, 5.5 + 10);
}

TEST(AttributedString, LaterAttributesWinAndRunsMerge) {
    AttributedString text("abcdef", colored(Color::black()));
    text.addAttributes({2, 2}, colored(Color::red()));
    text.addAttributes({3, 100}, withFont(Font::boldSystemFont(12)));  // clipped to the text
    text.addAttributes({4, 2}, colored(Color::black()));

    auto runs = text.runs();
    // Runs 3–4 and 4–6 differ in colour, and runs 0–2 and 4–6 share a colour but not a font, so
    // nothing merges across them. The font range is clipped to end at 6.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].range, (kit::TextRange{0, 2}));
    EXPECT_EQ(runs[1].range, (kit::TextRange{2, 1}));
    EXPECT_EQ(runs[2].range, (kit::TextRange{3, 1}));
    EXPECT_EQ(runs[2].attributes.foregroundColor, Color::red());
    EXPECT_EQ(runs[2].attributes.font, Font::boldSystemFont(12));
    EXPECT_EQ(runs[3].range, (kit::TextRange{4, 2}));
    EXPECT_EQ(runs[3].attributes.foregroundColor, Color::black());

    AttributedString empty;
    EXPECT_TRUE(empty.runs().empty());
    EXPECT_TRUE(empty.layout(defaults()).empty());
    // An empty string has no runs, no lines and a zero size.
    EXPECT_EQ(empty.measure(defaults()), (kit::Size{0, 0}));
}

TEST(AttributedString, AppendShiftsRanges) {
    AttributedString text("中", colored(Color::red()));
    text.append(AttributedString("ab", colored(Color::gray())));
    EXPECT_EQ(text.string(), "中ab");
    EXPECT_EQ(text.attributesAt(0).foregroundColor, Color::red());
    EXPECT_EQ(text.attributesAt(2).foregroundColor, Color::gray());
}

TEST(AttributedString, MeasureUsesEachRunsFontKerningAndLineSpacing) {
    AttributedString text("价格99");
    text.addAttributes({0, 2}, withFont(Font::systemFont(20)));
    TextAttributes kerned;
    kerned.kern = 1;
    text.addAttributes({2, 2}, kerned);
    // The width is two 20-point CJK characters (40) plus two digits at 5.5 with 1 of kern after
    // each (13), giving 53. The height of 24 is the line of the largest font.
    EXPECT_EQ(text.measure(defaults()), (kit::Size{40 + 2 * (5.5 + 1), 24}));

    AttributedString paragraph("薯片薯片薯片");
    TextAttributes spaced;
    spaced.paragraphStyle = kit::ParagraphStyle{6, {}, {}};
    paragraph.addAttributes({0, paragraph.length()}, spaced);
    kit::TextStyle style = defaults();
    style.layout.maxWidth = 35;
    // Six 10-wide characters in a 35-wide limit wrap into two lines of three, giving a width of
    // 30. The height is two 12-high lines plus the 6 of spacing between them.
    EXPECT_EQ(paragraph.measure(style), (kit::Size{30, 12 * 2 + 6}));
}

TEST(AttributedString, TruncationKeepsTheStyleOfTheCutText) {
    AttributedString text("Hello world");
    text.addAttributes({5, 6}, colored(Color::red()));
    kit::TextStyle style = defaults();
    style.layout.maxWidth = 40;
    style.layout.numberOfLines = 1;
    style.layout.lineBreak = kit::LineBreakMode::TruncateTail;
    auto lines = text.layout(style);
    ASSERT_EQ(lines.size(), 1u);
    auto& last = lines[0].segments.back();
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the last segment hold
    // it. It keeps the red of the text it replaced.
    EXPECT_EQ(last.text.substr(last.text.size() - 3), "…");
    EXPECT_EQ(last.attributes.foregroundColor, Color::red());
    EXPECT_LE(lines[0].width, 40);
}

TEST(AttributedString, CanvasDrawsRunsWithDecorations) {
    AttributedString text("原价25 现价19");
    TextAttributes struck = colored(Color::gray());
    struck.strikethroughStyle = 1;
    text.addAttributes({0, 4}, struck);
    text.addAttributes({5, 4}, withFont(Font::boldSystemFont(20)));

    kit::RecordingCanvas canvas;
    kit::TextStyle style = defaults();
    style.alignment = kit::TextAlignment::Center;
    canvas.drawAttributedText(text, {0, 0, 200, 30}, style);

    // The three strings are the three runs: the grey struck price, the unstyled space, and the
    // 20-point bold price.
    EXPECT_EQ(canvas.textsDrawn(), (std::vector<std::string>{"原价25", " ", "现价19"}));
    auto texts = canvas.opsOfKind(kit::CanvasOp::Kind::DrawText);
    // All runs share the baseline of the tallest font.
    double baseline = texts[2].bounds.y() + Font::boldSystemFont(20).ascender();
    EXPECT_DOUBLE_EQ(texts[0].bounds.y() + Font::systemFont(10).ascender(), baseline);
    EXPECT_EQ(texts[0].color, Color::gray());
    double lineWidth = texts[2].bounds.maxX() - texts[0].bounds.x();
    // Centre alignment puts the line's left edge at half the width left over in the 200-wide box.
    EXPECT_NEAR(texts[0].bounds.x(), (200 - lineWidth) / 2, 1e-9);

    auto fills = canvas.opsOfKind(kit::CanvasOp::Kind::Fill);
    // The strike-through spans the struck run's width and sits above the shared baseline.
    ASSERT_EQ(fills.size(), 1u);  // the strike-through
    EXPECT_EQ(fills[0].color, Color::gray());
    EXPECT_DOUBLE_EQ(fills[0].bounds.width(), texts[0].bounds.width());
    EXPECT_LT(fills[0].bounds.y(), baseline);
}

TEST(TextShadow, DrawnUnderTheTextAtItsOffset) {
    kit::AttributedString text("柠檬");
    kit::TextAttributes shadowed;
    // No colour is set on the shadow. The expectation below shows it drawn black at a third alpha.
    shadowed.shadow = kit::Shadow{std::nullopt, {2, 3}, 0};
    text.addAttributes({0, 1}, shadowed);
    kit::RecordingCanvas canvas;
    canvas.drawAttributedText(text, {0, 0, 200, 40}, {});
    auto texts = canvas.opsOfKind(kit::CanvasOp::Kind::DrawText);
    // The shadow is drawn first, offset by (2, 3) from the character it belongs to, and only the
    // first character has one.
    ASSERT_EQ(texts.size(), 3u) << "the shadow, the shadowed character, the plain one";
    EXPECT_EQ(texts[0].text, "柠");
    EXPECT_EQ(texts[0].bounds.origin, (texts[1].bounds.origin + kit::Point{2, 3}));
    EXPECT_EQ(texts[0].color, kit::Color::black().withAlpha(1.0 / 3));
    EXPECT_EQ(texts[2].text, "檬");
}

}  // namespace
