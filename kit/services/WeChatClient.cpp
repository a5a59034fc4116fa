/*
 * Keeps the registered app id and turns any URL whose scheme matches it, ignoring case, into a
 * response. The response is delivered on a later run loop turn through replies_. reset cancels
 * responses not yet delivered and clears the registration.
 */
#include "kit/services/WeChatClient.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "kit/services/InstalledApps.h"
#include "kit/services/UrlQuery.h"

namespace kit {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

WeChatClient& WeChatClient::shared() {
    static WeChatClient client;
    return client;
}

void WeChatClient::reset() {
    replies_.cancelAll();
    appId_.clear();
    description_.clear();
}

bool WeChatClient::registerApp(const std::string& appId, const std::string& description) {
    if (appId.empty()) return false;
    appId_ = appId;
    description_ = description;
    return true;
}

bool WeChatClient::isInstalled() const {
    return InstalledApps::shared().isInstalled("weixin");
}

bool WeChatClient::handleOpenURL(const std::string& url, ResponseHandler handler) {
    auto query = UrlQuery::parse(url);
    // Before registration every URL is refused, and lowering both sides makes "WXabc" match
    // "wxabc".
    if (appId_.empty() || lowered(query.scheme) != lowered(appId_)) return false;
    WeChatResponse response;
    if (lowered(query.host) == "pay") {
        response.kind = WeChatResponse::Kind::Payment;
        // atoi gives 0 for a missing or non-numeric errCode, so a "pay" URL without one reads as
        // success.
        response.errorCode = std::atoi(query.value("errCode").c_str());
        response.errorText = query.value("errStr");
    }
    // A URL that is not "pay" still reaches the handler, as a response of kind Other with code 0.
    replies_.schedule(0, [handler = std::move(handler), response] {
        if (handler) handler(response);
    });
    return true;
}

}  // namespace kit
