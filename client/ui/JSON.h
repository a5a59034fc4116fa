#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace qb {

// The bytes read as JSON; null when they are not JSON.
nlohmann::json toPropertyList(std::string_view data);

}  // namespace qb
