#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace kit {

// Why an operation failed: the text shown to whoever reads it, and the system's code where a caller
// tells one kind of failure from another (a file held by another process, a file missing).
struct Error {
    std::string message;
    std::error_code code{};

    explicit Error(std::string text, std::error_code kind = {}) : message(std::move(text)), code(kind) {}
    // The system's own text for `kind`.
    static Error from(std::error_code kind) { return Error(kind.message(), kind); }

    // The same failure told in the caller's terms: "cannot start: " + what failed.
    [[nodiscard]] Error prefixed(const std::string& context) const { return Error(context + message, code); }
};

// What value() of a failed Result throws: a caller that read a value without asking ok() first
// learns why there was none.
class NoValue : public std::logic_error {
public:
    explicit NoValue(const Error& error) : std::logic_error("no value, as it failed: " + error.message) {}
};

// The value of an operation that can fail, or why it failed. Not convertible to bool: a caller asks
// ok() and reads value() or error(), whichever is there, or passes the error on with KIT_TRY.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : content_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return content_.index() == 0; }
    T& value() & {
        throwIfFailed();
        return std::get<0>(content_);
    }
    const T& value() const& {
        throwIfFailed();
        return std::get<0>(content_);
    }
    T&& value() && {
        throwIfFailed();
        return std::get<0>(std::move(content_));
    }
    // The value moved out, by value (what KIT_TRY gives).
    T releaseValue() && { return std::move(*this).value(); }
    const Error& error() const { return std::get<1>(content_); }
    // The value, or `fallback` where the caller has no use for why it failed.
    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

private:
    void throwIfFailed() const {
        if (!ok()) throw NoValue(error());
    }

    std::variant<T, Error> content_;
};

// An operation that gives nothing back but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    // Nothing to give (what KIT_TRY gives of a Result<void> that worked).
    void releaseValue() const {}
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

}  // namespace kit

// Inside a function that returns a kit::Result: the value of `expression` (a kit::Result), or a
// return of its error from that function. `auto file = KIT_TRY(open(path));`, `KIT_TRY(save());`
// Not inside a new-expression: the memory is taken before the return.
#define KIT_TRY(expression)                            \
    ({                                                 \
        auto&& kitTried_ = (expression);               \
        if (!kitTried_.ok()) return kitTried_.error(); \
        std::move(kitTried_).releaseValue();           \
    })
