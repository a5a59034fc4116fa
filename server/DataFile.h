#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace demo {

// The demo data files of server/data, and the other files the server reads.
struct DataFile {
    // The JSON list in `file`; throws std::runtime_error when it is missing or not a list.
    static nlohmann::json readList(const std::filesystem::path& file);
    // The JSON object in `file`; throws std::runtime_error when it is missing or not an object.
    static nlohmann::json readObject(const std::filesystem::path& file);
    // As readList and readObject, parsed once per process and shared read-only: every server a
    // process makes (a test's, one after another) reads the same data. A file is read again only
    // when its bytes have changed.
    static std::shared_ptr<const nlohmann::json> sharedList(const std::filesystem::path& file);
    static std::shared_ptr<const nlohmann::json> sharedObject(const std::filesystem::path& file);
    // The bytes of `file`; throws std::runtime_error when it cannot be read.
    static std::string readText(const std::filesystem::path& file);
};

}  // namespace demo
