#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace qb {

// TransformDictionary::withDictionary with the dictionary itself as the sample.
[[nodiscard]] bool toCreateModelFile(const nlohmann::json& dictionary, const std::string& name);

}  // namespace qb
