/*
 * Wraps file operations on paths given relative to the app's home folder: each call joins its path
 * to the home root, then hands it to the file manager or std::filesystem. Most calls report
 * success as a bool. A folder type picks the prefix to put before a name, and the bundle helpers
 * look up packaged resources instead.
 */
#include "client/ui/File.h"

#include "client/ui/PackageImage.h"
#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/FileManager.h"

namespace qb::File {

namespace {

std::filesystem::path absolute(const std::string& relative) {
    return kit::AppHome::root() / relative;
}

}  // namespace

std::string pathWithFoldType(const std::string& name, int type) {
    static const char* const kFolders[] = {"Documents", "Library/Caches", "Library/Preferences", "tmp"};
    // Types 0 to 3 index the folder table: type 1 with "default" gives "Library/Caches/default",
    // still relative and ready for the other calls.
    if (type < 0 || type > 3) return name;
    return std::string(kFolders[type]) + "/" + name;
}

std::string path(const std::string& relative) {
    return absolute(relative).string();
}

bool exist(const std::string& relative) {
    return kit::FileManager::exists(absolute(relative));
}

bool remove(const std::string& relative) {
    // A missing path gives false without a removal being attempted.
    return exist(relative) && kit::FileManager::remove(absolute(relative)).ok();
}

bool createFolder(const std::string& relative) {
    return kit::FileManager::createDirectories(absolute(relative)).ok();
}

bool isDirectory(const std::string& relative) {
    return kit::FileManager::isDirectory(absolute(relative));
}

bool copyTo(const std::string& relative, const std::string& toRelative) {
    return kit::FileManager::copy(absolute(relative), absolute(toRelative)).ok();
}

bool moveTo(const std::string& relative, const std::string& toRelative) {
    return kit::FileManager::move(absolute(relative), absolute(toRelative)).ok();
}

std::optional<std::vector<std::string>> enumeratorFolder(const std::string& relative) {
    if (!isDirectory(relative)) return std::nullopt;
    std::vector<std::string> paths;
    for (auto& item : kit::FileManager::contents(absolute(relative), kit::FileManager::Depth::Recursive))
        paths.push_back((absolute(relative) / item).string());
    return paths;
}

void enumeratorFolderEach(const std::string& relative, const std::function<void(const std::string&)>& block) {
    if (!isDirectory(relative)) return;
    for (auto& item : kit::FileManager::contents(absolute(relative), kit::FileManager::Depth::Recursive))
        block((std::filesystem::path(relative) / item).string());
}

std::optional<FileInfo> fileInfo(const std::string& relative) {
    std::error_code error;
    auto where = absolute(relative);
    auto status = std::filesystem::status(where, error);
    // A status error, or nothing at the path, gives no info at all.
    if (error || !std::filesystem::exists(status)) return std::nullopt;
    FileInfo info;
    info.isDirectory = std::filesystem::is_directory(status);
    // A size the file manager cannot give is reported as 0.
    info.size = kit::FileManager::fileSize(where).value_or(0);
    info.modified = std::filesystem::last_write_time(where, error);
    return info;
}

std::int32_t fileSize(const std::string& relative) {
    return std::int32_t(kit::FileManager::fileSize(absolute(relative)).value_or(0));
}

std::string bundleFile(const std::string& name) {
    return kit::Bundle::main().pathForResource(name);
}

kit::Image bundleImage(const std::string& name) {
    return packageImage(name);
}

}  // namespace qb::File
