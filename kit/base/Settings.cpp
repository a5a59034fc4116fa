#include "kit/base/Settings.h"

#include <algorithm>
#include <optional>

#include "kit/base/AppHome.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace kit {

namespace {

bool isSaltShaped(const std::string& salt) {
    return salt.size() == 20 && std::all_of(salt.begin(), salt.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::optional<nlohmann::json> readValues(const std::filesystem::path& path) {
    auto bytes = FileManager::readFile(path);
    if (!bytes) {
        log("Settings: no settings file at " + path.string());
        return std::nullopt;
    }
    auto values = nlohmann::json::parse(*bytes, nullptr, false);
    if (!values.is_object()) {
        log("Settings: " + path.string() + " is not a JSON object");
        return std::nullopt;
    }
    if (auto salt = values.find("sign_salt");
        salt != values.end() && !(salt->is_string() && isSaltShaped(*salt)))
        log("Settings: sign_salt should be 20 lower-case letters and digits");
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

std::string Settings::text(const std::string& key) const {
    auto value = get(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string Settings::vendorKey(const std::string& service) const {
    auto keys = get("vendor_keys");
    if (!keys.is_object()) return {};
    auto it = keys.find(service);
    return it != keys.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::filesystem::path Settings::paymentKeyFile() const {
    std::filesystem::path file = text("payment_key_file");
    if (file.empty() || file.is_absolute()) return file;
    return path().parent_path() / file;
}

std::filesystem::path Settings::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

}  // namespace kit
