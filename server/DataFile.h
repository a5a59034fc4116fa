#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace demo {

// The demo data files of server/data.
struct DataFile {
    // The JSON list in `file`; throws std::runtime_error when it is missing or not a list.
    static nlohmann::json readList(const std::filesystem::path& file);
    // The JSON object in `file`; throws std::runtime_error when it is missing or not an object.
    static nlohmann::json readObject(const std::filesystem::path& file);
};

}  // namespace demo
