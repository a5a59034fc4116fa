#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/base/Result.h"

namespace kit {

// Small values by key that survive a restart: one JSON file in Library/Preferences of the app home,
// named after the package identifier. Every change is written at once (atomically). Thread-safe.
// When the app home moves (tests), the next access reads the defaults of the new home.
class UserDefaults {
public:
    static UserDefaults& standard();

    // The stored value, or null when there is none.
    nlohmann::json objectForKey(const std::string& key) const;
    // Stores `value`; a null value removes the key.
    void setObject(const std::string& key, nlohmann::json value);
    void removeObject(const std::string& key);

    // true, a non-zero number, or a text such as "YES", "true" or "1".
    bool boolForKey(const std::string& key) const;
    // The text, or empty when absent or not a text.
    std::string stringForKey(const std::string& key) const;
    // A number (truncated), a boolean (0/1) or a text starting with digits; otherwise 0.
    long long integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;

    // Writes the values to disk; fails, saying why (and logging it), when they cannot be written.
    Result<void> synchronize();

    // Forgets the values in memory and reads them again from the file of the current app home (what
    // a restart sees).
    void reload();
    std::filesystem::path filePath() const;

private:
    UserDefaults() = default;
    void loadIfNeeded() const;
    Result<void> writeLocked() const;

    mutable std::recursive_mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::filesystem::path home_;
    mutable std::filesystem::path path_;
    mutable nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace kit
