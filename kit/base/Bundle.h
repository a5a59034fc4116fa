#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

// The app package: a folder of resources with an "Info.json" of package values
// ("CFBundleShortVersionString", "CFBundleVersion", "CFBundleDisplayName", "CFBundleIdentifier").
class Bundle {
public:
    static Bundle& main();

    std::filesystem::path rootPath() const;
    // Points the package at another folder and reads its Info.json again.
    void setRootPath(const std::filesystem::path& root);

    // The path of resource "name.type" (`type` may be empty when `name` has its extension), found in
    // the root first, then in its sub-folders; empty when there is none.
    std::string pathForResource(const std::string& name, const std::string& type = {}) const;

    // A value of Info.json, or null.
    nlohmann::json infoValue(const std::string& key) const;
    // A text value of Info.json, or empty.
    std::string infoString(const std::string& key) const;

private:
    Bundle();
    mutable std::mutex mutex_;
    std::filesystem::path root_;
    nlohmann::json info_;
};

}  // namespace kit
