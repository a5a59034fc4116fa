#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace qb {

// The bytes read as JSON; null when they are not JSON.
nlohmann::json toPropertyList(std::string_view data);

// A dictionary or list written as JSON. None when the value is neither, or holds something JSON
// has no way to write (raw bytes, text that is not UTF-8).
// Compact, on one line.
std::optional<std::string> toJSONString(const nlohmann::json& value);
// Indented over several lines.
std::optional<std::string> toReadableJSONString(const nlohmann::json& value);
// The indented text as bytes.
std::optional<std::string> toJSONData(const nlohmann::json& value);

}  // namespace qb
