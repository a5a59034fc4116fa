#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/OrderService.h"
#include "server/RouteTable.h"

namespace demo {

// Payment through the wallet: "order/repay" gives an order awaiting payment (state 9) as the wallet
// payment needs it; the wallet platform's notice ("/pay/alipay_notify", a form POST outside
// "rest_2") marks it paid (state 1) when the platform's signature holds and the amount matches.
// An order becomes paid only by that notice, never by what the app reports.
class PayService {
public:
    static constexpr const char* kNoticePath = "/pay/alipay_notify";
    static constexpr const char* kNoticeTaken = "success";
    static constexpr const char* kNoticeRefused = "fail";

    explicit PayService(OrderService& orders) : orders_(orders) {}

    // The wallet platform's RSA public key (PEM); without one no notice is taken.
    void setWalletPublicKey(std::string pem);
    void addRoutes(RouteTable& routes);
    // The notice's answer: kNoticeTaken or kNoticeRefused.
    std::string notice(const std::map<std::string, std::string>& fields);

private:
    nlohmann::json repay(const Call& call);
    bool isSignedByWallet(const std::map<std::string, std::string>& fields) const;

    OrderService& orders_;
    mutable std::mutex mutex_;  // the key is set on the host's thread, read on the server's
    std::string walletPublicKey_;
};

}  // namespace demo
