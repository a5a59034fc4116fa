/*
 * Implements FileManager with std::filesystem's error_code overloads and POSIX calls, turning each
 * failure into a Result that carries the system error. writeAtomically and makeTemporaryFileBeside
 * both go through openTemporaryBeside, which creates the parent folder and then a mkstemp file
 * named after the target. writeAtomically fills that file, closes it and renames it over the
 * target, and unlinks it on any failure. folderSize sums the regular files in the list that
 * contents returns.
 */
#include "kit/base/FileManager.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Success, or the failure `error` tells.
Result<void> resultOf(std::error_code error) {
    if (error) return Error::from(error);
    return {};
}

std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A short write returns fewer bytes than asked, and the loop resumes where it stopped; a
        // write interrupted by a signal (EINTR) is retried rather than reported.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return {};
}

// A new empty file next to `path`, the owner's alone (mkstemp's mode), open for writing.
struct TemporaryFile {
    std::string path;
    int fd;
};

Result<TemporaryFile> openTemporaryBeside(const fs::path& path) {
    if (path.has_parent_path()) KIT_TRY(FileManager::createDirectories(path.parent_path()));
    TemporaryFile file{path.string() + ".tmp-XXXXXX", -1};
    // mkstemp rewrites the six X's in place in the string's own buffer, so file.path ends up
    // holding the real name: "a/b.json.tmp-XXXXXX" becomes "a/b.json.tmp-" followed by six
    // characters of mkstemp's choosing.
    file.fd = ::mkstemp(file.path.data());
    if (file.fd < 0) return Error::from(lastError());
    return file;
}

}  // namespace

bool FileManager::exists(const Path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as existing; on error
    // it yields a status that reports false.
    return fs::exists(fs::symlink_status(path, error));
}

bool FileManager::isDirectory(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::uintmax_t> FileManager::fileSize(const Path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

std::uintmax_t FileManager::folderSize(const Path& folder) {
    std::uintmax_t total = 0;
    for (const Path& relative : contents(folder, Depth::Recursive)) {
        std::error_code error;
        auto status = fs::symlink_status(folder / relative, error);
        // Checking the link's own status keeps links out, so a link to a large file adds nothing
        // to the total.
        if (!error && fs::is_regular_file(status)) total += fileSize(folder / relative).value_or(0);
    }
    return total;
}

std::vector<FileManager::Path> FileManager::contents(const Path& folder, Depth depth) {
    std::vector<Path> paths;
    std::error_code error;
    // Iteration stops at the first error, and any error discards everything collected so far, so a
    // partly readable tree gives an empty list.
    auto collect = [&](auto iterator) {
        for (auto end = decltype(iterator){}; !error && iterator != end; iterator.increment(error))
            paths.push_back(iterator->path().lexically_relative(folder));
    };
    if (depth == Depth::Recursive)
        collect(
            fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error));
    else
        collect(fs::directory_iterator(folder, error));
    if (error) return {};
    // Directory iteration order is unspecified; sorting makes the result the same on every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

Result<void> FileManager::createDirectories(const Path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return resultOf(error);
}

Result<void> FileManager::remove(const Path& path) {
    // remove_all removes a link itself and never descends through one.
    std::error_code error;
    // remove_all reports success for a missing path and removes nothing, so checking first turns
    // that case into a no-such-file error.
    if (!exists(path)) return Error::from(std::make_error_code(std::errc::no_such_file_or_directory));
    fs::remove_all(path, error);
    return resultOf(error);
}

Result<void> FileManager::copy(const Path& from, const Path& to) {
    std::error_code error;
    // copy_symlinks copies links as links rather than the files they point to; recursive descends
    // into subfolders.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return resultOf(error);
}

Result<void> FileManager::move(const Path& from, const Path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return resultOf(error);
}

Result<void> FileManager::writeAtomically(const Path& path, std::string_view bytes) {
    auto temporary = KIT_TRY(openTemporaryBeside(path));
    auto error = writeAll(temporary.fd, bytes);
    // close runs even after a failed write, so the descriptor is always released. The first error
    // is kept, and a close failure counts only when the write succeeded.
    if (::close(temporary.fd) != 0 && !error) error = lastError();
    // rename replaces the target in one step only within one file system, which is why the
    // temporary file is created beside the target.
    if (!error && ::rename(temporary.path.c_str(), path.c_str()) != 0) error = lastError();
    // On any failure the temporary file is unlinked; the target changes only when the rename
    // succeeded.
    if (error) ::unlink(temporary.path.c_str());
    return resultOf(error);
}

Result<FileManager::Path> FileManager::makeTemporaryFileBeside(const Path& path) {
    auto temporary = KIT_TRY(openTemporaryBeside(path));
    // Only the name is returned, so the descriptor is closed; if closing fails, the file is
    // removed again.
    if (::close(temporary.fd) != 0) {
        auto error = lastError();
        ::unlink(temporary.path.c_str());
        return Error::from(error);
    }
    return Path(temporary.path);
}

Result<std::string> FileManager::readFile(const Path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return Error::from(std::make_error_code(std::errc::is_a_directory));
    // errno is cleared so that a stale value is not reported when the stream fails without setting
    // it; in that case a generic I/O error is used instead.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error::from(errno ? lastError() : std::make_error_code(std::errc::io_error));
    // Read in blocks into room made once: a splash picture of megabytes grown byte by byte would
    // be copied into fresh memory a dozen times.
    std::string bytes;
    // The size only serves as a hint for reserve; if it cannot be read, the loop still reads the
    // whole file.
    if (auto size = fs::file_size(path, error); !error) bytes.reserve(size);
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, std::size_t(in.gcount()));
    // bad marks a real read error; fail and eof after the last block are the normal end.
    if (in.bad()) return Error::from(std::make_error_code(std::errc::io_error));
    return bytes;
}

}  // namespace kit
