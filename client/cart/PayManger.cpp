#include "client/cart/PayManger.h"

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/cart/Product.h"
#include "client/data/AppSettings.h"
#include "client/data/NetString.h"
#include "kit/base/AppHome.h"
#include "kit/base/Base64.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "kit/base/RsaSignature.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Alert.h"

namespace qb {

namespace {

constexpr std::string_view kPemHeader = "-----BEGIN PRIVATE KEY-----";
constexpr std::string_view kPemFooter = "-----END PRIVATE KEY-----";
constexpr std::size_t kPemLineLength = 79;
// What the wallet's format escapes in the signature.
constexpr std::string_view kEscapedInSignature = "!*'();:@&=+$,/?%#[]";

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string pemOf(const std::string& privateKey) {
    std::string pem(kPemHeader);
    pem += '\n';
    std::size_t onLine = 0;
    for (char c : privateKey) {
        if (c == '\r' || c == '\n') continue;
        pem += c;
        if (++onLine == kPemLineLength) {
            pem += '\n';
            onLine = 0;
        }
    }
    if (onLine != 0) pem += '\n';
    pem += kPemFooter;
    pem += '\n';
    return pem;
}

// The key goes to disk only for the moment of signing, the owner's alone, and is removed after.
kit::RsaSignature signWithKeyFile(const std::string& text, const std::string& privateKey) {
    auto file = PayManger::keyFilePath();
    kit::RsaSignature signature;
    signature.failure = kit::RsaSignature::Failure::UnreadableKey;
    if (auto written = PayManger::writeKeyFile(privateKey); !written.ok())
        kit::log("payment key file not written: " + written.error().message);
    else if (auto pem = kit::FileManager::readFile(file); pem.ok())
        signature = kit::RsaSignature::sha1(pem.value(), text);
    // Nothing more can be done about a file that will not go; the next payment replaces it.
    (void)kit::FileManager::remove(file);
    if (signature.failure == kit::RsaSignature::Failure::UnreadableKey)
        kit::log("rsa_private read error : private key is NULL");
    return signature;
}

void showMissingConfiguration() {
    kit::View::make<kit::Alert>(PayManger::kMissingConfigTitle, PayManger::kMissingConfigMessage, "确定")
        ->show();
}

// The wallet may hand a result back both ways (its answer and a returning URL): the caller hears once.
kit::WalletClient::Completion onceCalling(PayResultBlock block) {
    return [block = std::move(block), called = std::make_shared<bool>(false)](const nlohmann::json& result) {
        if (*called) return;
        *called = true;
        if (block) block(result);
    };
}

}  // namespace

PayManger::Merchant PayManger::Merchant::fromSettings() {
    AppSettings settings;
    Merchant merchant;
    merchant.partner = settings.paymentValue("partner");
    merchant.seller = settings.paymentValue("seller_id");
    merchant.appId = settings.paymentValue("app_id");
    merchant.notifyURL = settings.paymentValue("notify_url");
    merchant.showURL = settings.paymentValue("show_url");
    auto keyFile = settings.paymentKeyFile();
    if (!keyFile.empty()) merchant.privateKey = trimmed(kit::FileManager::readFile(keyFile).valueOr(""));
    return merchant;
}

std::filesystem::path PayManger::keyFilePath() {
    return kit::AppHome::documents(kKeyFileName);
}

kit::Result<void> PayManger::writeKeyFile(const std::string& privateKey) {
    return kit::FileManager::writeAtomically(keyFilePath(), pemOf(privateKey));
}

std::optional<std::string> PayManger::orderString(const Product& product, const Merchant& merchant) {
    const std::vector<std::pair<const char*, std::optional<std::string>>> fields = {
        {"partner", merchant.partner},
        {"seller_id", merchant.seller},
        {"out_trade_no", product.order_no},
        {"subject", product.order_title},
        {"body", product.order_desc},
        {"total_fee", product.total_amount},
        {"notify_url", merchant.notifyURL},
        {"service", "mobile.securitypay.pay"},
        {"payment_type", "1"},
        {"_input_charset", "utf-8"},
        {"it_b_pay", "30m"},
        {"show_url", merchant.showURL},
        {"app_id", merchant.appId},
    };
    std::string text;
    for (const auto& [key, value] : fields) {
        if (!value) continue;
        if (value->find('"') != std::string::npos) {
            kit::log(std::string("payment refused: a double quote in \"") + key + "\"");
            return std::nullopt;
        }
        if (!text.empty()) text += '&';
        text += std::string(key) + "=\"" + *value + '"';
    }
    return text;
}

std::optional<std::string> PayManger::signedOrderString(const std::string& orderString,
                                                        const std::string& privateKey) {
    auto signature = signWithKeyFile(orderString, privateKey);
    if (!signature.isSigned()) return std::nullopt;
    auto escaped = percentEncoded(kit::base64Encoded(signature.bytes), [](unsigned char c) {
        return kEscapedInSignature.find(char(c)) == std::string_view::npos;
    });
    return orderString + R"(&sign=")" + escaped + R"("&sign_type="RSA")";
}

void PayManger::payWithProduct(const std::shared_ptr<Product>& product, PayResultBlock block) {
    auto merchant = Merchant::fromSettings();
    if (merchant.partner.empty() || merchant.seller.empty() || merchant.privateKey.empty()) {
        showMissingConfiguration();
        return;
    }
    if (!product) return;
    auto text = orderString(*product, merchant);
    if (!text) return;
    auto signedText = signedOrderString(*text, merchant.privateKey);
    if (!signedText) return;
    kit::WalletClient::shared().payOrder(*signedText, kAppScheme, onceCalling(std::move(block)));
}

}  // namespace qb
