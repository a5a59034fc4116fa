#pragma once

#include <chrono>

#include <nlohmann/json.hpp>

// A time in the demo server's state file: whole milliseconds since 1970.
namespace nlohmann {

template <>
struct adl_serializer<std::chrono::system_clock::time_point> {
    static void to_json(json& value, std::chrono::system_clock::time_point when) {
        value = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    }
    static void from_json(const json& value, std::chrono::system_clock::time_point& when) {
        when = std::chrono::system_clock::time_point(std::chrono::milliseconds(value.get<long long>()));
    }
};

}  // namespace nlohmann
