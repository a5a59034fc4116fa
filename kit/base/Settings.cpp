/*
 * Keeps one shared set of JSON settings. current() reads the default file on first use, load()
 * replaces the values with another file's, and get(), set() and path() work on the in-memory
 * object under the mutex. A missing or non-object file leaves an empty object and an empty path,
 * and set() changes memory only.
 */
#include "kit/base/Settings.h"

#include <optional>

#include "kit/base/AppHome.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace kit {

namespace {

std::optional<nlohmann::json> readValues(const std::filesystem::path& path) {
    auto bytes = FileManager::readFile(path);
    if (!bytes.ok()) {
        log("Settings: no settings file at " + path.string());
        return std::nullopt;
    }
    // With exceptions off, malformed JSON becomes a discarded value, which fails the object check
    // below just as a valid array or number would.
    auto values = nlohmann::json::parse(bytes.value(), nullptr, false);
    if (!values.is_object()) {
        log("Settings: " + path.string() + " is not a JSON object");
        return std::nullopt;
    }
    return values;
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings& Settings::current() {
    Settings& settings = instance();
    std::unique_lock lock(settings.mutex_);
    if (!settings.loaded_) {
        // read() locks the same non-recursive mutex itself, so the lock must be released first.
        lock.unlock();
        settings.read(defaultPath());
    }
    return settings;
}

bool Settings::load(const std::filesystem::path& path) {
    return instance().read(path);
}

std::filesystem::path Settings::defaultPath() {
    return AppHome::preferences("settings.json");
}

bool Settings::read(const std::filesystem::path& path) {
    auto values = readValues(path);
    std::lock_guard lock(mutex_);
    // Set even when reading fails, so current() never falls back to the default file after a
    // failed load().
    loaded_ = true;
    path_ = values ? path : std::filesystem::path();
    values_ = values.value_or(nlohmann::json::object());
    return values.has_value();
}

nlohmann::json Settings::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

void Settings::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
}

std::filesystem::path Settings::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

}  // namespace kit
