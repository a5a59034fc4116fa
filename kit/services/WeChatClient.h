#pragma once

#include <functional>
#include <string>

#include "kit/services/PendingReplies.h"

namespace kit {

// What the WeChat app hands back when it returns to this app.
struct WeChatResponse {
    enum class Kind { Payment, Other };
    Kind kind = Kind::Other;
    int errorCode = 0;  // 0 success, -2 cancelled, anything else failed
    std::string errorText;
};

// The WeChat app's client. Returning URLs have the registered app id as scheme; a "pay" URL
// ("<appid>://pay/?errCode=0&errStr=") becomes a payment response, anything else another response,
// delivered to the handler later on the main run loop.
class WeChatClient {
public:
    using ResponseHandler = std::function<void(const WeChatResponse&)>;

    static WeChatClient& shared();
    void reset();

    [[nodiscard]] bool registerApp(const std::string& appId, const std::string& description);
    const std::string& appId() const { return appId_; }
    const std::string& appDescription() const { return description_; }
    bool isInstalled() const;

    // Answers whether the URL was for this client.
    [[nodiscard]] bool handleOpenURL(const std::string& url, ResponseHandler handler);

private:
    WeChatClient() = default;
    std::string appId_;
    std::string description_;
    PendingReplies replies_;
};

}  // namespace kit
