#include "client/data/ServerValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "kit/base/Format.h"

namespace qb {

namespace {

// Skips leading blanks the way the platform's numeric readers do.
const char* skipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    return p;
}

// The optional sign and leading digits of `text`; nothing when they go beyond the range of long long.
std::optional<long long> leadingInteger(const std::string& text, bool& negative) {
    const char* p = skipBlanks(text.c_str());
    negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // The magnitude, up to 2^63 for a negative value, so that the text of the smallest long long
    // reads as its JSON number does.
    constexpr auto kLargest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    const unsigned long long limit = negative ? kLargest + 1 : kLargest;
    unsigned long long magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        unsigned digit = *p - '0';
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<long long>(magnitude);
    return magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
}

// A number cut toward zero; nothing when it is not finite or beyond the range of long long.
std::optional<long long> wholePart(double number) {
    constexpr double kBound = 9223372036854775808.0;  // 2^63, exactly
    double whole = std::trunc(number);
    if (!(whole >= -kBound && whole < kBound)) return std::nullopt;
    return static_cast<long long>(whole);
}

// The integer value of `value`; nothing when it is beyond the range of long long (`negative` then
// says on which side).
std::optional<long long> integerOf(const nlohmann::json& value, bool& negative) {
    negative = false;
    // Checked first: a JSON unsigned number counts as an integer too.
    if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        double number = value.get<double>();
        negative = number < 0;
        return std::isnan(number) ? 0 : wholePart(number);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>(), negative);
    return 0;
}

double leadingDecimal(const std::string& text) {
    const char* start = skipBlanks(text.c_str());
    // strtod also reads hexadecimal, "inf" and "nan", which the platform's reader does not.
    const char* p = start;
    if (*p == '+' || *p == '-') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)) &&
        !(*p == '.' && std::isdigit(static_cast<unsigned char>(p[1]))))
        return 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0;
    double value = std::strtod(start, nullptr);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

long long ServerValue::integer(const nlohmann::json& value) {
    bool negative = false;
    auto integer = integerOf(value, negative);
    if (integer) return *integer;
    return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

CheckedInteger ServerValue::checkedInteger(const nlohmann::json& value) {
    bool negative = false;
    auto integer = integerOf(value, negative);
    return integer ? CheckedInteger(*integer) : CheckedInteger::unreadable();
}

int ServerValue::clampedInt(const nlohmann::json& value) {
    return int(std::clamp<long long>(integer(value), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

double ServerValue::decimal(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return leadingDecimal(value.get_ref<const std::string&>());
    return 0;
}

float ServerValue::singleDecimal(const nlohmann::json& value) {
    double number = decimal(value);
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return 0;
    return float(number);
}

std::string ServerValue::text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return kit::describe(kit::FormatArgument(value));
    return {};
}

bool ServerValue::isNonEmptyText(const nlohmann::json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

const nlohmann::json& ServerValue::member(const nlohmann::json& object, const std::string& key) {
    static const nlohmann::json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

}  // namespace qb
