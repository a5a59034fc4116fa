/*
 * Pins down the font metrics and text layout the canvas relies on: per-character advances of a
 * system font, UTF-8 decoding, grouping of code points into user-perceived clusters, and wrapping,
 * truncation and measuring under TextLayoutOptions. layoutText turns a string, a font and options
 * into lines carrying their text and width, and measureText turns those lines into a size. Most
 * tests are tables of cases run in a loop, with the text and width streamed into the failure
 * message.
 */
#include <gtest/gtest.h>

#include "kit/gfx/Font.h"
#include "kit/gfx/Utf8.h"

namespace {

using kit::Font;
using kit::LineBreakMode;
using kit::TextLayoutOptions;

// At size 10 an ideograph advances 10 and a line is 12 high, figures the expected widths and
// heights below are built on.
const Font kFont10 = Font::systemFont(10);

// Keeps only each line's text, so cases compare as plain string lists.
std::vector<std::string> linesOf(std::string_view text, const TextLayoutOptions& options,
                                 const Font& font = kFont10) {
    std::vector<std::string> lines;
    for (auto& line : kit::layoutText(text, font, options)) lines.push_back(line.text);
    return lines;
}

using Lines = std::vector<std::string>;

// Full-width ideographs and punctuation advance one em (10), and a space 0.27 em. All digits share
// one width, and letters stay between 2 and 8.5. Line breaks and combining marks take no width.
TEST(FontMetrics, WidthsFollowCharacterKinds) {
    EXPECT_DOUBLE_EQ(kFont10.advance(U'中'), 10);
    EXPECT_DOUBLE_EQ(kFont10.advance(U'，'), 10);
    EXPECT_DOUBLE_EQ(kFont10.advance(U'￥'), 10);
    EXPECT_GT(kFont10.advance(U'…'), 0);
    EXPECT_DOUBLE_EQ(kFont10.advance(' '), 2.7);
    EXPECT_DOUBLE_EQ(kFont10.advance('0'), kFont10.advance('9'));
    EXPECT_NEAR(kFont10.advance('5'), 5.5, 0.01);
    EXPECT_LT(kFont10.advance('i'), kFont10.advance('a'));
    EXPECT_LT(kFont10.advance('l'), kFont10.advance('n'));
    EXPECT_GT(kFont10.advance('m'), kFont10.advance('n'));
    EXPECT_GT(kFont10.advance('W'), kFont10.advance('N'));
    for (char32_t letter = 'a'; letter <= 'z'; ++letter) {
        EXPECT_GE(kFont10.advance(letter), 2) << static_cast<char>(letter);
        EXPECT_LE(kFont10.advance(letter), 8.5) << static_cast<char>(letter);
    }
    EXPECT_DOUBLE_EQ(kFont10.advance('\n'), 0);
    EXPECT_DOUBLE_EQ(kFont10.advance(0x0301), 0);  // combining accent
}

// Bold adds width only to Latin letters; an ideograph keeps its one-em advance.
TEST(FontMetrics, BoldWidensLatinButNotIdeographs) {
    Font bold = Font::boldSystemFont(10);
    EXPECT_GT(bold.advance('a'), kFont10.advance('a'));
    EXPECT_DOUBLE_EQ(bold.advance(U'中'), kFont10.advance(U'中'));
}

// Line height is 1.2 times the size and splits into ascender and descender: at 20 that is 24 = 19
// + 5.
TEST(FontMetrics, LineMetricsScaleWithSize) {
    Font font = Font::systemFont(20);
    EXPECT_DOUBLE_EQ(font.lineHeight(), 24);
    EXPECT_DOUBLE_EQ(font.ascender() + font.descender(), font.lineHeight());
    EXPECT_DOUBLE_EQ(font.ascender(), 19);
}

// Kerning is added after each character, the last included: "ab" with kerning 1 is 5.5 + 5.6 + 1 +
// 1.
TEST(FontMetrics, WidthAddsKerningAfterEveryCharacter) {
    EXPECT_DOUBLE_EQ(kFont10.widthOf("ab"), 5.5 + 5.6);
    EXPECT_DOUBLE_EQ(kFont10.widthOf("ab", 1), 5.5 + 5.6 + 2);
    EXPECT_DOUBLE_EQ(kFont10.widthOf("薯片"), 20);
    EXPECT_DOUBLE_EQ(kFont10.widthOf(""), 0);
}

// A lone bad byte gives one replacement each, while a cut-off sequence gives one replacement in
// all. Decoding picks up again at the next byte, so the ASCII after it survives.
TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"a\x80"
         "b",
         U"a\uFFFDb"},
        {"\xff\xfe", U"\uFFFD\uFFFD"},
        {"\xe4\xb8", U"\uFFFD"},  // cut-off sequence at the end
        {"\xe4\xb8"
         "a",
         U"\uFFFDa"},                     // cut-off sequence before ASCII
        {"\xc0\xaf", U"\uFFFD"},          // overlong "/"
        {"\xed\xa0\x80", U"\uFFFD"},      // surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD"},  // above U+10FFFF
        {"\xe4\xb8\xad\xf0\x9f\x8d\xaa", U"中🍪"},
    };
    for (auto& c : cases) {
        std::u32string decoded;
        // decodeUtf8 yields one record per character, carrying its code point in ch beside its
        // offsets.
        for (auto& ch : kit::decodeUtf8(c.bytes)) decoded += ch.ch;
        EXPECT_EQ(decoded, c.expected) << testing::PrintToString(c.bytes);
    }
}

// 'a' takes one byte and one UTF-16 unit, and '中' three bytes and one unit, so the emoji starts at
// byte 4 and unit 2. The emoji takes two units, putting 'b' at unit 4 and the UTF-16 length at 5.
TEST(Utf8, OffsetsCountBytesAndUtf16Units) {
    auto chars = kit::decodeUtf8("a中🍪b");
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[2].byteOffset, 4u);
    EXPECT_EQ(chars[2].utf16Offset, 2u);
    EXPECT_EQ(chars[3].utf16Offset, 4u);
    EXPECT_EQ(kit::utf16Length("a中🍪b"), 5u);
}

// maxWidth 0 means no width limit, so those cases break only at line breaks. "\r\n" counts as one
// break and a lone "\r" as one too. Text ending in a break gets a final empty line, while empty
// text gives no line at all.
TEST(TextLayout, WrapsLatinAtWordsAndChineseAnywhere) {
    struct Case {
        const char* text;
        double maxWidth;
        LineBreakMode mode;
        Lines expected;
    } cases[] = {
        {"Hello world", 30, LineBreakMode::WordWrap, {"Hello", "world"}},
        {"Hello world", 23.9, LineBreakMode::WordWrap, {"Hello", "world"}},  // "world" fits exactly
        {"Hello world", 100, LineBreakMode::WordWrap, {"Hello world"}},
        {"我爱吃薯片和饼干", 35, LineBreakMode::WordWrap, {"我爱吃", "薯片和", "饼干"}},
        {"Price价格", 30, LineBreakMode::WordWrap, {"Price", "价格"}},
        {"你好，世界", 20, LineBreakMode::WordWrap, {"你", "好，", "世界"}},  // "，" never starts a line
        {"abcdefghij", 20, LineBreakMode::WordWrap, {"abc", "defg", "hij"}},  // a word wider than the line
        {"Hello world", 30, LineBreakMode::CharWrap, {"Hello", "world"}},
        {"ab cdefgh", 30, LineBreakMode::CharWrap, {"ab cde", "fgh"}},
        {"a\nb", 0, LineBreakMode::WordWrap, {"a", "b"}},
        {"a\r\nb\rc", 0, LineBreakMode::WordWrap, {"a", "b", "c"}},
        {"a\n", 0, LineBreakMode::WordWrap, {"a", ""}},
        {"a\n\nb", 0, LineBreakMode::WordWrap, {"a", "", "b"}},
        {"a\r\n\nb", 0, LineBreakMode::WordWrap, {"a", "", "b"}},  // "\r\n" is one break, the "\n" another
        {"a\r\n\r\nb", 0, LineBreakMode::WordWrap, {"a", "", "b"}},
        // A blank that carries a mark is a character with ink, not a blank to drop at the wrap.
        {"ab \U0001F3FBcd", 30, LineBreakMode::WordWrap, {"ab \U0001F3FBc", "d"}},
        {"Hello \u0301world", 30, LineBreakMode::WordWrap, {"Hello \u0301", "world"}},
        {"", 30, LineBreakMode::WordWrap, {}},
    };
    // Ideographs break anywhere: at 35 three of them (30) fit and a fourth (40) would not, giving
    // three, three and two. Because "，" may not start a line, in "你好，世界" at 20 the ideograph
    // before it moves down with it. Latin breaks between words, and a word wider than the line is
    // split between characters. CharWrap fills each line, breaking inside "cdefgh".
    for (auto& c : cases) {
        TextLayoutOptions options;
        options.maxWidth = c.maxWidth;
        options.lineBreak = c.mode;
        EXPECT_EQ(linesOf(c.text, options), c.expected) << c.text << " in " << c.maxWidth;
    }
}

// A line's width leaves out the space at which it wrapped, so each line is as wide as its word
// alone.
TEST(TextLayout, WrappedLinesFitAndDropTrailingBlanks) {
    TextLayoutOptions options;
    options.maxWidth = 30;
    auto lines = kit::layoutText("Hello world", kFont10, options);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].width, kFont10.widthOf("Hello"));
    EXPECT_DOUBLE_EQ(lines[1].width, kFont10.widthOf("world"));
}

// A user-perceived character is measured as one: an emoji with a skin tone, people joined with
// zero-width joiners, a flag or a keycap is one full-width picture; a letter with a combining accent
// is as wide as the letter; a lone joiner or modifier keeps its own width.
TEST(FontMetrics, ACharacterClusterIsMeasuredAsOne) {
    struct Case {
        const char* text;
        double width;
    } cases[] = {
        {"\U0001F44D\U0001F3FD", 10},                          // thumbs up, medium skin tone
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 10},    // family
        {"\U0001F469\u200D\u2764\uFE0F\u200D\U0001F468", 10},  // couple with heart
        {"\U0001F1E8\U0001F1F3", 10},                          // flag
        {"1\uFE0F\u20E3", 10},                                 // keycap
        {"\u2764\uFE0F", 10},                                  // heart asked in emoji style
        {"e\u0301", 5.5},                                      // accented letter
        {"\U0001F3FD", 10},
        {"a\uFE0F", 5.5},  // a variation selector asks nothing of a letter
    };
    // Kerning is added once per cluster, not per code point, so each width grows by exactly 1
    // however many code points the cluster holds.
    for (auto& c : cases) {
        EXPECT_DOUBLE_EQ(kFont10.widthOf(c.text), c.width) << c.text;
        EXPECT_DOUBLE_EQ(kFont10.widthOf(c.text, 1), c.width + 1) << "kerning once after it: " << c.text;
    }
}

// Lines break and truncate between user-perceived characters, never inside one.
TEST(TextLayout, LinesBreakBetweenCharacterClusters) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467", thumb = "\U0001F44D\U0001F3FD";
    TextLayoutOptions options;
    // Each emoji cluster is 10 wide and the limit 15, so one cluster fits per line. Under CharWrap
    // the thumb (10) and one accented e (5.5) make 15.5 and overflow, while the two accented e's
    // take 11 together.
    options.maxWidth = 15;
    EXPECT_EQ(linesOf(family + thumb + family, options), (Lines{family, thumb, family}));
    options.lineBreak = LineBreakMode::CharWrap;
    EXPECT_EQ(linesOf(thumb + "e\u0301e\u0301", options), (Lines{thumb, "e\u0301e\u0301"}));
    // At 25 only one 10-wide cluster fits beside the ellipsis, taken whole from the kept end; the
    // family after it is never split.
    options.maxWidth = 25;
    options.numberOfLines = 1;
    options.lineBreak = LineBreakMode::TruncateTail;
    EXPECT_EQ(linesOf(thumb + family + thumb, options), (Lines{thumb + "\u2026"}));
    options.lineBreak = LineBreakMode::TruncateHead;
    EXPECT_EQ(linesOf(thumb + family + thumb, options), (Lines{"\u2026" + thumb}));
}

// In "薯片薯片薯片" at 35, two ideographs (20) plus the ellipsis fit but three (30) plus the ellipsis do
// not. So the ellipsis is wider than 5 and at most 15.
TEST(TextLayout, TruncationPutsEllipsisWhereTheTextWasCut) {
    struct Case {
        const char* text;
        double maxWidth;
        int numberOfLines;
        LineBreakMode mode;
        Lines expected;
    } cases[] = {
        {"Hello world", 30, 1, LineBreakMode::TruncateTail, {"Hell…"}},
        {"Hello world", 30, 1, LineBreakMode::TruncateHead, {"…orld"}},
        {"Hello world", 30, 1, LineBreakMode::TruncateMiddle, {"H…rld"}},
        {"Hello world", 100, 1, LineBreakMode::TruncateTail, {"Hello world"}},
        {"Hello world again", 30, 2, LineBreakMode::TruncateTail, {"Hello", "worl…"}},
        {"Hello world again", 30, 0, LineBreakMode::TruncateTail, {"Hello", "world", "again"}},
        {"薯片薯片薯片", 35, 1, LineBreakMode::TruncateTail, {"薯片…"}},
        {"line1\nline2", 0, 1, LineBreakMode::TruncateTail, {"line1…"}},
        {"line1\nline2", 0, 1, LineBreakMode::WordWrap, {"line1"}},
        {"Hello world", 30, 1, LineBreakMode::WordWrap, {"Hello"}},
        {"Hello world", 30, 1, LineBreakMode::Clip, {"Hello world"}},
        {"a b c d", 100, 2, LineBreakMode::TruncateTail, {"a b c d"}},
        {"abc \U0001F3FB", 24, 1, LineBreakMode::TruncateTail, {"ab…"}},  // the skin tone is no blank to hang
    };
    // numberOfLines 0 leaves the count open. With a limit, TruncateTail puts the ellipsis on the
    // last kept line even when that line fits, as in "line1…", while WordWrap just drops the rest.
    // Clip keeps the overlong line whole.
    for (auto& c : cases) {
        TextLayoutOptions options;
        options.maxWidth = c.maxWidth;
        options.numberOfLines = c.numberOfLines;
        options.lineBreak = c.mode;
        auto lines = kit::layoutText(c.text, kFont10, options);
        Lines texts;
        for (auto& line : lines) {
            texts.push_back(line.text);
            // Every line except a clipped or unbounded one must fit maxWidth, with 1e-9 of slack
            // for rounding in summed widths.
            if (c.mode != LineBreakMode::Clip && c.maxWidth > 0) {
                EXPECT_LE(line.width, c.maxWidth + 1e-9) << c.text;
            }
        }
        EXPECT_EQ(texts, c.expected) << c.text << " mode " << static_cast<int>(c.mode);
    }
}

// Height is the line count times the line height, plus lineSpacing between lines but not after the
// last: 12 × 2 + 4. Width is the widest line. Empty text has no line and measures zero both ways.
TEST(TextLayout, MeasureCountsLinesAndSpacing) {
    TextLayoutOptions options;
    options.maxWidth = 30;
    options.lineSpacing = 4;
    EXPECT_EQ(kit::measureText("Hello world", kFont10, options),
              (kit::Size{kFont10.widthOf("world"), 12 * 2 + 4}));
    EXPECT_EQ(kit::measureText("", kFont10, options), (kit::Size{0, 0}));

    // Clip keeps "Hello world" on one overlong line, yet the measured width is capped at maxWidth,
    // 30.
    options.numberOfLines = 1;
    options.lineBreak = LineBreakMode::Clip;
    EXPECT_EQ(kit::measureText("Hello world", kFont10, options), (kit::Size{30, 12}));
}

// With kerning 2 each ideograph counts 12, so "薯片" measures 24, and at maxWidth 23 only one fits
// per line.
TEST(TextLayout, KerningWidensLinesAndWraps) {
    TextLayoutOptions options;
    options.kerning = 2;
    EXPECT_DOUBLE_EQ(kit::measureText("薯片", kFont10, options).width, 24);
    options.maxWidth = 23;
    EXPECT_EQ(linesOf("薯片", options), (Lines{"薯", "片"}));
}

TEST(TextLayout, InvalidBytesAreLaidOutAsReplacementCharacters) {
    TextLayoutOptions options;
    EXPECT_EQ(linesOf("ok\xff", options), (Lines{"ok\uFFFD"}));
    std::string garbage;
    // Since 97 is odd, i * 97 + 13 runs through every byte value mod 256, so the 512 bytes hold
    // each value twice.
    for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 97 + 13) & 0xFF);
    options.maxWidth = 40;
    options.lineBreak = LineBreakMode::TruncateMiddle;
    options.numberOfLines = 3;
    // Whatever the bytes decode to, layout must finish and keep to numberOfLines.
    EXPECT_LE(kit::layoutText(garbage, kFont10, options).size(), 3u);
}

}  // namespace
