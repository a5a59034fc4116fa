/*
 * Finds a picture of the folder by a plain file name: the name is checked for folder parts, its
 * extension gives the type, and only then is the file read, so a refused or untyped name never
 * reaches the disk.
 */
#include "server/PictureFolder.h"

#include "kit/base/FileManager.h"

namespace demo {

namespace {

std::string typeOf(const std::filesystem::path& file) {
    auto extension = file.extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".gif") return "image/gif";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    return {};
}

bool isPlainFileName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the set, so a name holding a slash, a backslash or a
    // NUL is refused.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::optional<PictureFolder::Picture> PictureFolder::find(const std::string& name, Refusal* refusal) const {
    auto refuse = [refusal](Refusal why) {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    if (!isPlainFileName(name)) return refuse(Refusal::OutsideFolder);
    auto type = typeOf(name);
    if (type.empty()) return refuse(Refusal::NotFound);
    auto bytes = kit::FileManager::readFile(folder_ / name);
    if (!bytes.ok()) return refuse(Refusal::NotFound);
    return Picture{std::move(bytes).value(), std::move(type)};
}

}  // namespace demo
