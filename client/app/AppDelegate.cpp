/*
 * Launch sets the gateway headers, push, the window, WeChat pay and social sharing, in that order.
 * openURL offers a returning URL to the share service first, then sends it by host to the wallet
 * (safepay, platformapi) or WeChat (Pay), and answers false for anything else. Going to the
 * background takes chat offline with the stored device token. Coming back and becoming active both
 * clear the badge and local notifications; coming back also posts BackInForeground.
 */
#include "client/app/AppDelegate.h"

#include "client/app/SocialShare.h"
#include "client/cart/WeiPayManger.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/UserDefaultsKeys.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/ChatService.h"
#include "kit/services/ShareService.h"
#include "kit/services/UrlQuery.h"
#include "kit/services/WalletClient.h"
#include "kit/services/WeChatClient.h"
#include "kit/ui/Application.h"

namespace qb {

KIT_REGISTER_CLASS(AppDelegate)

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    // Empty when the application's delegate is of another type.
    return std::dynamic_pointer_cast<AppDelegate>(kit::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunching(const nlohmann::json& options) {
    NetWork::upLoadUrlHead();
    initPushWith(options);
    initWindow();
    WeiPayManger::initWeiXin();
    initSocialShare();
    return true;
}

namespace {

void logResult(const std::string& what, const nlohmann::json& result) {
    kit::log(what + " result = " + result.dump());
}

bool handToWeChat(const std::string& url) {
    return kit::WeChatClient::shared().handleOpenURL(
        url, [](const kit::WeChatResponse& response) { WeiPayManger::sharedManager().onResp(response); });
}

}  // namespace

std::optional<bool> AppDelegate::openURL(const std::string& url, const std::string&) {
    // Any URL the share service claims never reaches the host checks below.
    if (kit::ShareService::shared().handleOpenURL(url)) return true;
    std::string host = kit::UrlQuery::parse(url).host;
    if (host == "safepay") {
        kit::WalletClient::shared().processOrderWithPaymentResult(
            url, [](const nlohmann::json& result) { logResult("safepay", result); });
        return true;
    }
    if (host == "platformapi") {
        kit::WalletClient::shared().processAuthResult(
            url, [](const nlohmann::json& result) { logResult("platformapi", result); });
        return true;
    }
    // The host comparisons are case-sensitive: "pay" would not match here and would fall through
    // to false.
    if (host == "Pay") return handToWeChat(url);
    return false;
}

std::optional<bool> AppDelegate::handleOpenURL(const std::string& url) {
    return handToWeChat(url);
}

void AppDelegate::didEnterBackground() {
    kit::ChatService::shared().goOffline(kit::UserDefaults::standard().stringForKey(kDeviceTokenKey));
}

void AppDelegate::clearBadgeAndLocalNotifications() {
    auto& application = kit::Application::shared();
    application.setApplicationIconBadgeNumber(0);
    application.cancelAllLocalNotifications();
}

void AppDelegate::willEnterForeground() {
    clearBadgeAndLocalNotifications();
    // Posted only after the badge and local notifications are cleared.
    kit::NotificationCenter::defaultCenter().post(BackInForeground{});
}

void AppDelegate::didBecomeActive() {
    clearBadgeAndLocalNotifications();
}

}  // namespace qb
