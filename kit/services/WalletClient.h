#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/net/HttpRequest.h"
#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"

namespace kit {

// The wallet app's client. Paying hands a signed order string to the wallet; its result dictionary
// comes back later on the main run loop ("resultStatus": "9000" paid, "6001" cancelled, "4000"
// failed, "6002" network error). The wallet checks the return scheme and the merchant's signature
// (a bad one fails with "4000"); before it reports "9000" it posts its signed notice of the payment
// to the order's "notify_url". A result the wallet sends back by URL ("safepay") goes to the payment
// still waiting, else to the stand-by completion given with the URL; each payment hears once.
class WalletClient {
public:
    using Completion = std::function<void(const nlohmann::json& result)>;
    static constexpr double kAnswerDelay = 0.5;
    static constexpr const char* kPaid = "9000";
    static constexpr const char* kFailed = "4000";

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
    // A notice as posted to a merchant's server, and how it went (status 0: no answer).
    struct Notice {
        std::string url;
        HttpRequest::Fields fields;
        int status = 0;
        std::string answer;
    };

    static WalletClient& shared();
    void reset();
    void configure(Platform platform) { platform_ = std::move(platform); }

    void payOrder(const std::string& orderString, const std::string& scheme, Completion completion);
    void processOrderWithPaymentResult(const std::string& url, Completion standby);
    void processAuthResult(const std::string& url, Completion completion);

    // The next valid payments end with this status ("9000" when none is lined up).
    void scriptResultStatus(std::string status) { statuses_.push(std::move(status)); }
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
    void answer(std::uint64_t id, const nlohmann::json& result);
    static nlohmann::json resultFromURL(const std::string& url);

    Platform platform_;
    ScriptedOutcomes<std::string> statuses_;
    std::vector<Payment> payments_;
    std::vector<Notice> notices_;
    std::deque<Waiting> waiting_;
    std::uint64_t nextId_ = 1;
    PendingReplies replies_;
    // Counts resets: a notice answered after one belongs to a payment that is gone.
    int generation_ = 0;
};

}  // namespace kit
