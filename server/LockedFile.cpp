#include "server/LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace demo {

LockedFile::~LockedFile() {
    release();
}

std::error_code LockedFile::lock(const std::filesystem::path& path) {
    release();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) return {};
    std::error_code error(errno, std::generic_category());
    release();
    return error;
}

void LockedFile::release() {
    if (fd_ >= 0) ::close(fd_);  // the lock goes with the last descriptor
    fd_ = -1;
}

}  // namespace demo
