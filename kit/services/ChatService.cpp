/*
 * Holds the chat service's settings and records in one process-wide instance. `reset` cancels
 * queued exception reports and returns every field to its starting value.
 */
#include "kit/services/ChatService.h"

#include "kit/services/ChatViewController.h"

namespace kit {

ChatService& ChatService::shared() {
    static ChatService service;
    return service;
}

void ChatService::reset() {
    reports_.cancelAll();
    appKey_.clear();
    exceptionReceiver_ = nullptr;
    identity_ = nlohmann::json::object();
    extraInfo_ = nlohmann::json::object();
    pagesMade_ = 0;
    offlineTokens_.clear();
}

bool ChatService::start(const std::string& appKey, ExceptionReceiver receiver) {
    // A refused start leaves the earlier key and receiver in place.
    if (appKey.empty()) return false;
    appKey_ = appKey;
    exceptionReceiver_ = std::move(receiver);
    return true;
}

void ChatService::reportException(int status, const std::string& desc) {
    if (appKey_.empty() || !exceptionReceiver_) return;
    reports_.schedule(kReportDelay,
                      [receiver = exceptionReceiver_, status, desc] { receiver(status, desc); });
}

void ChatService::setUserInfo(nlohmann::json identity, nlohmann::json extraInfo) {
    identity_ = std::move(identity);
    // Extra info that is not an object, e.g. an array or null, becomes {}; the identity is stored
    // as given.
    extraInfo_ = extraInfo.is_object() ? std::move(extraInfo) : nlohmann::json::object();
}

std::shared_ptr<ChatViewController> ChatService::makeChatPage() {
    ++pagesMade_;
    // The page gets copies of the identity and extra info as they are now; later `setUserInfo`
    // calls do not reach it.
    return std::make_shared<ChatViewController>(identity_, extraInfo_);
}

}  // namespace kit
