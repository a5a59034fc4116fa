#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"

namespace kit {

// The wallet app's client. Paying hands an order string to the wallet; its result dictionary comes
// back later on the main run loop ("resultStatus": "9000" paid, "6001" cancelled, "4000" failed,
// "6002" network error). Results the wallet sends back by URL ("safepay", "platformapi") are read
// from the URL's "resultStatus", "memo" and "result" parameters.
class WalletClient {
public:
    using Completion = std::function<void(const nlohmann::json& result)>;
    static constexpr double kAnswerDelay = 0.5;

    struct Payment {
        std::string orderString;
        std::string scheme;
    };

    static WalletClient& shared();
    void reset();

    void payOrder(const std::string& orderString, const std::string& scheme, Completion completion);
    void processOrderWithPaymentResult(const std::string& url, Completion completion);
    void processAuthResult(const std::string& url, Completion completion);

    // The next payments end with this status ("9000" when none is lined up).
    void scriptResultStatus(std::string status) { statuses_.push(std::move(status)); }
    const std::vector<Payment>& payments() const { return payments_; }

    static nlohmann::json resultFor(const std::string& status);

private:
    WalletClient() = default;
    void answerFromURL(const std::string& url, Completion completion);

    ScriptedOutcomes<std::string> statuses_;
    std::vector<Payment> payments_;
    PendingReplies replies_;
};

}  // namespace kit
