/*
 * Lets a customer reopen payment for one of their own orders awaiting payment, and takes the
 * wallet's payment notices. repay reaches the order through OrderService::useOrder and returns
 * what is to be paid. notice checks the notice's RSA signature against the wallet key from
 * setWalletPublicKey, then moves a matching unpaid order into state New with its paid amount,
 * trade number and time. mutex_ guards the key, so it can be replaced while notices are being
 * checked.
 */
#include "server/PayService.h"

#include <chrono>

#include "kit/base/Base64.h"
#include "kit/base/Log.h"
#include "kit/base/RsaSignature.h"
#include "server/Envelope.h"
#include "server/Money.h"

namespace demo {

namespace {

constexpr const char* kNoOrderToPay = "订单不存在";
constexpr const char* kNotPayable = "该订单不是待支付订单";

// What the platform signs: the non-empty fields but the signature's own, sorted by name, "k=v"
// joined by "&".
std::string signedText(const std::map<std::string, std::string>& fields) {
    std::string text;
    // std::map iterates sorted by name, so {c=2, a=1, b="", sign=x} gives "a=1&c=2".
    for (const auto& [name, value] : fields) {
        if (value.empty() || name == "sign" || name == "sign_type") continue;
        if (!text.empty()) text += '&';
        text += name;
        text += '=';
        text += value;
    }
    return text;
}

// An absent field reads as an empty string, so signedText skips it and it matches no expected
// value.
std::string valueOf(const std::map<std::string, std::string>& fields, const std::string& name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// Comma-joined goods names; an order without "goods_list" gives an empty string.
std::string goodsNames(const nlohmann::json& record) {
    std::string names;
    for (const auto& line : record.value("goods_list", nlohmann::json::array())) {
        if (!names.empty()) names += ",";
        names += line.value("goods_name", "");
    }
    return names;
}

}  // namespace

void PayService::setWalletPublicKey(std::string pem) {
    std::lock_guard lock(mutex_);
    walletPublicKey_ = std::move(pem);
}

void PayService::addRoutes(RouteTable& routes) {
    routes.add("order/repay", Access::LoggedIn, [this](const Call& call) { return repay(call); });
}

nlohmann::json PayService::repay(const Call& call) {
    auto orderNo = call.requiredField("order_no");
    nlohmann::json product;
    // The refusal narrows as each check passes, so the thrown message names the first check that
    // failed; another customer's order reads as missing.
    const char* refusal = kNoOrderToPay;
    (void)orders_.useOrder(orderNo, [&](const std::string& userId, int& status, nlohmann::json& record) {
        if (userId != call.userId) return;
        refusal = kNotPayable;
        if (status != OrderService::AwaitingPayment) return;
        refusal = nullptr;
        product = {{"order_no", orderNo},
                   {"order_title", record.value("shop_name", "") + "订单"},
                   {"total_amount", record.value("total_amount", "")},
                   {"order_desc", goodsNames(record)},
                   {"is_available", "1"}};
    });
    if (refusal) throw CallError(EnvelopeCode::BadField, refusal);
    return Envelope::ok(std::move(product));
}

bool PayService::isSignedByWallet(const std::map<std::string, std::string>& fields) const {
    auto signature = kit::base64Decoded(valueOf(fields, "sign"));
    std::lock_guard lock(mutex_);
    // An unset key, an undecodable signature or a sign_type other than "RSA" refuses before any
    // verifying.
    return !walletPublicKey_.empty() && signature && valueOf(fields, "sign_type") == "RSA" &&
           kit::RsaSignature::verifySha1(walletPublicKey_, signedText(fields), *signature);
}

std::string PayService::notice(const std::map<std::string, std::string>& fields) {
    if (!isSignedByWallet(fields)) {
        kit::log("demo server: a payment notice without the wallet's signature");
        return kNoticeRefused;
    }
    auto status = valueOf(fields, "trade_status");
    if (status != "TRADE_SUCCESS" && status != "TRADE_FINISHED") return kNoticeRefused;
    auto paid = Money::cents(valueOf(fields, "total_fee"));
    bool taken = false;
    (void)orders_.useOrder(valueOf(fields, "out_trade_no"), [&](const std::string&, int& state,
                                                                nlohmann::json& record) {
        // A repeated notice for an order this notice already paid is answered as taken without
        // changing the order again.
        if (state == OrderService::New && record.value("trade_no", "") == valueOf(fields, "trade_no")) {
            taken = true;  // the same notice again
            return;
        }
        // The amounts are compared in cents, and a total_fee that does not parse is refused.
        if (state != OrderService::AwaitingPayment || !paid ||
            paid != Money::cents(record.value("total_amount", "")))
            return;
        state = OrderService::New;
        record["pay_status"] = "1";
        record["total_paid"] = Money::yuan(*paid);
        record["trade_no"] = valueOf(fields, "trade_no");
        auto now = std::chrono::system_clock::now().time_since_epoch();
        // pay_time is seconds since the Unix epoch, as a decimal string.
        record["pay_time"] = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
        taken = true;
    });
    return taken ? kNoticeTaken : kNoticeRefused;
}

}  // namespace demo
