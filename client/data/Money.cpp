#include "client/data/Money.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include <nlohmann/json.hpp>

#include "client/data/ServerValue.h"

namespace qb {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether an exponent may follow the digits: the server never writes one, but a JSON number that
// holds an amount is written back in its shortest form, which may have one ("1e-07").
enum class Exponent { Refused, Allowed };

// The digits of a decimal number and where its point falls among them ("12.345e1": "12345", 3).
struct Decimal {
    bool negative = false;
    std::string digits;
    long long point = 0;
};

// The digit at position `index` of the number (0 outside its digits).
int digitAt(const Decimal& number, long long index) {
    return index >= 0 && index < static_cast<long long>(number.digits.size())
               ? number.digits[std::size_t(index)] - '0'
               : 0;
}

// Whole cents are the digits up to two places after the point; the next digit rounds.
CheckedInteger centsOf(const Decimal& number) {
    CheckedInteger cents = 0;
    for (long long index = 0; index < number.point + 2 && cents.value(); ++index)
        cents = cents * 10 + digitAt(number, index);
    if (digitAt(number, number.point + 2) >= 5) cents += 1;
    return number.negative ? 0 - cents : cents;
}

CheckedInteger centsOfText(const std::string& text, Exponent exponent) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    Decimal number;
    if (*p == '+' || *p == '-') number.negative = *p++ == '-';
    if (strncasecmp(p, "nan", 3) == 0 || strncasecmp(p, "inf", 3) == 0) return CheckedInteger::unreadable();
    for (; isDigit(*p); ++p) number.digits += *p;
    number.point = static_cast<long long>(number.digits.size());
    if (*p == '.')
        for (++p; isDigit(*p); ++p) number.digits += *p;
    if (number.digits.empty()) return 0;
    if ((*p == 'e' || *p == 'E') && (isDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && isDigit(p[2])))) {
        if (exponent == Exponent::Refused) return CheckedInteger::unreadable();
        number.point += std::clamp(std::strtoll(p + 1, nullptr, 10), -1000LL, 1000LL);
    }
    return centsOf(number);
}

}  // namespace

CheckedInteger Money::cents(const nlohmann::json& value) {
    if (value.is_string()) return centsOfText(value.get_ref<const std::string&>(), Exponent::Refused);
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return CheckedInteger::unreadable();
    return centsOfText(ServerValue::text(value), Exponent::Allowed);
}

std::string Money::yuan(long long cents) {
    unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

}  // namespace qb
