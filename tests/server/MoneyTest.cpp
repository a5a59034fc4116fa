/*
 * Checks Money's conversion in both directions between yuan text and whole cents. Parsing accepts
 * only non-negative digits with at most two decimals. Formatting always writes two decimals, with
 * a leading minus for negative amounts.
 */
#include "server/Money.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using demo::Money;

TEST(Money, ReadsYuanTextsAsWholeCents) {
    struct Case {
        std::string yuan;
        std::optional<long long> cents;
    };
    // "12.3" reads as 1230. A trailing or leading point, a third decimal (which is refused, not
    // rounded), a sign, a comma or trailing text all give no value.
    const std::vector<Case> cases = {
        {"12.30", 1230},
        {"12.3", 1230},
        {"12", 1200},
        {"0.05", 5},
        {"0", 0},
        {"12.", std::nullopt},
        {"", std::nullopt},
        {".5", std::nullopt},
        {"1.234", std::nullopt},
        {"-1.00", std::nullopt},
        {"1.-5", std::nullopt},
        {"abc", std::nullopt},
        {"1,50", std::nullopt},
        {"1.5x", std::nullopt},
    };
    for (const auto& [yuan, cents] : cases) EXPECT_EQ(Money::cents(yuan), cents) << yuan;
}

TEST(Money, WritesTwoDecimals) {
    using Case = std::pair<long long, std::string>;
    for (const auto& [cents, yuan] :
         std::vector<Case>{{0, "0.00"},
                           {5, "0.05"},
                           {1230, "12.30"},
                           {100000, "1000.00"},
                           {-32118, "-321.18"},
                           {-5, "-0.05"},
                           {std::numeric_limits<long long>::min(), "-92233720368547758.08"}})
        EXPECT_EQ(Money::yuan(cents), yuan) << cents;
}

}  // namespace
