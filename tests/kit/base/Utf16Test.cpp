#include "kit/base/Utf16.h"

#include <gtest/gtest.h>

namespace {

// "a", "中" (one unit), "😀" (a surrogate pair), "b"
const std::string mixed = "a中😀b";
const std::string invalid = "a\xff\xc3z";  // a lone 0xFF and a cut-off two-byte sequence

TEST(Utf16Test, LengthCountsUnits) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},      {"abc", 3},      {"北京市", 3}, {"😀", 2}, {mixed, 5}, {std::string("a\0b", 3), 3},
        {invalid, 4}, {"\xe4\xb8", 1},
    };
    for (const auto& [text, units] : cases) EXPECT_EQ(kit::Utf16::length(text), units) << text;
}

TEST(Utf16Test, PrefixNeverSplitsAPair) {
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, ""}, {1, "a"}, {2, "a中"}, {3, "a中"}, {4, "a中😀"}, {5, mixed}, {99, mixed},
    };
    for (const auto& [units, prefix] : cases) EXPECT_EQ(kit::Utf16::prefix(mixed, units), prefix) << units;
    EXPECT_EQ(kit::Utf16::prefix(invalid, 2), "a\xff");
}

TEST(Utf16Test, SubstringByRange) {
    struct Case {
        std::size_t location, length;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, 0, ""},  {1, 1, "中"}, {2, 2, "😀"}, {2, 1, "😀"}, {3, 1, "😀"},
        {4, 1, "b"}, {4, 99, "b"}, {5, 1, ""},  {99, 1, ""}, {1, SIZE_MAX, "中😀b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::Utf16::substring(mixed, c.location, c.length), c.expected)
            << c.location << "+" << c.length;
}

TEST(Utf16Test, ReplaceAsATextFieldEdits) {
    struct Case {
        std::string text;
        std::size_t location, length;
        std::string replacement, expected;
    };
    const std::vector<Case> cases = {
        {"138", 3, 0, "0", "1380"},         // typing at the end
        {"1380", 3, 1, "", "138"},          // backspace
        {mixed, 2, 2, "", "a中b"},          // deleting an emoji (both units)
        {mixed, 0, 1, "北京", "北京中😀b"},  // replacing the first character
        {"", 0, 0, "😀", "😀"},
        {"ab", 5, 3, "c", "abc"},  // beyond the end appends
        {invalid, 1, 1, "-", "a-\xc3z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::Utf16::replace(c.text, c.location, c.length, c.replacement), c.expected) << c.text;
}

TEST(Utf16Test, Utf8Validity) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {mixed, true},
        {std::string("a\0b", 3), true},
        {invalid, false},
        {"\xc0\xaf", false},          // overlong "/"
        {"\xed\xa0\x80", false},      // an encoded surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xe4\xb8", false},          // cut off
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(kit::Utf16::isValidUtf8(text), valid) << testing::PrintToString(text);
}

}  // namespace
