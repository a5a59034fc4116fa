#pragma once

#include <chrono>
#include <stdexcept>

#include <nlohmann/json.hpp>

// A time in the demo server's state file: whole milliseconds since 1970.
namespace nlohmann {

template <>
struct adl_serializer<std::chrono::system_clock::time_point> {
    static void to_json(json& value, std::chrono::system_clock::time_point when) {
        value = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    }
    // A time the clock cannot hold is refused, as a value of another kind is.
    static void from_json(const json& value, std::chrono::system_clock::time_point& when) {
        using std::chrono::milliseconds;
        constexpr auto kLimit =
            std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::duration::max()).count();
        auto saved = value.get<long long>();
        if (saved > kLimit || saved < -kLimit) throw std::out_of_range("a time beyond the clock's range");
        when = std::chrono::system_clock::time_point(milliseconds(saved));
    }
};

}  // namespace nlohmann
