/*
 * Checks that CheckedInteger arithmetic which leaves the long long range gives the unreadable
 * value rather than wrapping, and that an unreadable value stays unreadable through later
 * arithmetic.
 */
#include "client/data/CheckedInteger.h"

#include <limits>

#include <gtest/gtest.h>

namespace qb {

namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

TEST(CheckedInteger, ArithmeticBeyondTheRangeIsUnreadableNotWrapped) {
    const auto unreadable = CheckedInteger::unreadable();
    EXPECT_EQ(CheckedInteger(kMax - 1) + 1, kMax);
    EXPECT_EQ(CheckedInteger(kMax) + 1, unreadable);
    EXPECT_EQ(CheckedInteger(kMin) - 1, unreadable);
    // Subtracting kMin from zero would give kMax + 1.
    EXPECT_EQ(CheckedInteger(0) - kMin, unreadable);
    EXPECT_EQ(CheckedInteger(kMin + 1) - 1, kMin);
    // kMax is odd, so halving drops one and doubling gives back kMax - 1 without overflowing.
    EXPECT_EQ(CheckedInteger(kMax / 2) * 2, kMax - 1);
    EXPECT_EQ(CheckedInteger(kMax / 2 + 1) * 2, unreadable);
    // Negating kMin would give 2^63, one past kMax.
    EXPECT_EQ(CheckedInteger(kMin) * -1, unreadable);
    EXPECT_EQ(CheckedInteger(-3) * 4, -12);
}

TEST(CheckedInteger, AnUnreadableValueStaysUnreadableAndShowsAsZero) {
    auto total = CheckedInteger(kMax) + 1;
    total -= 5;
    // Even a multiply by zero does not bring back a readable value.
    total *= 0;
    EXPECT_FALSE(total.value()) << "taken back into the range, it is still unreadable";
    EXPECT_EQ(total.orZero(), 0);
    EXPECT_EQ((CheckedInteger(2) + CheckedInteger::unreadable()).orZero(), 0);
    EXPECT_EQ(CheckedInteger(7).orZero(), 7);
}

}  // namespace
}  // namespace qb
