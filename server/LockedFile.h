#pragma once

#include <filesystem>
#include <system_error>

namespace demo {

// A lock file held (flock) for as long as the object lives: whoever holds it, in this process or
// another, keeps every other holder out. The lock goes with the holder, even when it is killed; the
// file stays (removing it would let a newcomer lock a file that no longer has the name).
class LockedFile {
public:
    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens the file, making it (the owner's alone) when missing, and locks it; the error is
    // std::errc::resource_unavailable_try_again when another holder has it.
    [[nodiscard]] std::error_code lock(const std::filesystem::path& path);

private:
    void release();

    int fd_ = -1;
};

}  // namespace demo
