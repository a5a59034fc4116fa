#pragma once

#include <iosfwd>
#include <optional>

namespace qb {

// A whole number read from a server's values or computed out of them. What a long long cannot hold
// (a value its reader refused; a sum, difference or product beyond the range) is unreadable, and
// stays unreadable through the arithmetic that follows: a total is either exact or known to be
// unreadable, never wrapped around.
class CheckedInteger {
public:
    constexpr CheckedInteger(long long value = 0) : value_(value) {}

    static constexpr CheckedInteger unreadable() {
        CheckedInteger integer;
        integer.value_.reset();
        return integer;
    }

    // Nothing when unreadable.
    [[nodiscard]] constexpr const std::optional<long long>& value() const { return value_; }
    // How the pages show a number: one they cannot read reads as 0, like every server value.
    constexpr long long orZero() const { return value_.value_or(0); }

    CheckedInteger& operator+=(CheckedInteger other);
    CheckedInteger& operator-=(CheckedInteger other);
    CheckedInteger& operator*=(CheckedInteger other);

    friend CheckedInteger operator+(CheckedInteger a, CheckedInteger b) { return a += b; }
    friend CheckedInteger operator-(CheckedInteger a, CheckedInteger b) { return a -= b; }
    friend CheckedInteger operator*(CheckedInteger a, CheckedInteger b) { return a *= b; }
    friend constexpr bool operator==(const CheckedInteger&, const CheckedInteger&) = default;
    // The number, or "unreadable".
    friend std::ostream& operator<<(std::ostream& out, const CheckedInteger& integer);

private:
    std::optional<long long> value_;
};

}  // namespace qb
