#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/services/PendingReplies.h"

namespace kit {

class ChatViewController;

// The customer-service chat service: started with an app key, given the customer's identity
// ({"appUserName", "appUserId", "tel"}) and extra information, it makes chat pages; it is told
// when the customer goes off-line. Everything it was told is recorded for tests. It reports its
// exceptions (a status code and a description) to the receiver it was started with.
class ChatService {
public:
    static constexpr double kReportDelay = 0.2;
    using ExceptionReceiver = std::function<void(int status, const std::string& desc)>;

    static ChatService& shared();
    void reset();

    // An empty key is refused.
    [[nodiscard]] bool start(const std::string& appKey, ExceptionReceiver receiver = {});
    const std::string& appKey() const { return appKey_; }
    // Tests and the host: the started service reports an exception to its receiver, later on the
    // main run loop. A service that has not started reports nothing.
    void reportException(int status, const std::string& desc);

    void setUserInfo(nlohmann::json identity, nlohmann::json extraInfo);
    const nlohmann::json& identity() const { return identity_; }
    const nlohmann::json& extraInfo() const { return extraInfo_; }

    std::shared_ptr<ChatViewController> makeChatPage();
    int pagesMade() const { return pagesMade_; }

    void goOffline(const std::string& deviceToken) { offlineTokens_.push_back(deviceToken); }
    const std::vector<std::string>& offlineTokens() const { return offlineTokens_; }

private:
    ChatService() = default;

    std::string appKey_;
    ExceptionReceiver exceptionReceiver_;
    PendingReplies reports_;
    nlohmann::json identity_ = nlohmann::json::object();
    nlohmann::json extraInfo_ = nlohmann::json::object();
    int pagesMade_ = 0;
    std::vector<std::string> offlineTokens_;
};

}  // namespace kit
