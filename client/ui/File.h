#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Image.h"

// Paths relative to the app's home folder. In a namespace of their own: `remove` and `path` on
// plain texts would otherwise meet the C library's and std::filesystem's names.
namespace qb::File {

enum FoldType { Documents = 0, Caches = 1, Preferences = 2, Tmp = 3 };

// The name behind the folder of the type ("Library/Caches/default"); another type gives the name.
std::string pathWithFoldType(const std::string& name, int type);
// The home folder + the relative path.
std::string path(const std::string& relative);

bool exist(const std::string& relative);
[[nodiscard]] bool remove(const std::string& relative);
[[nodiscard]] bool createFolder(const std::string& relative);
bool isDirectory(const std::string& relative);
[[nodiscard]] bool copyTo(const std::string& relative, const std::string& toRelative);
[[nodiscard]] bool moveTo(const std::string& relative, const std::string& toRelative);
// For a folder: the absolute paths of everything below it; else none.
std::optional<std::vector<std::string>> enumeratorFolder(const std::string& relative);
// For a folder: each item below it, as a home-relative path.
void enumeratorFolderEach(const std::string& relative, const std::function<void(const std::string&)>& block);

struct FileInfo {
    bool isDirectory = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
};
std::optional<FileInfo> fileInfo(const std::string& relative);
// The file's size in bytes; 0 when nothing is there.
std::int32_t fileSize(const std::string& relative);

// The package's path of the named resource, and the package picture of that name.
std::string bundleFile(const std::string& name);
kit::Image bundleImage(const std::string& name);

}  // namespace qb::File
