#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "kit/base/Result.h"

namespace demo {

// A lock on a file itself (flock on the file), held for as long as the object lives: whatever name
// reaches the file (another path to its folder, a symbolic or a hard link), whoever holds it, in this
// process or another, keeps every other holder out. The lock goes with the holder, even when it is
// killed.
class LockedFile {
public:
    enum class IfMissing { Make, Skip };
    // The code of the error for a path that names no regular file.
    static constexpr std::errc kNotRegular = std::errc::not_supported;

    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens the file and locks it. A missing file is made (the owner's alone), or with Skip left
    // missing and nothing held. Fails when it cannot be opened or locked, when it is not a regular
    // file (a device, a pipe, a folder: nothing is changed on it), or when another holder has the
    // file: the error's code is std::errc::resource_unavailable_try_again then.
    kit::Result<void> lock(const std::filesystem::path& path, IfMissing ifMissing = IfMissing::Make);

    // Whether the lock made the file it holds.
    bool madeFile() const { return made_; }

private:
    // A file's device and inode.
    using Identity = std::pair<std::uintmax_t, std::uintmax_t>;

    void release();

    int fd_ = -1;
    Identity identity_{};
    bool made_ = false;
};

}  // namespace demo
