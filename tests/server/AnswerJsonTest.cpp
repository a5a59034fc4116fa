#include "tests/support/AnswerJson.h"

#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/DemoServerFixture.h"

namespace qbtest {

namespace {

using nlohmann::json;

const DemoServerFixture::Answer& answer() {
    static const std::string kBody = R"({"code":0,"data":{"msg":"ok","list":[{"id":"7"}]}})";
    static const DemoServerFixture::Answer kAnswer{200, kBody, json::parse(kBody)};
    return kAnswer;
}

// What an answer has reads as nlohmann reads it; a key or index it lacks fails the test that reads it,
// naming what was read and showing the body, and the test goes on with a null.
TEST(AnswerJson, AMissingKeyFailsTheTestAndTheRunGoesOn) {
    EXPECT_EQ(answer().data()["msg"], "ok");
    EXPECT_EQ(answer().data()["list"][0]["id"], "7");
    EXPECT_EQ(answer().data(), json::parse(R"({"msg":"ok","list":[{"id":"7"}]})"));

    const std::string body = R"( in the answer {"code":0,"data":{"msg":"ok","list":[{"id":"7"}]}})";
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(answer().data()["share"].is_null()),
                            R"(no answer["data"]["share"])" + body);
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(answer().data()["list"][1]["id"].is_null()),
                            R"(no answer["data"]["list"][1])" + body);
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(answer().data()["msg"]["text"].is_null()),
                            R"(no answer["data"]["msg"]["text"])" + body);
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE((DemoServerFixture::Answer{502, "Bad Gateway", {}}).data().is_null()),
                            R"(no answer["data"] in the answer Bad Gateway)");
}

// Reads a key that the list's items lack, and one that the text among the data's members lacks.
void readNameOfEachItem() {
    for (const auto& item : answer().data()["list"]) EXPECT_TRUE(item["name"].is_null());
}
void readTextOfEachText() {
    for (const auto& member : answer().data()) {
        if (member.is_string()) {
            EXPECT_TRUE(member["text"].is_null());
        }
    }
}

// A loop meets each element as a value of the answer: a key an element lacks fails the same way.
TEST(AnswerJson, ALoopReadsItsElementsCheckedToo) {
    std::vector<std::string> ids;
    for (const auto& item : answer().data()["list"]) ids.push_back(item["id"]);
    EXPECT_EQ(ids, std::vector<std::string>{"7"});
    EXPECT_NONFATAL_FAILURE(readNameOfEachItem(), R"(no answer["data"]["list"][0]["name"] in the answer)");
    EXPECT_NONFATAL_FAILURE(readTextOfEachText(), R"(no answer["data"]["msg"]["text"] in the answer)");
}

TEST(AnswerJson, PrintsAndCopiesAsWritten) {
    EXPECT_EQ(testing::PrintToString(answer().data()["list"]), R"([{"id":"7"}])");
    json copy = answer().data();
    EXPECT_EQ(copy.dump(), R"({"list":[{"id":"7"}],"msg":"ok"})");
}

}  // namespace

}  // namespace qbtest
