/*
 * Formats text by printf rules over a list of typed arguments. Parser walks the format once,
 * copying plain characters. At each % it gathers flags, width, precision and length letters into a
 * Conversion and takes the next argument in order. convert handles %@, %s and %c as text. For the
 * other letters it reduces the argument to a Number and passes it to snprintf with a pattern
 * rebuilt from the Conversion. Unknown or cut-off conversions are copied out as written.
 */
#include "kit/base/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kit {

namespace {

// Widths and precisions, whether from digits or from *, are clamped to this, so "%99999999d"
// cannot ask snprintf for a huge string.
constexpr int kMaximumWidth = 4096;

struct Conversion {
    std::string flags;
    // -1 means not given; 0 is a real value, for example no decimals under %f.
    int width = -1;
    int precision = -1;
    bool wide = false;  // a length letter such as l, ll, z asks for 64 bits
    char letter = 0;

    bool leftAligned() const { return flags.find('-') != std::string::npos; }
};

using Number = std::variant<long long, unsigned long long, double>;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string shortest(double value) {
    char buffer[64];
    // to_chars without a precision gives the shortest text that reads back as the same double, so
    // 0.1 prints as "0.1", not "0.100000".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

std::string describeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "<null>";
        case nlohmann::json::value_t::string:
            return value.get<std::string>();
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<long long>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<unsigned long long>());
        case nlohmann::json::value_t::number_float:
            return shortest(value.get<double>());
        default:
            // Arrays and objects print as compact JSON; invalid UTF-8 inside their strings is
            // replaced instead of throwing.
            return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::optional<Number> numberOf(const FormatArgument* argument) {
    // A missing argument counts as the number 0, so "%d" with no arguments prints "0".
    if (!argument) return Number(0LL);
    return std::visit(Overloaded{
                          [](long long value) -> std::optional<Number> { return value; },
                          [](unsigned long long value) -> std::optional<Number> { return value; },
                          [](double value) -> std::optional<Number> { return value; },
                          [](std::string_view) -> std::optional<Number> { return std::nullopt; },
                          [](const nlohmann::json& value) -> std::optional<Number> {
                              if (value.is_number_integer()) return value.get<long long>();
                              if (value.is_number_unsigned()) return value.get<unsigned long long>();
                              if (value.is_number_float()) return value.get<double>();
                              if (value.is_boolean()) return static_cast<long long>(value.get<bool>());
                              return std::nullopt;
                          },
                      },
                      argument->value());
}

// Doubles beyond the integer range would be undefined to convert: they saturate.
long long saturated(double value) {
    // NaN is the only value that is unequal to itself, and it maps to 0.
    if (!(value == value)) return 0;
    // 9.2e18 lies just under 2^63 (about 9.22e18), so any double from there up clamps to the
    // largest long long.
    if (value >= 9.2e18) return std::numeric_limits<long long>::max();
    if (value <= -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

long long asSigned(const Number& number) {
    return std::visit(Overloaded{
                          [](long long value) { return value; },
                          [](unsigned long long value) { return static_cast<long long>(value); },
                          [](double value) { return saturated(value); },
                      },
                      number);
}

// A negative int under %u or %x shows its 32 bits, as printf does; with a length letter, 64.
unsigned long long asUnsigned(const Number& number, bool wide) {
    // -1 under %x prints ffffffff, and under %lx it falls through and prints ffffffffffffffff.
    // Negative values below INT_MIN could not come from an int, so they keep 64 bits.
    if (auto* value = std::get_if<long long>(&number); value && *value < 0 && !wide && *value >= INT_MIN)
        return static_cast<unsigned>(*value);
    if (auto* value = std::get_if<unsigned long long>(&number)) return *value;
    if (auto* value = std::get_if<double>(&number); value && *value >= 0)
        return *value >= 1.8e19 ? ULLONG_MAX : static_cast<unsigned long long>(*value);
    // What is left here are negative doubles and negative integers that are wide or below INT_MIN;
    // their signed value is reinterpreted as 64 unsigned bits.
    return static_cast<unsigned long long>(asSigned(number));
}

double asReal(const Number& number) {
    return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

template <typename T>
std::string printWith(const Conversion& conversion, const char* length, T value) {
    std::string pattern = "%";
    pattern += conversion.flags;
    if (conversion.width >= 0) pattern += std::to_string(conversion.width);
    if (conversion.precision >= 0) {
        pattern += '.';
        pattern += std::to_string(conversion.precision);
    }
    pattern += length;
    pattern += conversion.letter;
    // The first call, with no buffer, measures the text. The second writes it with size()+1, so
    // snprintf's terminating zero lands in the string's own terminator slot.
    int size = std::snprintf(nullptr, 0, pattern.c_str(), value);
    // An encoding error (a negative result) or empty output gives an empty string.
    if (size <= 0) return {};
    std::string text(std::size_t(size), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern.c_str(), value);
    return text;
}

std::string padded(std::string text, const Conversion& conversion) {
    // Width counts bytes, not characters. With width 5, "ab" becomes "   ab", or "ab   " when the
    // - flag is set.
    if (conversion.width <= 0 || text.size() >= std::size_t(conversion.width)) return text;
    std::string padding(std::size_t(conversion.width) - text.size(), ' ');
    return conversion.leftAligned() ? text + padding : padding + text;
}

// The first `bytes` bytes of `text`, without ending in the middle of a UTF-8 sequence.
std::string cutToBytes(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    text.resize(bytes);
    return text;
}

std::string encodeUtf8(long long codePoint) {
    // Negative values, values beyond U+10FFFF and surrogate halves cannot be encoded, so they
    // become U+FFFD, the replacement character.
    if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    auto c = static_cast<unsigned>(codePoint);
    std::string bytes;
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        // For U+00E9 this gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
    return bytes;
}

std::string describeOrNull(const FormatArgument* argument) {
    // A missing argument under %@ or %s prints "(null)".
    return argument ? describe(*argument) : "(null)";
}

std::string character(const FormatArgument* argument) {
    // A number is taken as a code point, so 65 gives "A" and 233 gives the two bytes of "é". Any
    // other argument gives the first character of its description, together with that character's
    // UTF-8 continuation bytes.
    if (auto number = numberOf(argument)) return encodeUtf8(asSigned(*number));
    std::string text = describe(*argument);
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

std::string convert(const Conversion& conversion, const FormatArgument* argument) {
    switch (conversion.letter) {
        case '@':
            return padded(describeOrNull(argument), conversion);
        case 's': {
            auto text = describeOrNull(argument);
            if (conversion.precision >= 0)
                text = cutToBytes(std::move(text), std::size_t(conversion.precision));
            return padded(std::move(text), conversion);
        }
        case 'c':
            return padded(character(argument), conversion);
        default:
            break;
    }
    auto number = numberOf(argument);
    // An argument that is not a number, such as a text under %d, prints its description padded to
    // the width instead of failing.
    if (!number) return padded(describe(*argument), conversion);
    switch (conversion.letter) {
        case 'd':
        case 'i':
            // Every integer reaches snprintf as long long or unsigned long long with "ll",
            // whatever length letter the format used.
            return printWith(conversion, "ll", asSigned(*number));
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return printWith(conversion, "ll", asUnsigned(*number, conversion.wide));
        default:
            // The remaining letters (f F e E g G a A) print a double, and integers are converted
            // to one first, so "%.1f" of 3 prints "3.0".
            return printWith(conversion, "", asReal(*number));
    }
}

class Parser {
public:
    Parser(std::string_view format, std::span<const FormatArgument> arguments)
        : format_(format), arguments_(arguments) {}

    // Only % starts a conversion. Conversions take arguments strictly in order, and arguments left
    // over at the end are ignored.
    std::string run() {
        std::string out;
        while (position_ < format_.size()) {
            char c = format_[position_++];
            if (c != '%') {
                out += c;
                continue;
            }
            out += conversion();
        }
        return out;
    }

private:
    std::string conversion() {
        const std::size_t start = position_ - 1;
        Conversion conversion;
        while (position_ < format_.size() && std::string_view("-+ #0").find(peek()) != std::string_view::npos)
            conversion.flags += format_[position_++];
        if (auto width = number()) {
            // A negative width from "*" means left-aligned at that size, as in printf: * given -5
            // acts as "-5".
            if (*width < 0) conversion.flags += '-';
            conversion.width = std::abs(*width);
        }
        if (position_ < format_.size() && peek() == '.') {
            ++position_;
            // A negative precision from "*" counts as none, as in printf.
            if (int precision = number().value_or(0); precision >= 0) conversion.precision = precision;
        }
        while (position_ < format_.size() &&
               std::string_view("hlqLzjt").find(peek()) != std::string_view::npos)
            conversion.wide |= format_[position_++] != 'h';
        // A format that ends inside a conversion, such as "50%" or "%-5", is copied out as written
        // and consumes no argument for itself.
        if (position_ >= format_.size()) return std::string(format_.substr(start));
        conversion.letter = format_[position_++];
        if (conversion.letter == '%') return "%";
        if (std::string_view("@scdiuoxXfFeEgGaA").find(conversion.letter) == std::string_view::npos)
            return std::string(format_.substr(start, position_ - start));
        // The argument is taken after any * widths, as in printf: "%*d" with 5 and 42 uses 5 as
        // the width and 42 as the value.
        return convert(conversion, next());
    }

    // Digits, or "*" taking the next argument; nothing when neither is there.
    std::optional<int> number() {
        if (position_ < format_.size() && peek() == '*') {
            ++position_;
            // A "*" with no argument left, or with a text, reads as 0. The value is clamped to
            // plus or minus kMaximumWidth before it is narrowed to int.
            auto value = numberOf(next()).value_or(Number(0LL));
            return int(std::clamp(asSigned(value), -(long long)kMaximumWidth, (long long)kMaximumWidth));
        }
        if (position_ >= format_.size() || !isDigit(peek())) return std::nullopt;
        int value = 0;
        while (position_ < format_.size() && isDigit(peek()))
            value = std::min(value * 10 + (format_[position_++] - '0'), kMaximumWidth);
        return value;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    char peek() const { return format_[position_]; }
    // A missing argument is a null pointer, which the conversions read as "(null)" or 0.
    const FormatArgument* next() { return used_ < arguments_.size() ? &arguments_[used_++] : nullptr; }

    std::string_view format_;
    std::span<const FormatArgument> arguments_;
    std::size_t position_ = 0;
    std::size_t used_ = 0;
};

}  // namespace

std::string describe(const FormatArgument& argument) {
    return std::visit(Overloaded{
                          [](long long value) { return std::to_string(value); },
                          [](unsigned long long value) { return std::to_string(value); },
                          [](double value) { return shortest(value); },
                          [](std::string_view text) { return std::string(text); },
                          [](const nlohmann::json& value) { return describeJson(value); },
                      },
                      argument.value());
}

std::string formatArguments(std::string_view format, std::span<const FormatArgument> arguments) {
    return Parser(format, arguments).run();
}

}  // namespace kit
