#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

// The app's configuration, read from a JSON file, never compiled in: "server_base", "site_host",
// "sign_salt", "vendor_keys" (map, push, chat, share, wechat, qq...), "payment_key_file",
// "device_serial_fallback". The host and the tests write their own file.
class Settings {
public:
    // The settings in use; read from defaultPath() at first use unless load() came first.
    static Settings& current();
    // Reads `path` into the current settings. A missing or damaged file leaves them empty (logged).
    static bool load(const std::filesystem::path& path);
    // <AppHome>/Library/Preferences/settings.json
    static std::filesystem::path defaultPath();

    // A value by key, or null.
    nlohmann::json get(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);

    std::string serverBase() const { return text("server_base"); }
    std::string siteHost() const { return text("site_host"); }
    std::string signSalt() const { return text("sign_salt"); }
    std::string deviceSerialFallback() const { return text("device_serial_fallback"); }
    // A key of "vendor_keys" ("map", "push", "wechat"...), or empty.
    std::string vendorKey(const std::string& service) const;
    // "payment_key_file"; a relative path is taken from the settings file's folder.
    std::filesystem::path paymentKeyFile() const;

    // The file the settings came from (empty when none was read).
    std::filesystem::path path() const;

private:
    Settings() = default;
    static Settings& instance();
    bool read(const std::filesystem::path& path);
    std::string text(const std::string& key) const;

    mutable std::mutex mutex_;
    bool loaded_ = false;
    std::filesystem::path path_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace kit
