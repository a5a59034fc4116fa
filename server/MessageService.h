#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"

namespace demo {

// The customer's messages, read once from messages.json: "message/get_list" with "type_id" "0" gives
// the system messages of the "city_id" and those sent nationwide (city "0"); "type_id" "1" gives the
// caller's own messages (the "user" list, addressed to whoever asks; none without a session). An
// empty list answers null, as the chain's server does.
class MessageService {
public:
    // Throws std::runtime_error when messages.json is missing or not an object.
    explicit MessageService(const std::filesystem::path& dataDir);

    void addRoutes(RouteTable& routes) const;

private:
    nlohmann::json messageList(const Call& call) const;
    nlohmann::json systemMessages(const std::string& cityId) const;
    nlohmann::json userMessages(const std::string& userId) const;

    nlohmann::json system_;
    nlohmann::json user_;
};

}  // namespace demo
