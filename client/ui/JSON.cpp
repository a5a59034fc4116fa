/*
 * Parses bytes as JSON without throwing; malformed input gives a null value.
 */
#include "client/ui/JSON.h"

#include <nlohmann/json.hpp>

namespace qb {

nlohmann::json toPropertyList(std::string_view data) {
    auto value = nlohmann::json::parse(data, nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

}  // namespace qb
