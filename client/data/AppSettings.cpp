/*
 * Reads the app's configuration out of a kit::Settings, returning empty text wherever a value is
 * missing or is not a string. Top-level keys, members of the "vendor_keys" and "payment" objects,
 * and the payment key path all go through textOf, so a value of the wrong kind never reaches a
 * caller.
 */
#include "client/data/AppSettings.h"

#include <algorithm>

#include "kit/base/Log.h"

namespace qb {

namespace {

std::string textOf(const nlohmann::json& value) {
    // Numbers, booleans, objects and null all read as empty.
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

// Only exactly 20 characters pass, each a lower-case ASCII letter or a digit; an empty salt fails.
bool AppSettings::isSaltShaped(const std::string& salt) {
    return salt.size() == 20 && std::all_of(salt.begin(), salt.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::string AppSettings::signSalt() const {
    auto value = values_.get("sign_salt");
    auto salt = textOf(value);
    // Only a value that is present is checked, so an absent salt stays silent; a present non-text
    // value reads as empty and is logged. The salt is returned either way.
    if (!value.is_null() && !isSaltShaped(salt))
        kit::log("Settings: sign_salt should be 20 lower-case letters and digits");
    return salt;
}

std::string AppSettings::vendorKey(const std::string& service) const {
    return memberText("vendor_keys", service);
}

std::string AppSettings::paymentValue(const std::string& key) const {
    return memberText("payment", key);
}

std::string AppSettings::memberText(const std::string& object, const std::string& key) const {
    auto values = values_.get(object);
    // A missing or non-object container and a missing key both give empty.
    if (!values.is_object()) return {};
    auto it = values.find(key);
    return it != values.end() ? textOf(*it) : std::string();
}

std::filesystem::path AppSettings::paymentKeyFile() const {
    std::filesystem::path file = text("payment_key_file");
    if (file.empty() || file.is_absolute()) return file;
    // For example "pay.pem" with the settings file at "conf/app.json" gives "conf/pay.pem".
    return values_.path().parent_path() / file;
}

std::string AppSettings::text(const std::string& key) const {
    return textOf(values_.get(key));
}

}  // namespace qb
