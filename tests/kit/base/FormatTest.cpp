#include "kit/base/Format.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

struct Case {
    std::string expected;
    std::string actual;
};

TEST(FormatTest, PrintfConversions) {
    const std::vector<Case> cases = {
        {"plain", kit::format("plain")},
        {"7 -7 42", kit::format("%d %i %ld", 7, -7, 42L)},
        {"9223372036854775807", kit::format("%lld", LLONG_MAX)},
        {"4294967295 ff FF 17", kit::format("%u %x %X %o", 4294967295u, 255, 255, 15)},
        {"18446744073709551615", kit::format("%lu", ULONG_MAX)},
        {"4294967295 ffffffff 18446744073709551615", kit::format("%u %x %lu", -1, -1, -1L)},
        {"2.500000 2.50 3", kit::format("%f %.2f %.0f", 2.5, 2.5, 2.6)},
        {"0.1 1e+06 1.5e-07", kit::format("%g %g %lg", 0.1, 1e6, 1.5e-7)},
        {"1.250000e+02 3.140000", kit::format("%e %lf", 125.0, 3.14)},
        {"A é", kit::format("%c %c", 'A', 0xE9)},
        {"100%", kit::format("%d%%", 100)},
        {"[   42] [42   ] [00042] [+42] [ 42]",
         kit::format("[%5d] [%-5d] [%05d] [%+d] [% d]", 42, 42, 42, 42, 42)},
        {"[  abc] [abc  ] [ab]", kit::format("[%5s] [%-5s] [%.2s]", "abc", "abc", "abc")},
        {"[ 3.14]", kit::format("[%*.*f]", 5, 2, 3.14159)},
        {"[7   ]", kit::format("[%*d]", -4, 7)},
        {"0x1f", kit::format("%#x", 31)},
        {"12 34", kit::format("%hd %zu", 12, std::size_t(34))},
        {"tel://10086", kit::format("tel://%s", std::string("10086"))},
        {"中文", kit::format("%s", std::string_view("中文"))},
        {"中", kit::format("%.4s", "中文")},  // never ends inside a character
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, ObjectConversionPrintsValuesAsThePlatformDescribesThem) {
    const std::vector<Case> cases = {
        {"北京市", kit::format("%@", "北京市")},
        {"text", kit::format("%@", json("text"))},
        {"2.5 3 0.1", kit::format("%@ %@ %@", json(2.5), json(3), json(0.1))},
        {"3 2.5 -4", kit::format("%@ %@ %@", 3.0, 2.5, -4)},
        {"<null>", kit::format("%@", json())},
        {"1 0", kit::format("%@ %@", json(true), json(false))},
        {"18446744073709551615", kit::format("%@", json(18446744073709551615ull))},
        {"[1,\"a\"] {\"k\":2}", kit::format("%@ %@", json::array({1, "a"}), json({{"k", 2}}))},
        {"?city_id=12&assertion=0&province_id=3",
         kit::format("?city_id=%@&assertion=%@&province_id=%@", json("12"), "0", json(3))},
        {"[   ab]", kit::format("[%5@]", "ab")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, MismatchedOrMissingArgumentsNeverCrash) {
    const std::vector<Case> cases = {
        {"3", kit::format("%d", 3.9)},
        {"-3", kit::format("%d", -3.9)},
        {"2.000000", kit::format("%f", 2)},
        {"abc", kit::format("%d", "abc")},
        {"[  abc]", kit::format("[%5d]", "abc")},
        {"12", kit::format("%d", json(12))},
        {"12", kit::format("%d", json(12.7))},
        {"1", kit::format("%d", json(true))},
        {"<null>", kit::format("%d", json())},
        {"42", kit::format("%s", 42)},
        {"2.5", kit::format("%s", json(2.5))},
        {"a", kit::format("%c", "abc")},
        {"中", kit::format("%c", "中文")},
        {"9223372036854775807", kit::format("%d", 1e300)},
        {"0", kit::format("%d", std::nan(""))},
        {"18446744073709551615 10000000000000000000", kit::format("%lu %lu", 1e300, 1e19)},
        {"(null) (null) 0 0.000000", kit::format("%@ %s %d %f")},
        {"(null)", kit::format("%s", static_cast<const char*>(nullptr))},
        {"1 %", kit::format("%d %", 1)},
        {"%y %n", kit::format("%y %n", 1, 2)},
        {"1", kit::format("%d", 1, "extra")},
        {"", kit::format(nullptr)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, HugeWidthsAreBounded) {
    EXPECT_LE(kit::format("%999999999999d", 1).size(), 4096u);
    EXPECT_LE(kit::format("%.999999999f", 1.0).size(), 4200u);
}

}  // namespace
