#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kit {

// The app package: folders of resources, looked up in order, the first with an "Info.json" of
// package values ("CFBundleShortVersionString", "CFBundleVersion", "CFBundleDisplayName",
// "CFBundleIdentifier"). Further roots hold what the build made (generated pictures).
class Bundle {
public:
    static Bundle& main();

    // The first root, whose Info.json is read.
    std::filesystem::path rootPath() const;
    std::vector<std::filesystem::path> rootPaths() const;
    // Points the package at one folder (the others are dropped) and reads its Info.json again.
    void setRootPath(const std::filesystem::path& root);
    // Adds a folder looked up after the others; one already there is not added again.
    void addRootPath(const std::filesystem::path& root);

    // The path of resource "name.type" (`type` may be empty when `name` has its extension): in each
    // root in turn, directly in it first, then in its sub-folders (the first in path order); empty
    // when there is none. A root's sub-folders are read once, on its first lookup: the package does
    // not change while the app runs.
    std::string pathForResource(const std::string& name, const std::string& type = {}) const;

    // A value of Info.json, or null.
    nlohmann::json infoValue(const std::string& key) const;
    // A text value of Info.json, or empty.
    std::string infoString(const std::string& key) const;
    // "CFBundleIdentifier", or "app" when the package names none: it names the app's folders.
    std::string bundleIdentifier() const;

private:
    Bundle();
    // The file of that name in a sub-folder of `root` (the first in path order), or empty.
    std::string findBelow(const std::filesystem::path& root, const std::string& fileName) const;

    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> roots_;
    nlohmann::json info_;
    // Per root, its sub-folders' files by name, read on the first lookup: the pages ask for
    // pictures by the hundred, and walking the package for each one slowed the start.
    mutable std::map<std::filesystem::path, std::map<std::string, std::filesystem::path>> filesBelow_;
};

}  // namespace kit
