#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

// Configuration values by key, read from a JSON file (an object) rather than compiled in. The app
// gives the keys their meaning; the host and the tests write their own file. Thread-safe.
class Settings {
public:
    // The settings in use; read from defaultPath() at first use unless load() came first.
    static Settings& current();
    // Reads `path` into the current settings. A missing or damaged file leaves them empty (logged).
    [[nodiscard]] static bool load(const std::filesystem::path& path);
    // <AppHome>/Library/Preferences/settings.json
    static std::filesystem::path defaultPath();

    // A value by key, or null.
    nlohmann::json get(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);

    // The file the settings came from (empty when none was read).
    std::filesystem::path path() const;

private:
    Settings() = default;
    static Settings& instance();
    bool read(const std::filesystem::path& path);

    mutable std::mutex mutex_;
    bool loaded_ = false;
    std::filesystem::path path_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace kit
