#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/data/CheckedInteger.h"

namespace qb {

// Amounts of money in whole cents, so that products and sums never drift: a price's leading decimal
// number rounded half away from zero to the cent, read from its text, not through a binary float.
struct Money {
    // The one reader of money. A missing or null value, or a text that does not start with a number,
    // reads as 0 like every server value. A number it cannot hold is refused (unreadable): one beyond
    // the range of cents, a text with an exponent (the server writes plain decimals only), a text
    // naming a number that is not finite ("NaN", "inf").
    [[nodiscard]] static CheckedInteger cents(const nlohmann::json& value);
    // Yuan with two decimals: 1234 → "12.34", -5 → "-0.05".
    static std::string yuan(long long cents);
};

}  // namespace qb
