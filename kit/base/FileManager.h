#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/Result.h"

namespace kit {

// File operations over std::filesystem that report failures as values; nothing throws. A failure keeps
// the system's code (Error::code) and its text.
class FileManager {
public:
    using Path = std::filesystem::path;

    static bool exists(const Path& path);
    static bool isDirectory(const Path& path);
    // Size of a regular file, or nothing when it is missing or not a file.
    [[nodiscard]] static std::optional<std::uintmax_t> fileSize(const Path& path);
    // Sum of the regular files below `folder` (symbolic links are not followed).
    static std::uintmax_t folderSize(const Path& folder);
    enum class Depth { Flat, Recursive };
    // Paths relative to `folder`, sorted; empty when it cannot be read.
    static std::vector<Path> contents(const Path& folder, Depth depth = Depth::Flat);

    static Result<void> createDirectories(const Path& path);
    // Removes a file, a link or a whole folder. Links inside a folder are removed, never followed.
    static Result<void> remove(const Path& path);
    static Result<void> copy(const Path& from, const Path& to);
    static Result<void> move(const Path& from, const Path& to);

    // Writes to a temporary file next to `path` and renames it over `path`: readers see the old
    // content or the new one, never a part. Creates the parent folder when missing. The file is the
    // owner's alone (0600): app files hold tokens and keys.
    static Result<void> writeAtomically(const Path& path, std::string_view bytes);
    // An empty file of a name of its own next to `path`, the owner's alone, for content to be moved
    // over `path` once it is whole. Creates the parent folder when missing.
    static Result<Path> makeTemporaryFileBeside(const Path& path);
    // The whole file; a folder or a missing file is an error.
    static Result<std::string> readFile(const Path& path);
};

}  // namespace kit
