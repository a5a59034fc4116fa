/*
 * Keeps small values in one JSON object file in the preferences of the app home, named from the
 * bundle identifier. Every accessor locks a recursive mutex and calls loadIfNeeded(), which reads
 * the file again whenever AppHome::root() differs from the home last read. Each change is written
 * at once through writeLocked(); a failed write is logged and the change stays in memory. The
 * typed getters all read through objectForKey() and convert loosely.
 */
#include "kit/base/UserDefaults.h"

#include <cstdlib>
#include <limits>
#include <strings.h>

#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace kit {

namespace {

std::filesystem::path defaultsFile() {
    return AppHome::preferences(Bundle::main().bundleIdentifier() + ".json");
}

// Doubles outside the range of long long would be undefined to convert: they saturate.
long long saturatedInteger(double value) {
    // This is just under the long long limits (about ±9.22e18), so every value that passes both
    // checks converts without overflow; values between 9.2e18 and the limit also saturate.
    constexpr double kLimit = 9.2e18;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

nlohmann::json readDefaults(const std::filesystem::path& path) {
    auto bytes = FileManager::readFile(path);
    // A missing or unreadable file starts empty without a log entry, unlike a damaged one below.
    if (!bytes.ok()) return nlohmann::json::object();
    auto values = nlohmann::json::parse(bytes.value(), nullptr, false);
    if (values.is_object()) return values;
    log("UserDefaults: " + path.string() + " is damaged, starting empty");
    return nlohmann::json::object();
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

// Runs with mutex_ held. If the app home has moved, the values and path of the old home are
// dropped and the new home's file is read.
void UserDefaults::loadIfNeeded() const {
    auto home = AppHome::root();
    if (loaded_ && home == home_) return;
    home_ = std::move(home);
    path_ = defaultsFile();
    values_ = readDefaults(path_);
    loaded_ = true;
}

void UserDefaults::reload() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    loadIfNeeded();
}

std::filesystem::path UserDefaults::filePath() const {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return path_;
}

nlohmann::json UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

void UserDefaults::setObject(const std::string& key, nlohmann::json value) {
    // removeObject() takes the lock itself, so this check comes before locking; a null is never
    // stored as a value.
    if (value.is_null()) return removeObject(key);
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    values_[key] = std::move(value);
    (void)writeLocked();  // logged; the value stays for this run
}

void UserDefaults::removeObject(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    // Erasing an absent key writes nothing.
    if (values_.erase(key) > 0) (void)writeLocked();  // logged; the change stays for this run
}

bool UserDefaults::boolForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (value.is_boolean()) return value.get<bool>();
    // Any non-zero number counts, so 0.5 is true and 0.0 false.
    if (value.is_number()) return value.get<double>() != 0;
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    // strtoll reads leading digits: "1" and "12abc" are true, while "no", "0" and "" are false.
    return strcasecmp(text.c_str(), "yes") == 0 || strcasecmp(text.c_str(), "true") == 0 ||
           std::strtoll(text.c_str(), nullptr, 10) != 0;
}

std::string UserDefaults::stringForKey(const std::string& key) const {
    auto value = objectForKey(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

long long UserDefaults::integerForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (value.is_number_integer()) return value.get<long long>();
    // Floats and booleans go through doubleForKey(), which looks the key up again, then truncate
    // with saturation: 2.9 gives 2, true gives 1, and 1e30 gives the long long maximum.
    if (value.is_number() || value.is_boolean()) return saturatedInteger(doubleForKey(key));
    // Parsing stops at the first non-digit: "42px" gives 42, and "abc" gives 0.
    if (value.is_string()) return std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10);
    return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return std::strtod(value.get_ref<const std::string&>().c_str(), nullptr);
    return 0;
}

Result<void> UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return writeLocked();
}

// Expects mutex_ to be held. The replace handler turns invalid UTF-8 in strings into U+FFFD
// instead of throwing, and the file is indented by 4.
Result<void> UserDefaults::writeLocked() const {
    auto written = FileManager::writeAtomically(
        path_, values_.dump(4, ' ', false, nlohmann::json::error_handler_t::replace));
    if (written.ok()) return written;
    auto failure = written.error().prefixed("UserDefaults: cannot write " + path_.string() + ": ");
    log(failure.message);
    return failure;
}

}  // namespace kit
