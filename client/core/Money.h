#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qb {

// Amounts of money in whole cents, so that products and sums never drift: a price's leading decimal
// number (as ServerValue reads it) rounded half away from zero to the cent, read from its text, not
// through a binary float.
struct Money {
    // 0 for a missing, null or unreadable value; saturates far beyond any real amount.
    static long long cents(const nlohmann::json& value);
    // Yuan with two decimals: 1234 → "12.34", -5 → "-0.05".
    static std::string yuan(long long cents);
};

}  // namespace qb
