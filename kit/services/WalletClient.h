#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/net/HttpRequest.h"
#include "kit/net/HttpResult.h"
#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"

namespace kit {

// The wallet app's client. Paying hands a signed order string to the wallet; its result dictionary
// comes back later on the main run loop ("resultStatus": "9000" paid, "6001" cancelled, "4000"
// failed, "6002" network error). The wallet checks the return scheme and the merchant's signature
// (a bad one fails with "4000"); before it reports "9000" it posts its signed notice of the payment
// to the order's "notify_url", and posts it again later until the merchant's server answers
// "success" (a few times, further and further apart). A trade number once paid is never paid again
// ("4000"). A result the wallet sends back by URL ("safepay") goes to the payment still waiting,
// else to the stand-by completion given with the URL; each payment hears once.
class WalletClient {
public:
    using Completion = std::function<void(const nlohmann::json& result)>;
    // How a hand-off to the wallet names it.
    static constexpr const char* kAppName = "the wallet app";
    static constexpr double kAnswerDelay = 0.5;
    static constexpr const char* kPaid = "9000";
    static constexpr const char* kFailed = "4000";
    static constexpr const char* kNoticeTaken = "success";
    // Seconds between the tries of a notice that was not taken.
    static constexpr double kNoticeRetryDelays[] = {2, 5, 10, 30, 60, 120, 300, 600};

    // What the wallet platform knows of the merchant, and its own key for the notices it signs.
    struct Platform {
        std::string appScheme;           // the return scheme the merchant registered
        std::string merchantPublicKey;   // PEM
        std::string platformPrivateKey;  // PEM
    };

    struct Payment {
        std::string orderString;
        std::string scheme;
    };
    // A notice as posted to a merchant's server, and how its latest try went (status 0: no answer).
    struct Notice {
        std::string url;
        HttpRequest::Fields fields;
        int status = 0;
        std::string answer;
        int tries = 0;
    };

    static WalletClient& shared();
    void reset();
    void configure(Platform platform) { platform_ = std::move(platform); }

    void payOrder(const std::string& orderString, const std::string& scheme, Completion completion);
    void processOrderWithPaymentResult(const std::string& url, Completion standby);
    void processAuthResult(const std::string& url, Completion completion);

    // The next valid payments end with this status ("9000" when none is lined up).
    void scriptResultStatus(std::string status) { statuses_.push(std::move(status)); }
    // The next valid payment ends with this status, whatever was lined up before (a status lined up
    // for a payment that never came, its order refused, is dropped); the ones after it are paid.
    void setNextResultStatus(std::string status) {
        statuses_.clear();
        statuses_.push(std::move(status));
    }
    const std::vector<Payment>& payments() const { return payments_; }
    const std::vector<Notice>& notices() const { return notices_; }

    static nlohmann::json resultFor(const std::string& status);

private:
    struct Waiting {
        std::uint64_t id = 0;
        Completion completion;
    };

    WalletClient() = default;
    std::string statusFor(const std::string& orderString, const std::string& scheme);
    void finish(std::uint64_t id, const std::string& orderString, const std::string& status);
    void postNotice(const std::string& orderString, std::function<void()> then);
    // One try of the notice; a notice not taken is tried again after the next delay.
    void deliver(std::size_t index, std::function<void()> then);
    void noticeAnswered(std::size_t index, const HttpResult& result);
    void answer(std::uint64_t id, const nlohmann::json& result);
    static nlohmann::json resultFromURL(const std::string& url);

    Platform platform_;
    ScriptedOutcomes<std::string> statuses_;
    std::vector<Payment> payments_;
    std::vector<Notice> notices_;
    std::set<std::string> paidTrades_;
    std::deque<Waiting> waiting_;
    std::uint64_t nextId_ = 1;
    PendingReplies replies_;
    // Counts resets: a notice answered after one belongs to a payment that is gone.
    int generation_ = 0;
};

}  // namespace kit
