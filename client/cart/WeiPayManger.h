#pragma once

#include <memory>

#include "kit/services/WeChatClient.h"

namespace qb {

// The app's link to the WeChat client: registers the app at start and answers what WeChat hands
// back when it opens the app by URL.
class WeiPayManger {
public:
    static constexpr const char* kResultTitle = "支付结果";
    static constexpr const char* kAppDescription = "Quimbrel";

    // Registers the settings' WeChat app id; a refused id is only logged.
    static void initWeiXin();
    // The one response handler, made on first use and kept for the run.
    static WeiPayManger& sharedManager();

    // A request from WeChat: only logged.
    void onReq(const kit::WeChatResponse& request);
    // A payment response shows its result in an alert; other responses are ignored.
    void onResp(const kit::WeChatResponse& response);

private:
    WeiPayManger() = default;
};

}  // namespace qb
