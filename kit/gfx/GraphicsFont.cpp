#include "kit/gfx/GraphicsFont.h"

#include <sys/mman.h>
#include <unistd.h>

#include "kit/gfx/FontLibrary.h"

namespace kit {

// An anonymous in-memory file: nothing is left on disk, and the font libraries open it by the
// path of its descriptor.
class GraphicsFont::MemoryFile {
public:
    explicit MemoryFile(const std::vector<std::uint8_t>& data) : fd_(memfd_create("font", MFD_CLOEXEC)) {
        if (fd_ < 0) return;
        std::size_t written = 0;
        while (written < data.size()) {
            ssize_t n = write(fd_, data.data() + written, data.size() - written);
            if (n <= 0) return;
            written += static_cast<std::size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Empty when the bytes could not be written.
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

std::optional<GraphicsFont> GraphicsFont::fromData(const std::vector<std::uint8_t>& data) {
    auto file = std::make_shared<const MemoryFile>(data);
    if (file->path().empty()) return std::nullopt;
    auto faces = FontLibrary::facesInFile(file->path());
    if (faces.size() != 1) return std::nullopt;
    GraphicsFont font;
    font.file_ = std::move(file);
    font.postScriptName_ = faces[0].name;
    font.family_ = faces[0].family;
    return font;
}

const std::string& GraphicsFont::path() const {
    return file_->path();
}

}  // namespace kit
