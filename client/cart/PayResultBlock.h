#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace qb {

// A payment's completion: the wallet's result dictionary, whose "resultStatus" (a text) is "9000"
// when the order was paid.
using PayResultBlock = std::function<void(const nlohmann::json& resultDic)>;

}  // namespace qb
