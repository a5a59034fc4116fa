#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace demo {

// The demo data files of server/data, and the other files the server reads.
struct DataFile {
    // The JSON list in `file`; throws std::runtime_error when it is missing or not a list.
    static nlohmann::json readList(const std::filesystem::path& file);
    // The JSON object in `file`; throws std::runtime_error when it is missing or not an object.
    static nlohmann::json readObject(const std::filesystem::path& file);
    // The bytes of `file`; throws std::runtime_error when it cannot be read.
    static std::string readText(const std::filesystem::path& file);
};

}  // namespace demo
