#include "kit/base/Bundle.h"

#include <cstdlib>

#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace kit {

namespace {

std::filesystem::path defaultRoot() {
#ifdef QB_CLIENT_RESOURCES
    return QB_CLIENT_RESOURCES;
#else
    // Test runs start in the build folder and are told where the sources are.
    if (const char* source = std::getenv("QB_SOURCE_DIR"); source && *source)
        return std::filesystem::path(source) / "client/resources";
    return "client/resources";
#endif
}

nlohmann::json readInfo(const std::filesystem::path& root) {
    auto bytes = FileManager::readFile(root / "Info.json");
    if (!bytes) return nlohmann::json::object();
    auto info = nlohmann::json::parse(*bytes, nullptr, false);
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

Bundle::Bundle() : root_(defaultRoot()), info_(readInfo(root_)) {}

std::filesystem::path Bundle::rootPath() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void Bundle::setRootPath(const std::filesystem::path& root) {
    auto info = readInfo(root);
    std::lock_guard lock(mutex_);
    root_ = root;
    info_ = std::move(info);
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
    if (name.empty()) return {};
    const std::filesystem::path fileName = type.empty() ? name : name + "." + type;
    const auto root = rootPath();
    auto direct = root / fileName;
    if (FileManager::exists(direct) && !FileManager::isDirectory(direct)) return direct.string();
    for (const auto& relative : FileManager::contents(root, FileManager::Listing::Recursive)) {
        if (relative.filename() == fileName && !FileManager::isDirectory(root / relative))
            return (root / relative).string();
    }
    return {};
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

}  // namespace kit
