#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace demo {

// Amounts of money, kept in whole cents so that sums never drift, and written as yuan with two
// decimals ("12.30") as the client reads them.
struct Money {
    // The cents of a yuan text ("12", "12.3", "12.30"); nothing for anything else, negatives and
    // fractions of a cent included.
    [[nodiscard]] static std::optional<long long> cents(std::string_view yuan);
    static std::string yuan(long long cents);
};

}  // namespace demo
