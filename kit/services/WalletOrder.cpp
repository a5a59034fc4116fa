/*
 * Reads an order string one field at a time: key="value", followed by "&" or the end. It records
 * the text before "sign" as what the signature covers and decodes the signature from escaped
 * Base64. Any field other than "sign_type" after the signature makes the string invalid.
 * isSignedBy checks that signed text with a public key.
 */
#include "kit/services/WalletOrder.h"

#include "kit/base/Base64.h"
#include "kit/base/RsaSignature.h"
#include "kit/services/UrlQuery.h"

namespace kit {

namespace {

constexpr const char* kSignKey = "sign";
constexpr const char* kSignTypeKey = "sign_type";

}  // namespace

std::optional<WalletOrder> WalletOrder::parse(const std::string& orderString) {
    WalletOrder order;
    std::size_t at = 0;
    while (at < orderString.size()) {
        // A value ends at the first quote after `="`, so a value can never contain a quote. A
        // repeated key keeps its last value.
        auto equals = orderString.find("=\"", at);
        if (equals == std::string::npos) return std::nullopt;
        auto close = orderString.find('"', equals + 2);
        if (close == std::string::npos) return std::nullopt;
        auto key = orderString.substr(at, equals - at);
        auto value = orderString.substr(equals + 2, close - equals - 2);
        if (key == kSignKey) {
            // The signed text stops before the "&" that precedes "sign": a="1"&sign="x" covers
            // a="1". A leading "sign" covers an empty text.
            order.signedText = orderString.substr(0, at == 0 ? 0 : at - 1);
            // A signature that cannot be decoded becomes empty, and isSignedBy then refuses it.
            order.signature = base64Decoded(UrlQuery::percentDecoded(value)).value_or("");
        } else if (key == kSignTypeKey) {
            order.signType = value;
        } else if (!order.signedText.empty()) {
            return std::nullopt;  // nothing but its type may follow the signature
        } else {
            order.fields[key] = value;
        }
        at = close + 1;
        // After each value the next character must be "&", which at++ skips. A trailing "&" just
        // ends the loop.
        if (at < orderString.size() && orderString[at++] != '&') return std::nullopt;
    }
    return order;
}

bool WalletOrder::isSignedBy(const std::string& publicKeyPem) const {
    return signType == "RSA" && !signature.empty() &&
           RsaSignature::verifySha1(publicKeyPem, signedText, signature);
}

std::string WalletOrder::value(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

}  // namespace kit
