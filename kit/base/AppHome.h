#pragma once

#include <filesystem>
#include <string_view>

namespace kit {

// The app's own folder tree: Documents, Library/Caches, Library/Preferences and tmp under one root.
// Folders are created when first asked for, for the owner alone (0700). Tests point the root at a temporary
// folder; the host uses a folder under the user's home or one given on its command line.
class AppHome {
public:
    enum class Folder { Root, Documents, Library, Caches, Preferences, Tmp };

    // The root, by default the package identifier's folder in $XDG_DATA_HOME or ~/.local/share.
    static std::filesystem::path root();
    static void setRoot(const std::filesystem::path& root);

    // The folder (created when missing), or `name` inside it when one is given.
    static std::filesystem::path path(Folder folder, std::string_view name = {});

    static std::filesystem::path documents(std::string_view name = {}) {
        return path(Folder::Documents, name);
    }
    static std::filesystem::path caches(std::string_view name = {}) { return path(Folder::Caches, name); }
    static std::filesystem::path preferences(std::string_view name = {}) {
        return path(Folder::Preferences, name);
    }
    static std::filesystem::path tmp(std::string_view name = {}) { return path(Folder::Tmp, name); }
};

}  // namespace kit
