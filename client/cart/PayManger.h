#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "client/cart/PayResultBlock.h"
#include "kit/base/Result.h"

namespace qb {

class Product;

// Pays an order through the wallet app: writes the wallet's order string, signs it with the
// merchant's RSA key (SHA-1, the wallet's format) and hands it to the wallet client. Holds no
// state: every payment builds its string afresh and writes the key file again.
class PayManger {
public:
    static constexpr const char* kAppScheme = "AlipayQuimbrel";
    static constexpr const char* kKeyFileName = "AlixPay-RSAPrivateKey";
    static constexpr const char* kMissingConfigTitle = "提示";
    static constexpr const char* kMissingConfigMessage = "缺少partner或者seller或者私钥。";

    // The merchant's values: the settings' "payment" object ("partner", "seller_id", "app_id",
    // "notify_url", "show_url") and the key of the file named by "payment_key_file" (Base64
    // PKCS#8 on one line).
    struct Merchant {
        std::string partner, seller, appId, notifyURL, showURL, privateKey;
        static Merchant fromSettings();
    };

    // Returns at once. A missing partner, seller or key shows an alert; a product whose values
    // would change the signed fields, or a key that cannot sign, stops silently. Otherwise the
    // block (when given) gets the wallet's result later, once.
    static void payWithProduct(const std::shared_ptr<Product>& product, PayResultBlock block);

    // The unsigned order string; none when a value holds a double quote (it would close its field
    // early and let the value write fields of its own).
    [[nodiscard]] static std::optional<std::string> orderString(const Product& product,
                                                                const Merchant& merchant);
    // The order string with its escaped "sign" and "sign_type"; none without a signature.
    [[nodiscard]] static std::optional<std::string> signedOrderString(const std::string& orderString,
                                                                      const std::string& privateKey);
    // Documents/AlixPay-RSAPrivateKey, the key in PEM form while a signature is made.
    static std::filesystem::path keyFilePath();
    // Writes the key (Base64 PKCS#8) there in PEM form, the owner's alone, replacing the file whole.
    static kit::Result<void> writeKeyFile(const std::string& privateKey);
};

}  // namespace qb
