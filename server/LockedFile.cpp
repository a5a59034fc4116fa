#include "server/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace demo {

namespace {

// The files this process holds, by device and inode. A holder here is found without opening the
// file: closing a descriptor of a file drops every POSIX lock the process has on it, SQLite's own
// among them.
std::mutex& heldMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::pair<std::uintmax_t, std::uintmax_t>>& heldHere() {
    static std::set<std::pair<std::uintmax_t, std::uintmax_t>> held;
    return held;
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Only a regular file is taken: opening or locking anything else can hang (a pipe) or change what
// is not the caller's (a device).
kit::Error notRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "another kind of file";
    return kit::Error(std::string("it is ") + kind + ", not a regular file",
                      std::make_error_code(LockedFile::kNotRegular));
}

}  // namespace

LockedFile::~LockedFile() {
    release();
}

kit::Result<void> LockedFile::lock(const std::filesystem::path& path, IfMissing ifMissing) {
    release();
    std::lock_guard guard(heldMutex());
    auto taken = std::make_error_code(std::errc::resource_unavailable_try_again);
    struct stat named {};
    bool missing = ::stat(path.c_str(), &named) != 0;
    if (!missing) {
        if (!S_ISREG(named.st_mode)) return notRegular(named.st_mode);
        if (heldHere().contains({named.st_dev, named.st_ino})) return kit::Error::from(taken);
    } else if (errno != ENOENT) {
        return kit::Error::from(lastError());
    } else if (ifMissing == IfMissing::Skip) {
        return {};
    }
    // Non-blocking: a pipe put at the path just now must not hold the open up (it is refused below).
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int fd = missing ? ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600) : ::open(path.c_str(), flags);
    if (fd < 0) return kit::Error::from(lastError());
    struct stat opened {};
    std::optional<kit::Error> error;
    if (::fstat(fd, &opened) != 0)
        // NOLINTNEXTLINE(bugprone-branch-clone): each branch reads its own call's errno
        error = kit::Error::from(lastError());
    else if (!S_ISREG(opened.st_mode))
        error = notRegular(opened.st_mode);
    else if (heldHere().contains({opened.st_dev, opened.st_ino}))  // put at the path just now
        error = kit::Error::from(taken);
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = kit::Error::from(lastError());
    if (error) {
        ::close(fd);
        if (missing) ::unlink(path.c_str());
        return *error;
    }
    fd_ = fd;
    identity_ = {opened.st_dev, opened.st_ino};
    made_ = missing;
    heldHere().insert(identity_);
    return {};
}

void LockedFile::release() {
    if (fd_ < 0) return;
    std::lock_guard guard(heldMutex());
    heldHere().erase(identity_);
    ::close(fd_);  // the lock goes with the last descriptor
    fd_ = -1;
    made_ = false;
}

}  // namespace demo
