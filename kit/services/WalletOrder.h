#pragma once

#include <map>
#include <optional>
#include <string>

namespace kit {

// A payment order string as the wallet reads it: key="value" fields joined by "&", ending with
// the merchant's signature of everything before it: &sign="<escaped Base64>"&sign_type="RSA".
struct WalletOrder {
    std::map<std::string, std::string> fields;  // without "sign" and "sign_type"
    std::string signedText;                     // what "sign" covers
    std::string signature;                      // raw bytes
    std::string signType;

    // None when the text is not a list of quoted fields.
    [[nodiscard]] static std::optional<WalletOrder> parse(const std::string& orderString);
    // Whether the merchant with this public key (PEM) signed the order, as "RSA" over SHA-1.
    [[nodiscard]] bool isSignedBy(const std::string& publicKeyPem) const;
    std::string value(const std::string& key) const;
};

}  // namespace kit
