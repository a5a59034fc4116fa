#include "server/Money.h"

#include <charconv>
#include <cstdio>

namespace demo {

namespace {

// The value of a run of digits; nothing when `text` is empty or holds anything else.
std::optional<long long> digits(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> Money::cents(std::string_view yuan) {
    auto point = yuan.find('.');
    auto whole = digits(yuan.substr(0, point));
    if (!whole) return std::nullopt;
    if (point == std::string_view::npos) return *whole * 100;
    auto fraction = yuan.substr(point + 1);
    auto fractionValue = digits(fraction);
    if (!fractionValue || fraction.size() > 2) return std::nullopt;
    return *whole * 100 + *fractionValue * (fraction.size() == 1 ? 10 : 1);
}

// The sign goes before the whole amount: -32118 cents are "-321.18".
std::string Money::yuan(long long cents) {
    auto magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

}  // namespace demo
