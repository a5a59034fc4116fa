#pragma once

#include <cstdint>
#include <filesystem>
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

    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens the file and locks it. A missing file is made (the owner's alone), or with Skip left
    // missing and nothing held. Fails when it cannot be opened or locked, or when another
    // holder has the file: the error's code is std::errc::resource_unavailable_try_again then.
    kit::Result<void> lock(const std::filesystem::path& path, IfMissing ifMissing = IfMissing::Make);

private:
    // A file's device and inode.
    using Identity = std::pair<std::uintmax_t, std::uintmax_t>;

    void release();

    int fd_ = -1;
    Identity identity_{};
};

}  // namespace demo
