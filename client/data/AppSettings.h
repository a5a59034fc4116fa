#pragma once

#include <filesystem>
#include <string>

#include "kit/base/Settings.h"

namespace qb {

// The app's configuration, read from the settings file (never compiled in): "server_base",
// "site_host", "sign_salt", "vendor_keys" (map, push, chat, share, wechat, qq...),
// "payment" (the wallet merchant's "partner", "seller_id", "app_id", "notify_url", "show_url"),
// "payment_key_file", and the operator's names on the about page
// ("company_name", "wechat_account"). Values of the wrong kind read as empty.
class AppSettings {
public:
    // Over the settings in use unless others are given.
    explicit AppSettings(const kit::Settings& values = kit::Settings::current()) : values_(values) {}

    std::string serverBase() const { return text("server_base"); }
    std::string siteHost() const { return text("site_host"); }
    // Logs a salt that is given but not 20 lower-case letters and digits (the gateway's salts are).
    std::string signSalt() const;
    std::string companyName() const { return text("company_name"); }
    std::string weChatAccount() const { return text("wechat_account"); }
    // A key of "vendor_keys" ("map", "push", "wechat"...), or empty.
    std::string vendorKey(const std::string& service) const;
    // A value of "payment" ("partner", "seller_id"...), or empty.
    std::string paymentValue(const std::string& key) const;
    // "payment_key_file"; a relative path is taken from the settings file's folder.
    std::filesystem::path paymentKeyFile() const;

    [[nodiscard]] static bool isSaltShaped(const std::string& salt);

private:
    std::string text(const std::string& key) const;
    std::string memberText(const std::string& object, const std::string& key) const;

    const kit::Settings& values_;
};

}  // namespace qb
