#include "client/data/Money.h"

#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qb {
namespace {

using nlohmann::json;

constexpr long long kMaxCents = std::numeric_limits<long long>::max();

TEST(Money, CentsRoundHalfAwayFromZeroAndRefuseWhatTheyCannotHold) {
    struct Case {
        json value;
        std::optional<long long> cents;  // nothing: refused
    };
    const std::vector<Case> cases = {
        // Plain decimals as the server writes them, and the leading number of anything else.
        {"0", 0},
        {"76", 7600},
        {"76.5", 7650},
        {"76.505", 7651},
        {"-1", -100},
        {"2.675", 268},
        {"1.235", 124},
        {"-1.235", -124},
        {"0.005", 1},
        {"0.004", 0},
        {"0.1499999", 15},
        {".5", 50},
        {" 12", 1200},
        {"12abc", 1200},
        {"12.30元", 1230},
        {"12e", 1200},
        // Nothing that names a number reads as 0.
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {nullptr, 0},
        {json::object(), 0},
        // Numbers of the answer's JSON.
        {12.5, 1250},
        {3, 300},
        {1e-7, 0},
        {92233720368547758LL, 9223372036854775800},
        {92233720368547759LL, std::nullopt},
        {1e30, std::nullopt},
        {json(18446744073709551615ULL), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        // Exponents, which the server never writes, and numbers that are not finite.
        {"1e30", std::nullopt},
        {"-1e30", std::nullopt},
        {"1e2", std::nullopt},
        {"1.5E-3", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        // The largest amount, and just beyond it.
        {"92233720368547758.07", kMaxCents},
        {"92233720368547758.074", kMaxCents},
        {"-92233720368547758.07", -kMaxCents},
        {"92233720368547758.08", std::nullopt},
        {"92233720368547758.075", std::nullopt},
        {"-92233720368547758.08", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Money::cents(c.value).value(), c.cents) << c.value.dump();
}

TEST(Money, YuanHaveTwoDecimals) {
    EXPECT_EQ(Money::yuan(7999), "79.99");
    EXPECT_EQ(Money::yuan(8000), "80.00");
    EXPECT_EQ(Money::yuan(5), "0.05");
    EXPECT_EQ(Money::yuan(-5), "-0.05");
    EXPECT_EQ(Money::yuan(kMaxCents), "92233720368547758.07");
    EXPECT_EQ(Money::yuan(std::numeric_limits<long long>::min()), "-92233720368547758.08");
}

}  // namespace
}  // namespace qb
