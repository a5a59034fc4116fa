/*
 * Implements the overflow-checked arithmetic of CheckedInteger: each compound operator hands both
 * optional values to combine with the matching GCC/Clang overflow builtin. Once either side is
 * unreadable, or the builtin reports overflow, the result is nullopt, and that state then carries
 * through every later operation.
 */
#include "client/data/CheckedInteger.h"

#include <ostream>

namespace qb {

namespace {

// Applies a builtin that reports overflow to two readable values; anything else is unreadable.
template <typename Operation>
std::optional<long long> combine(const std::optional<long long>& a, const std::optional<long long>& b,
                                 Operation overflows) {
    long long result = 0;
    // The builtin writes the wrapped result into `result` and returns true on overflow; that value
    // is dropped.
    if (!a || !b || overflows(*a, *b, &result)) return std::nullopt;
    return result;
}

}  // namespace

CheckedInteger& CheckedInteger::operator+=(CheckedInteger other) {
    value_ = combine(value_, other.value_,
                     [](long long a, long long b, long long* r) { return __builtin_add_overflow(a, b, r); });
    return *this;
}

CheckedInteger& CheckedInteger::operator-=(CheckedInteger other) {
    value_ = combine(value_, other.value_,
                     [](long long a, long long b, long long* r) { return __builtin_sub_overflow(a, b, r); });
    return *this;
}

CheckedInteger& CheckedInteger::operator*=(CheckedInteger other) {
    value_ = combine(value_, other.value_,
                     [](long long a, long long b, long long* r) { return __builtin_mul_overflow(a, b, r); });
    return *this;
}

std::ostream& operator<<(std::ostream& out, const CheckedInteger& integer) {
    // Prints the plain number when readable.
    if (integer.value_) return out << *integer.value_;
    return out << "unreadable";
}

}  // namespace qb
