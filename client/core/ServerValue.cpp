/*
 * Turns loosely typed JSON answer values into integers, decimals and text without throwing: each
 * reader checks the JSON type first and gives zero or empty for anything it cannot read. Strings
 * are read by their leading number, so "12abc" gives 12 and "abc" gives 0, and member lets lookups
 * chain through missing keys.
 */
#include "client/core/ServerValue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "kit/base/Format.h"

namespace qb {

namespace {

// Skips leading blanks the way the platform's numeric readers do.
const char* skipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    return p;
}

long long leadingInteger(const std::string& text) {
    const char* p = skipBlanks(text.c_str());
    bool negative = false;
    // A lone sign with no digits after it reads as 0.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        int digit = *p - '0';
        // Stops before value * 10 + digit would pass the maximum and clamps by the sign, so
        // "-99999999999999999999" gives the long long minimum.
        if (value > (std::numeric_limits<long long>::max() - digit) / 10)
            return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

double leadingDecimal(const std::string& text) {
    const char* start = skipBlanks(text.c_str());
    // strtod also reads hexadecimal, "inf" and "nan", which the platform's reader does not.
    const char* p = start;
    if (*p == '+' || *p == '-') ++p;
    // Only a digit, or a dot followed by a digit, may follow the sign: ".5" reads 0.5, while "."
    // and "e5" read 0.
    if (!std::isdigit(static_cast<unsigned char>(*p)) &&
        !(*p == '.' && std::isdigit(static_cast<unsigned char>(p[1]))))
        return 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0;
    double value = std::strtod(start, nullptr);
    // Out-of-range text such as "1e999" comes back infinite from strtod and reads as 0.
    return std::isfinite(value) ? value : 0;
}

}  // namespace

long long ServerValue::integer(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(u);
    }
    if (value.is_number_float()) {
        // Truncates toward zero, 2.9 to 2 and -2.9 to -2; values past ±9.2e18, just inside the
        // long long range, are clamped before the cast, whose out-of-range result would be
        // undefined.
        double d = std::trunc(value.get<double>());
        if (!std::isfinite(d)) return 0;
        if (d >= 9.2e18) return std::numeric_limits<long long>::max();
        if (d <= -9.2e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>());
    return 0;
}

double ServerValue::decimal(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return leadingDecimal(value.get_ref<const std::string&>());
    return 0;
}

std::string ServerValue::text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return kit::describe(kit::FormatArgument(value));
    return {};
}

bool ServerValue::isNonEmptyText(const nlohmann::json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

// The null returned for a non-object or a missing key is a static, so the reference outlives the
// call; integer reads it as 0 and text as empty.
const nlohmann::json& ServerValue::member(const nlohmann::json& object, const std::string& key) {
    static const nlohmann::json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

}  // namespace qb
