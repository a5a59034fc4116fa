/*
 * Tests the message list endpoint. Type 0 gives the system messages for a city plus the nationwide
 * ones, type 1 gives the session user's own messages, and an unknown or missing type is refused.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

class Messages : public qbtest::ShopData {
protected:
    // Province 18 is fixed for every call; the tests vary only the type, the city and the headers.
    json list(const std::string& type, const std::string& cityId, const demo::HeaderMap& headers = {}) {
        return call("message/get_list", {{"type_id", type}, {"province_id", "18"}, {"city_id", cityId}},
                    headers);
    }
    // Collects the message ids into a set, so the checks ignore the order of the list.
    static std::set<std::string> ids(const json& messages) {
        std::set<std::string> found;
        for (const auto& message : messages) found.insert(message.at("messageid").get<std::string>());
        return found;
    }
};

TEST_F(Messages, SystemListHoldsTheCitysMessagesAndTheNationwideOnes) {
    struct Case {
        const char* cityId;
        std::set<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"133", {"9001", "9002"}},  // 北京
        {"205", {"9001", "9003"}},  // 上海
        {"219", {"9001"}},          // a city without messages of its own
        {"", {"9001"}},
    };
    for (const auto& c : cases) {
        auto messages = list("0", c.cityId);
        ASSERT_TRUE(messages.is_array()) << c.cityId;
        EXPECT_EQ(ids(messages), c.ids) << c.cityId;
        for (const auto& message : messages) {
            EXPECT_FALSE(message.contains("city_id")) << "the data's own key stays on the server";
            for (const char* key : {"title", "content", "sendtime"})
                EXPECT_TRUE(message[key].is_string()) << key;
        }
    }
}

TEST_F(Messages, UserListIsTheCallersAndNullWithoutASession) {
    auto session = demo.login();
    auto messages = list("1", "133", session.headers());
    ASSERT_TRUE(messages.is_array());
    EXPECT_EQ(ids(messages), (std::set<std::string>{"9101", "9102"}));
    for (const auto& message : messages) EXPECT_EQ(message["userid"], session.userId);

    // Without a session the user list is JSON null, the same as an empty list.
    EXPECT_TRUE(list("1", "133").is_null()) << "no session: no messages, and an empty list reads null";
}

TEST_F(Messages, UnknownListIsRefused) {
    EXPECT_EQ(demo.post("message/get_list", {{"type_id", "2"}}).code(), demo::BadField);
    // A request without type_id is refused as well.
    EXPECT_EQ(demo.post("message/get_list", {{"city_id", "133"}}).code(), demo::BadField);
}

}  // namespace
