/*
 * Tests Utf16 helpers that index UTF-8 text by UTF-16 code units, the way text fields count
 * characters. It covers length, prefix, substring and replace, plus UTF-8 validation. Characters
 * outside the Basic Multilingual Plane count as two units, a lone bad byte counts as one, and a
 * cut-off sequence counts as one.
 */
#include "kit/base/Utf16.h"

#include <gtest/gtest.h>

namespace {

// "a", "中" (one unit), "😀" (a surrogate pair), "b"
const std::string kMixed = "a中😀b";
const std::string kInvalid = "a\xff\xc3z";  // a lone 0xFF and a cut-off two-byte sequence

TEST(Utf16Test, LengthCountsUnits) {
    // "\xe4\xb8" is the first two bytes of a three-byte character and counts as a single unit. The
    // embedded NUL counts like any other character.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},       {"abc", 3},      {"北京市", 3}, {"😀", 2}, {kMixed, 5}, {std::string("a\0b", 3), 3},
        {kInvalid, 4}, {"\xe4\xb8", 1},
    };
    for (const auto& [text, units] : cases) EXPECT_EQ(kit::Utf16::length(text), units) << text;
}

TEST(Utf16Test, PrefixNeverSplitsAPair) {
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, ""}, {1, "a"}, {2, "a中"}, {3, "a中"}, {4, "a中😀"}, {5, kMixed}, {99, kMixed},
    };
    for (const auto& [units, prefix] : cases) EXPECT_EQ(kit::Utf16::prefix(kMixed, units), prefix) << units;
    EXPECT_EQ(kit::Utf16::prefix(kInvalid, 2), "a\xff");
}

TEST(Utf16Test, SubstringByRange) {
    struct Case {
        std::size_t location, length;
        std::string expected;
    };
    // A range that starts or ends inside the pair, such as {2,1} or {3,1}, widens to the whole
    // emoji. A location at or past the end gives an empty string.
    const std::vector<Case> cases = {
        {0, 0, ""},  {1, 1, "中"}, {2, 2, "😀"}, {2, 1, "😀"}, {3, 1, "😀"},
        {4, 1, "b"}, {4, 99, "b"}, {5, 1, ""},  {99, 1, ""}, {1, SIZE_MAX, "中😀b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::Utf16::substring(kMixed, c.location, c.length), c.expected)
            << c.location << "+" << c.length;
}

TEST(Utf16Test, ReplaceAsATextFieldEdits) {
    struct Case {
        std::string text;
        std::size_t location, length;
        std::string replacement, expected;
    };
    const std::vector<Case> cases = {
        {"138", 3, 0, "0", "1380"},          // typing at the end
        {"1380", 3, 1, "", "138"},           // backspace
        {kMixed, 2, 2, "", "a中b"},          // deleting an emoji (both units)
        {kMixed, 0, 1, "北京", "北京中😀b"},  // replacing the first character
        {"", 0, 0, "😀", "😀"},
        {"ab", 5, 3, "c", "abc"},  // beyond the end appends
        {kInvalid, 1, 1, "-", "a-\xc3z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::Utf16::replace(c.text, c.location, c.length, c.replacement), c.expected) << c.text;
}

TEST(Utf16Test, Utf8Validity) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {kMixed, true},
        {std::string("a\0b", 3), true},
        {kInvalid, false},
        {"\xc0\xaf", false},          // overlong "/"
        {"\xed\xa0\x80", false},      // an encoded surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xe4\xb8", false},          // cut off
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(kit::Utf16::isValidUtf8(text), valid) << testing::PrintToString(text);
}

}  // namespace
