/*
 * Simulates the wallet side of a payment. payOrder records the payment, queues its completion by
 * id and decides its status at once, checking the scheme, the signature and repeated trades before
 * taking a scripted status. It then hands a readable line to the installed-apps record. After
 * kAnswerDelay, finish answers a failure directly; for a paid order it first posts a signed notice
 * and answers "9000" once that post gets its first reply. Notices not taken are retried on a
 * schedule. reset cancels pending replies and bumps generation_, so HTTP replies that arrive late
 * are ignored.
 */
#include "kit/services/WalletClient.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "kit/base/Base64.h"
#include "kit/base/Log.h"
#include "kit/base/RsaSignature.h"
#include "kit/net/HttpClient.h"
#include "kit/services/InstalledApps.h"
#include "kit/services/UrlQuery.h"
#include "kit/services/WalletOrder.h"

namespace kit {

namespace {

// The platform signs a notice over its non-empty fields sorted by name, "k=v" joined by "&".
std::string noticeSignedText(const HttpRequest::Fields& fields) {
    // The pairs are sorted by name, with value breaking ties, and empty values are left out: {b=2,
    // a=1, c=} gives "a=1&b=2".
    auto sorted = fields;
    std::ranges::sort(sorted);
    std::string text;
    for (const auto& [name, value] : sorted) {
        if (value.empty()) continue;
        if (!text.empty()) text += '&';
        text += name;
        text += '=';
        text += value;
    }
    return text;
}

// What the wallet app shows of a payment handed to it, and how it ends:
// `pays 26.00 for "Quimbrel订单" (trade 2026...): 支付成功`.
std::string paymentText(const std::string& orderString, const nlohmann::json& result) {
    auto order = WalletOrder::parse(orderString);
    std::string payment = order ? "pays " + order->value("total_fee") + " for \"" + order->value("subject") +
                                      "\" (trade " + order->value("out_trade_no") + ")"
                                : "an order it cannot read";
    // A result without a "memo" ends the line with an empty text after ": ".
    return payment + ": " + result.value("memo", std::string());
}

}  // namespace

WalletClient& WalletClient::shared() {
    static WalletClient client;
    return client;
}

void WalletClient::reset() {
    replies_.cancelAll();
    statuses_.clear();
    payments_.clear();
    notices_.clear();
    paidTrades_.clear();
    waiting_.clear();
    platform_ = {};
    ++generation_;
}

nlohmann::json WalletClient::resultFor(const std::string& status) {
    static const std::map<std::string, std::string> kMemos{
        {"9000", "支付成功"}, {"6001", "用户中途取消"}, {"4000", "订单支付失败"}, {"6002", "网络连接出错"}};
    auto memo = kMemos.find(status);
    // A status missing from the table gets an empty memo; the other two keys are always present.
    return {{"resultStatus", status}, {"memo", memo == kMemos.end() ? "" : memo->second}, {"result", ""}};
}

std::string WalletClient::statusFor(const std::string& orderString, const std::string& scheme) {
    // With no registered scheme, every payment is refused, even one that also gives an empty
    // scheme.
    if (platform_.appScheme.empty() || scheme != platform_.appScheme) {
        log("wallet: the return scheme \"" + scheme + "\" is not the merchant's");
        return kFailed;
    }
    auto order = WalletOrder::parse(orderString);
    if (!order || !order->isSignedBy(platform_.merchantPublicKey)) {
        log("wallet: the order string's signature does not match it");
        return kFailed;
    }
    // This check comes before the scripted status is taken, so a refused repeat leaves the
    // lined-up statuses untouched.
    if (paidTrades_.contains(order->value("out_trade_no"))) {
        log("wallet: the trade " + order->value("out_trade_no") + " is paid already");
        return kFailed;
    }
    // Only orders that pass the checks consume a scripted status, and with none lined up the
    // payment is paid. Only paid trade numbers are remembered, so a cancelled or failed trade may
    // be paid later.
    auto status = statuses_.take().value_or(kPaid);
    if (status == kPaid) paidTrades_.insert(order->value("out_trade_no"));
    return status;
}

void WalletClient::payOrder(const std::string& orderString, const std::string& scheme,
                            Completion completion) {
    payments_.push_back({orderString, scheme});
    // Ids start at 1 and only grow, so an answer can never reach a later payment's completion by
    // mistake.
    auto id = nextId_++;
    waiting_.push_back({id, std::move(completion)});
    // The status is fixed before the hand-off, so the shown line already ends with the memo of the
    // outcome the completion will get.
    auto status = statusFor(orderString, scheme);
    InstalledApps::shared().handOff({kAppName, paymentText(orderString, resultFor(status))});
    replies_.schedule(kAnswerDelay, [this, id, orderString, status] { finish(id, orderString, status); });
}

void WalletClient::finish(std::uint64_t id, const std::string& orderString, const std::string& status) {
    // A payment that is not paid gets no notice.
    if (status != kPaid) return answer(id, resultFor(status));
    postNotice(orderString, [this, id] { answer(id, resultFor(kPaid)); });
}

void WalletClient::postNotice(const std::string& orderString, std::function<void()> then) {
    // Only paid orders reach this point, and statusFor has already parsed them; the empty fallback
    // just keeps the call total.
    auto order = WalletOrder::parse(orderString).value_or(WalletOrder{});
    auto url = order.value("notify_url");
    // The trade number comes from the number of payments recorded when the notice is posted, e.g.
    // "W3" after three payOrder calls. notify_id numbers the notices from 1.
    std::string tradeNumber = std::to_string(payments_.size());
    HttpRequest::Fields fields = {
        {"notify_type", "trade_status_sync"},          {"notify_id", std::to_string(notices_.size() + 1)},
        {"out_trade_no", order.value("out_trade_no")}, {"trade_no", "W" + tradeNumber},
        {"subject", order.value("subject")},           {"total_fee", order.value("total_fee")},
        {"seller_id", order.value("seller_id")},       {"trade_status", "TRADE_SUCCESS"},
    };
    auto signature = RsaSignature::sha1(platform_.platformPrivateKey, noticeSignedText(fields));
    // A failed signature is only logged, and the notice is still sent with whatever bytes came
    // back.
    if (!signature.isSigned()) log("wallet: the platform key cannot sign the notice");
    // "sign" and "sign_type" are added after signing, so they are outside the signed text.
    fields.emplace_back("sign", base64Encoded(signature.bytes));
    fields.emplace_back("sign_type", "RSA");
    notices_.push_back({url, fields, 0, {}, 0});
    // The notice is addressed by index because notices_ may grow and reallocate before the reply
    // arrives.
    deliver(notices_.size() - 1, std::move(then));
}

void WalletClient::deliver(std::size_t index, std::function<void()> then) {
    const auto& notice = notices_[index];
    HttpClient::shared().send(
        HttpRequest::postForm(notice.url, notice.fields),
        [this, index, generation = generation_, then = std::move(then)](const HttpResult& result) {
            // A reply from before a reset is ignored, since reset emptied notices_ and the index
            // would now be stale.
            if (generation != generation_) return;
            noticeAnswered(index, result);
            // `then` runs after the first reply whatever it said, so a paid payment is answered
            // even when the merchant refused the notice. Retries pass no `then`.
            if (then) then();
        });
}

// The wallet has the money either way: it tells the merchant until the merchant says it heard.
void WalletClient::noticeAnswered(std::size_t index, const HttpResult& result) {
    auto& notice = notices_[index];
    notice.status = result.status;
    notice.answer = result.body;
    // The count includes this answer. With eight delays, the first refusal retries after 2 s, the
    // eighth after 600 s, and the ninth refusal gives tries = 9 > 8, so a notice is posted at most
    // nine times.
    auto tries = std::size_t(++notice.tries);
    if (result.body == kNoticeTaken) return;
    // A transport failure logs its failure text; an HTTP reply logs its body.
    log("wallet: the notice was not taken: " + (result.isAnswer() ? result.body : result.failureText));
    if (tries > std::size(kNoticeRetryDelays)) return;
    replies_.schedule(kNoticeRetryDelays[tries - 1], [this, index] { deliver(index, {}); });
}

void WalletClient::answer(std::uint64_t id, const nlohmann::json& result) {
    auto it = std::ranges::find_if(waiting_, [id](const Waiting& waiting) { return waiting.id == id; });
    if (it == waiting_.end()) return;  // its result came back by URL already
    // The entry is moved out and erased before the call, so a completion that pays again or resets
    // sees a consistent queue.
    auto completion = std::move(it->completion);
    waiting_.erase(it);
    if (completion) completion(result);
}

nlohmann::json WalletClient::resultFromURL(const std::string& url) {
    // Parameters that are missing become empty strings.
    auto query = UrlQuery::parse(url);
    return {{"resultStatus", query.value("resultStatus")},
            {"memo", query.value("memo")},
            {"result", query.value("result")}};
}

void WalletClient::processOrderWithPaymentResult(const std::string& url, Completion standby) {
    replies_.schedule(0, [this, result = resultFromURL(url), standby = std::move(standby)] {
        // A result from a URL goes to the oldest waiting payment. That payment's delayed answer
        // then finds no entry and is dropped, so each payment hears once. Only when nothing waits
        // does the stand-by completion get the result.
        if (!waiting_.empty()) return answer(waiting_.front().id, result);
        if (standby) standby(result);
    });
}

void WalletClient::processAuthResult(const std::string& url, Completion completion) {
    // Auth results never touch the waiting payments; they are only passed on, on a later run loop
    // turn.
    replies_.schedule(0, [result = resultFromURL(url), completion = std::move(completion)] {
        if (completion) completion(result);
    });
}

}  // namespace kit
