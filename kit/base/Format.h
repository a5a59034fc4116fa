#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace kit {

// One argument of format(): a number, a text or a JSON value. Texts are viewed, not copied, so an
// argument lives only as long as the call it is passed to.
class FormatArgument {
public:
    FormatArgument(bool value) : value_(static_cast<long long>(value)) {}
    FormatArgument(char value) : value_(static_cast<long long>(value)) {}
    FormatArgument(int value) : value_(static_cast<long long>(value)) {}
    FormatArgument(long value) : value_(static_cast<long long>(value)) {}
    FormatArgument(long long value) : value_(value) {}
    FormatArgument(unsigned value) : value_(static_cast<unsigned long long>(value)) {}
    FormatArgument(unsigned long value) : value_(static_cast<unsigned long long>(value)) {}
    FormatArgument(unsigned long long value) : value_(value) {}
    FormatArgument(double value) : value_(value) {}
    FormatArgument(const char* text) : value_(text ? std::string_view(text) : std::string_view("(null)")) {}
    FormatArgument(const std::string& text) : value_(std::string_view(text)) {}
    FormatArgument(std::string_view text) : value_(text) {}
    FormatArgument(const nlohmann::json& value) : value_(value) {}

    using Value = std::variant<long long, unsigned long long, double, std::string_view, nlohmann::json>;
    const Value& value() const { return value_; }

private:
    Value value_;
};

// printf rules (flags, width, precision, d i u x X o c s f e g a, length letters accepted and
// ignored) plus %@, which prints a value as the platform describes objects: a text as itself, a
// number in its shortest form, JSON null as "<null>", a boolean as 1 or 0. An argument that does not
// fit its conversion is printed as well as it can be; a missing one prints "(null)" or 0.
std::string formatArguments(std::string_view format, std::span<const FormatArgument> arguments);

// The description %@ prints for an argument.
std::string describe(const FormatArgument& argument);

template <typename... Arguments>
std::string format(const char* format, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return formatArguments(format ? std::string_view(format) : std::string_view(), list);
}

}  // namespace kit
