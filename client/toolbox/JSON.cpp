/*
 * Parses bytes into a JSON value and writes dictionaries or lists back out, compact or indented.
 * Both writers share one path that refuses scalars and any tree holding binary before dumping.
 */
#include "client/toolbox/JSON.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace qb {

namespace {

constexpr int kCompact = -1;
constexpr int kIndent = 2;

// Recursive, so a byte value at any depth rules out the whole value.
bool holdsBytes(const nlohmann::json& value) {
    if (value.is_binary()) return true;
    if (!value.is_structured()) return false;
    return std::any_of(value.begin(), value.end(),
                       [](const nlohmann::json& element) { return holdsBytes(element); });
}

std::optional<std::string> written(const nlohmann::json& value, int indent) {
    // A bare scalar such as 5 or "a" gives none, as does a list holding one binary value.
    if (!value.is_structured() || holdsBytes(value)) return std::nullopt;
    try {
        return value.dump(indent);
    } catch (const nlohmann::json::type_error&) {  // text that is not UTF-8
        return std::nullopt;
    }
}

}  // namespace

nlohmann::json toPropertyList(std::string_view data) {
    // With exceptions off, bad input gives a discarded value instead of throwing.
    auto value = nlohmann::json::parse(data, nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

std::optional<std::string> toJSONString(const nlohmann::json& value) {
    return written(value, kCompact);
}

std::optional<std::string> toReadableJSONString(const nlohmann::json& value) {
    return written(value, kIndent);
}

std::optional<std::string> toJSONData(const nlohmann::json& value) {
    return toReadableJSONString(value);
}

}  // namespace qb
