#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace qb {

// A value graph kept in a file of our own archive format: a signature line, then the value in
// CBOR, so that raw bytes survive as well as everything JSON holds. A null value is nothing.

// The archive bytes of the value.
std::string archiveData(const nlohmann::json& value);
// Writes the archive atomically; false for a null value or when the file could not be written.
[[nodiscard]] bool archiveToPath(const nlohmann::json& value, const std::filesystem::path& path);
// The value the file holds; none when it is missing or is no archive of ours.
std::optional<nlohmann::json> objectFromArchiveAtPath(const std::filesystem::path& path);

}  // namespace qb
