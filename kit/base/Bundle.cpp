/*
 * Keeps the package's ordered resource folders and the first folder's Info.json behind one mutex.
 * It resolves resource names against the folders in order, checking each folder directly before an
 * index of its sub-folders' files, which is built on first use and dropped whenever the root list
 * is replaced.
 */
#include "kit/base/Bundle.h"

#include <algorithm>

#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace kit {

namespace {

// Any failure gives an empty object: an unreadable file silently, and text that is not a JSON
// object with a log line. Parsing without exceptions yields a discarded value, which is not an
// object.
nlohmann::json readInfo(const std::filesystem::path& root) {
    auto bytes = FileManager::readFile(root / "Info.json");
    if (!bytes.ok()) return nlohmann::json::object();
    auto info = nlohmann::json::parse(bytes.value(), nullptr, false);
    if (!info.is_object()) {
        log("Bundle: " + (root / "Info.json").string() + " is not a JSON object");
        return nlohmann::json::object();
    }
    return info;
}

}  // namespace

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

// No package until the program names its folders: the kit knows no app (the app names them at
// start-up).
Bundle::Bundle() : info_(nlohmann::json::object()) {}

std::filesystem::path Bundle::rootPath() const {
    std::lock_guard lock(mutex_);
    return roots_.empty() ? std::filesystem::path() : roots_.front();
}

std::vector<std::filesystem::path> Bundle::rootPaths() const {
    std::lock_guard lock(mutex_);
    return roots_;
}

void Bundle::setRootPath(const std::filesystem::path& root) {
    // The file is read before the lock is taken, so lookups on other threads do not wait on the
    // disk.
    auto info = readInfo(root);
    std::lock_guard lock(mutex_);
    roots_ = {root};
    info_ = std::move(info);
    filesBelow_.clear();
}

void Bundle::addRootPath(const std::filesystem::path& root) {
    if (rootPaths().empty()) return setRootPath(root);  // the first root holds the info
    std::lock_guard lock(mutex_);
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
    if (name.empty()) return {};
    const std::filesystem::path fileName = type.empty() ? name : name + "." + type;
    for (const auto& root : rootPaths()) {
        auto direct = root / fileName;
        // One look at the file for each root: a start asks for dozens of pictures across the roots.
        std::error_code unreadable;
        // The error_code form turns a missing or unreadable path into a failed status instead of
        // an exception, and a folder carrying the resource's name is passed over.
        auto status = std::filesystem::status(direct, unreadable);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return direct.string();
        if (auto found = findBelow(root, fileName.string()); !found.empty()) return found;
    }
    return {};
}

std::string Bundle::findBelow(const std::filesystem::path& root, const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    // try_emplace inserts an empty index only for a root not seen before, and the walk then fills
    // it while the lock is held.
    auto [files, unread] = filesBelow_.try_emplace(root);
    if (unread) {
        for (const auto& relative : FileManager::contents(root, FileManager::Depth::Recursive)) {
            // Files straight in the root are left out because the direct check covers them, and
            // emplace keeps the first file listed under a name.
            if (relative.has_parent_path() && !FileManager::isDirectory(root / relative))
                files->second.emplace(relative.filename().string(), root / relative);
        }
    }
    auto found = files->second.find(fileName);
    return found == files->second.end() ? std::string() : found->second.string();
}

nlohmann::json Bundle::infoValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = info_.find(key);
    return it == info_.end() ? nlohmann::json() : *it;
}

std::string Bundle::infoString(const std::string& key) const {
    auto value = infoValue(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string Bundle::bundleIdentifier() const {
    auto identifier = infoString("CFBundleIdentifier");
    return identifier.empty() ? "app" : identifier;
}

}  // namespace kit
