#include "server/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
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

}  // namespace

LockedFile::~LockedFile() {
    release();
}

kit::Result<void> LockedFile::lock(const std::filesystem::path& path, IfMissing ifMissing) {
    release();
    std::lock_guard guard(heldMutex());
    auto taken = std::make_error_code(std::errc::resource_unavailable_try_again);
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0) {
        if (heldHere().contains({named.st_dev, named.st_ino})) return kit::Error::from(taken);
    } else if (errno != ENOENT) {
        return kit::Error::from(lastError());
    } else if (ifMissing == IfMissing::Skip) {
        return {};
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (ifMissing == IfMissing::Make ? O_CREAT : 0), 0600);
    if (fd < 0) return kit::Error::from(lastError());
    struct stat opened {};
    std::error_code error;
    if (::fstat(fd, &opened) != 0)
        error = lastError();  // NOLINT(bugprone-branch-clone): each branch reads its own call's errno
    else if (heldHere().contains({opened.st_dev, opened.st_ino}))  // put at the path just now
        error = taken;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = lastError();
    if (error) {
        ::close(fd);
        return kit::Error::from(error);
    }
    fd_ = fd;
    identity_ = {opened.st_dev, opened.st_ino};
    heldHere().insert(identity_);
    return {};
}

void LockedFile::release() {
    if (fd_ < 0) return;
    std::lock_guard guard(heldMutex());
    heldHere().erase(identity_);
    ::close(fd_);  // the lock goes with the last descriptor
    fd_ = -1;
}

}  // namespace demo
