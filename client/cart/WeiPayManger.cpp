/*
 * Registers the app with the WeChat client and handles what it sends back. Requests are only
 * logged. A payment response becomes an alert reading success for error code 0, or failure with
 * the code and text otherwise.
 */
#include "client/cart/WeiPayManger.h"

#include "client/data/AppSettings.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/ui/Alert.h"

namespace qb {

void WeiPayManger::initWeiXin() {
    if (!kit::WeChatClient::shared().registerApp(AppSettings().vendorKey("wechat"), kAppDescription))
        kit::log("WeChat: no app id, the app runs without WeChat");
}

WeiPayManger& WeiPayManger::sharedManager() {
    // This function-local static is built on the first call and shared after that, and C++11 makes
    // its initialisation thread-safe.
    static WeiPayManger manager;
    return manager;
}

void WeiPayManger::onReq(const kit::WeChatResponse& request) {
    kit::log(kit::format("WeChat request: code %d %@", request.errorCode, request.errorText));
}

void WeiPayManger::onResp(const kit::WeChatResponse& response) {
    // Responses that are not payments leave with neither a log nor an alert.
    if (response.kind != kit::WeChatResponse::Kind::Payment) return;
    std::string message;
    if (response.errorCode == 0) {
        message = "支付结果：成功！";
        kit::log(kit::format("支付成功－PaySuccess，retcode = %d", response.errorCode));
    } else {
        message =
            kit::format("支付结果：失败！retcode = %d, retstr = %@", response.errorCode, response.errorText);
        kit::log(kit::format("错误，retcode = %d, retstr = %@", response.errorCode, response.errorText));
    }
    kit::View::make<kit::Alert>(kResultTitle, message, "OK")->show();
}

}  // namespace qb
