#include "kit/services/ChatService.h"

#include "kit/services/ChatViewController.h"

namespace kit {

ChatService& ChatService::shared() {
    static ChatService service;
    return service;
}

void ChatService::reset() {
    *this = {};
}

bool ChatService::start(const std::string& appKey) {
    if (appKey.empty()) return false;
    appKey_ = appKey;
    return true;
}

void ChatService::setUserInfo(nlohmann::json identity, nlohmann::json extraInfo) {
    identity_ = std::move(identity);
    extraInfo_ = extraInfo.is_object() ? std::move(extraInfo) : nlohmann::json::object();
}

std::shared_ptr<ChatViewController> ChatService::makeChatPage() {
    ++pagesMade_;
    return std::make_shared<ChatViewController>(identity_, extraInfo_);
}

}  // namespace kit
