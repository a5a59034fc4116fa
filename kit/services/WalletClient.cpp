#include "kit/services/WalletClient.h"

#include <nlohmann/json.hpp>

#include "kit/services/UrlQuery.h"

namespace kit {

WalletClient& WalletClient::shared() {
    static WalletClient client;
    return client;
}

void WalletClient::reset() {
    replies_.cancelAll();
    statuses_.clear();
    payments_.clear();
}

nlohmann::json WalletClient::resultFor(const std::string& status) {
    static const std::map<std::string, std::string> kMemos{
        {"9000", "支付成功"}, {"6001", "用户中途取消"}, {"4000", "订单支付失败"}, {"6002", "网络连接出错"}};
    auto memo = kMemos.find(status);
    return {{"resultStatus", status}, {"memo", memo == kMemos.end() ? "" : memo->second}, {"result", ""}};
}

void WalletClient::payOrder(const std::string& orderString, const std::string& scheme,
                            Completion completion) {
    payments_.push_back({orderString, scheme});
    auto result = resultFor(statuses_.take().value_or("9000"));
    replies_.schedule(kAnswerDelay, [completion = std::move(completion), result] {
        if (completion) completion(result);
    });
}

void WalletClient::processOrderWithPaymentResult(const std::string& url, Completion completion) {
    answerFromURL(url, std::move(completion));
}

void WalletClient::processAuthResult(const std::string& url, Completion completion) {
    answerFromURL(url, std::move(completion));
}

void WalletClient::answerFromURL(const std::string& url, Completion completion) {
    auto query = UrlQuery::parse(url);
    nlohmann::json result = {{"resultStatus", query.value("resultStatus")},
                             {"memo", query.value("memo")},
                             {"result", query.value("result")}};
    replies_.schedule(0, [completion = std::move(completion), result] {
        if (completion) completion(result);
    });
}

}  // namespace kit
