#include "client/core/Money.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"

namespace qb {

namespace {

constexpr long long kLimit = std::numeric_limits<long long>::max() / 100;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The digits of a decimal number and where its point falls among them ("12.345e1": "12345", 3).
struct Decimal {
    bool negative = false;
    std::string digits;
    long long point = 0;
};

// The leading decimal number of `text`, or nothing when it does not start with one.
bool readDecimal(const std::string& text, Decimal& number) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (*p == '+' || *p == '-') number.negative = *p++ == '-';
    for (; isDigit(*p); ++p) number.digits += *p;
    number.point = static_cast<long long>(number.digits.size());
    if (*p == '.')
        for (++p; isDigit(*p); ++p) number.digits += *p;
    if (number.digits.empty()) return false;
    if ((*p == 'e' || *p == 'E') && (isDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && isDigit(p[2]))))
        number.point += std::clamp(std::strtoll(p + 1, nullptr, 10), -1000LL, 1000LL);
    return true;
}

// The digit at position `index` of the number (0 outside its digits).
int digitAt(const Decimal& number, long long index) {
    return index >= 0 && index < static_cast<long long>(number.digits.size()) ? number.digits[std::size_t(index)] - '0' : 0;
}

}  // namespace

long long Money::cents(const nlohmann::json& value) {
    Decimal number;
    if (!readDecimal(value.is_string() ? value.get<std::string>() : ServerValue::text(value), number)) return 0;
    long long cents = 0;
    // Whole cents are the digits up to two places after the point; the next digit rounds.
    for (long long index = 0; index < number.point + 2; ++index) {
        if (cents > kLimit) return number.negative ? -kLimit * 100 : kLimit * 100;
        cents = cents * 10 + digitAt(number, index);
    }
    if (digitAt(number, number.point + 2) >= 5) ++cents;
    return number.negative ? -cents : cents;
}

std::string Money::yuan(long long cents) {
    unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

}  // namespace qb
