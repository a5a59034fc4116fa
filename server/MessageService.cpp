/*
 * Loads the system and user message lists once in the constructor and answers message/get_list
 * from them. type_id picks the list; system messages are filtered by city and lose their city_id
 * key, user messages are each stamped with the caller's id. Both answers are built from copies, so
 * the loaded lists never change.
 */
#include "server/MessageService.h"

#include "server/DataFile.h"
#include "server/Envelope.h"

namespace demo {

namespace {

// The nationwide city and the system list's type are both the text "0" but are compared in
// different places.
constexpr const char* kNationwide = "0";
constexpr const char* kSystemList = "0";
constexpr const char* kUserList = "1";

}  // namespace

MessageService::MessageService(const std::filesystem::path& dataDir) {
    auto messages = DataFile::sharedObject(dataDir / "messages.json");
    system_ = messages->value("system", nlohmann::json::array());
    user_ = messages->value("user", nlohmann::json::array());
}

void MessageService::addRoutes(RouteTable& routes) const {
    routes.add("message/get_list", Access::Public, [this](const Call& call) { return messageList(call); });
}

nlohmann::json MessageService::messageList(const Call& call) const {
    auto type = call.requiredField("type_id");
    nlohmann::json list;
    if (type == kSystemList)
        list = systemMessages(call.field("city_id"));
    else if (type == kUserList)
        list = userMessages(call.userId);
    else
        throw CallError(EnvelopeCode::BadField, "type_id 参数错误");
    // Either list, when empty, answers a null value instead of [].
    return Envelope::ok(list.empty() ? nlohmann::json() : list);
}

nlohmann::json MessageService::systemMessages(const std::string& cityId) const {
    auto list = nlohmann::json::array();
    for (const auto& message : system_) {
        // A message without city_id counts as nationwide; example: city_id "12" reaches a caller
        // asking for "12" and is skipped for "13".
        auto city = message.value("city_id", kNationwide);
        if (city != kNationwide && city != cityId) continue;
        auto record = message;
        record.erase("city_id");
        list.push_back(std::move(record));
    }
    return list;
}

nlohmann::json MessageService::userMessages(const std::string& userId) const {
    auto list = nlohmann::json::array();
    // Without a session the id is empty and the list stays empty, which messageList turns into
    // null.
    if (userId.empty()) return list;
    for (const auto& message : user_) {
        auto record = message;
        record["userid"] = userId;
        list.push_back(std::move(record));
    }
    return list;
}

}  // namespace demo
