/*
 * Checks ServerValue's readers of loosely typed JSON from the server. They cover integers read
 * from numbers or from a text's leading digits, and a checked form that refuses values past the
 * 64-bit range while the plain form holds them at its ends. They also cover an int clamp,
 * decimals, text, a non-empty test and member lookup. Each test walks a table of JSON inputs and
 * expected results and prints the input's dump on a mismatch, so a failing row names itself.
 */
#include "client/data/ServerValue.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qb {

using nlohmann::json;

namespace {

// One row: the JSON the server might send and the integer ServerValue::integer must give for it.
struct IntegerCase {
    json value;
    long long expected;
};

// Leading blanks and a sign are taken and digits are read up to the first other character, so "
// 42abc" gives 42. Doubles are cut toward zero, so -3.9 gives -3. Anything unreadable gives 0, and
// twenty nines stop at the top of long long.
TEST(ServerValue, ReadsIntegersFromNumbersAndLeadingDigits) {
    const IntegerCase cases[] = {
        {12, 12},
        {"12", 12},
        {"012", 12},
        {"-7", -7},
        {"+3", 3},
        {"  42abc", 42},
        {"abc", 0},
        {"", 0},
        {nullptr, 0},
        {json(), 0},
        {3.9, 3},
        {-3.9, -3},
        {"3.9", 3},
        {true, 1},
        {json::object(), 0},
        {json::array(), 0},
        {"99999999999999999999", 9223372036854775807LL},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerValue::integer(c.value), c.expected) << c.value.dump();
}

// Where checkedInteger refuses a value past the range, integer() holds the same input at the
// nearest end: 18446744073709551615 and +infinity both give 9223372036854775807. Exactly -2^63 as
// a double still fits and is taken.
TEST(ServerValue, CheckedIntegersRefuseWhatIsBeyondTheRange) {
    const std::pair<json, std::optional<long long>> cases[] = {
        {"12", 12},
        {" -7x", -7},
        {"abc", 0},
        {nullptr, 0},
        {3.9, 3},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775807", -9223372036854775807LL},
        {"9223372036854775808", std::nullopt},
        {"-99999999999999999999", std::nullopt},
        {json(18446744073709551615ULL), std::nullopt},
        {1e19, std::nullopt},
        {-9223372036854775808.0, -9223372036854775807LL - 1},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ServerValue::checkedInteger(value).value(), expected) << value.dump();
    EXPECT_EQ(ServerValue::integer(json(18446744073709551615ULL)), 9223372036854775807LL);
    EXPECT_EQ(ServerValue::integer(std::numeric_limits<double>::infinity()), 9223372036854775807LL)
        << "held at its end like any number beyond the range";
    EXPECT_EQ(ServerValue::integer(-std::numeric_limits<double>::infinity()), -9223372036854775807LL - 1);
}

// The text of an integer reads as the number does, at both ends of the range and past its top (an
// integer past its bottom is no JSON integer: it is parsed as a double, rounded onto the end).
TEST(ServerValue, TextsOfIntegersReadAsTheNumbers) {
    for (const char* number : {"0", "-0", "-1", "9223372036854775807", "9223372036854775808",
                               "-9223372036854775807", "-9223372036854775808", "18446744073709551615"}) {
        auto asNumber = json::parse(number);
        json asText = number;
        EXPECT_EQ(ServerValue::checkedInteger(asText), ServerValue::checkedInteger(asNumber)) << number;
        EXPECT_EQ(ServerValue::integer(asText), ServerValue::integer(asNumber)) << number;
    }
    EXPECT_EQ(ServerValue::checkedInteger(json("-9223372036854775808")).value(), -9223372036854775807LL - 1);
    EXPECT_EQ(ServerValue::checkedInteger(json("-9223372036854775809")).value(), std::nullopt);
}

// Values are held at the int ends rather than cut: 4294967297 is 2^32 + 1, which truncation would
// turn into 1, and here it gives 2147483647.
TEST(ServerValue, ClampedIntsStandAtTheEndsOfIntsRange) {
    const std::pair<json, int> cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 2147483647},
        {4294967297LL, 2147483647},
        {"-4294967297", -2147483647 - 1},
        {3e9, 2147483647},
        {"99999999999999999999", 2147483647},
        {"7x", 7},
        {nullptr, 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ServerValue::clampedInt(value), expected) << value.dump();
}

// Only plain decimal spellings are read: a leading dot and an exponent count, so "1e2" gives 100.
// Hex, "inf" and "nan" give 0 like any unreadable text.
TEST(ServerValue, ReadsDecimalsFromNumbersAndLeadingNumbers) {
    const std::pair<json, double> cases[] = {
        {"12.50", 12.5}, {" 3.25yuan", 3.25}, {".5", 0.5}, {"-1.5", -1.5}, {"1e2", 100}, {"0x10", 0},
        {"inf", 0},      {"nan", 0},          {"abc", 0},  {nullptr, 0},   {7, 7},       {2.75, 2.75},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(ServerValue::decimal(value), expected) << value.dump();
}

// Numbers are written in their shortest form, so 3.0 becomes "3"; null and objects have no text
// and give an empty string.
TEST(ServerValue, TextKeepsTextsAndWritesNumbersShortest) {
    const std::pair<json, std::string> cases[] = {
        {"abc", "abc"}, {"", ""}, {12, "12"}, {2.5, "2.5"}, {3.0, "3"}, {nullptr, ""}, {json::object(), ""},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ServerValue::text(value), expected) << value.dump();
}

// Only a JSON string of length one or more passes; a number is refused even though text() would
// write it.
TEST(ServerValue, NonEmptyTextIsAJsonTextOfOneCharacterOrMore) {
    EXPECT_TRUE(ServerValue::isNonEmptyText("a"));
    EXPECT_FALSE(ServerValue::isNonEmptyText(""));
    EXPECT_FALSE(ServerValue::isNonEmptyText(5));
    EXPECT_FALSE(ServerValue::isNonEmptyText(nullptr));
}

// member() gives null both for a missing key and for a value that is not an object.
TEST(ServerValue, MemberOfANonObjectIsNull) {
    EXPECT_TRUE(ServerValue::member(json::array({1}), "msg").is_null());
    EXPECT_TRUE(ServerValue::member(json{{"a", 1}}, "msg").is_null());
    EXPECT_EQ(ServerValue::member(json{{"msg", "ok"}}, "msg"), "ok");
}

}  // namespace

}  // namespace qb
