#include "server/DemoServer.h"
#include "server/Envelope.h"
#include "tests/support/DemoServerFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using nlohmann::json;

int envelopeCode(const httplib::Result& result) {
    auto body = json::parse(result->body, nullptr, false);
    return body.is_object() ? body.value("code", -1) : -1;
}

class BadInput : public ::testing::Test {
protected:
    void TearDown() override {
        // Whatever came before, the server keeps serving.
        EXPECT_EQ(demo.post("public/city_list").code(), 0);
    }

    httplib::Result postRaw(const std::string& target, const std::string& body, const std::string& type) {
        return client().Post(target, body, type);
    }
    httplib::Client client() const {
        httplib::Client client("127.0.0.1", demo.port());
        client.set_read_timeout(10);
        return client;
    }

    qbtest::DemoServerFixture demo;
};

TEST_F(BadInput, UnknownPathsAndMethodsGetAnErrorEnvelope) {
    struct Case {
        const char* name;
        httplib::Result result;
        int status;
        int code;
    };
    auto http = client();
    Case cases[] = {
        {"unknown path", http.Post("/rest_2/no/such_path", "", "application/x-www-form-urlencoded"), 200,
         demo::UnknownPath},
        {"GET", http.Get("/rest_2/public/city_list"), 200, demo::WrongMethod},
        {"outside rest_2", http.Post("/elsewhere", "", "application/x-www-form-urlencoded"), 404,
         demo::UnknownPath},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.result) << c.name;
        EXPECT_EQ(c.result->status, c.status) << c.name;
        EXPECT_EQ(envelopeCode(c.result), c.code) << c.name;
        auto msg = json::parse(c.result->body)["data"]["msg"].get<std::string>();
        EXPECT_FALSE(msg.empty()) << c.name;
    }
}

TEST_F(BadInput, BodiesThatAreNotFormsAreRefused) {
    auto asJson = postRaw("/rest_2/public/area_list", R"({"city_id":"133"})", "application/json");
    ASSERT_TRUE(asJson);
    EXPECT_EQ(envelopeCode(asJson), demo::BadBody);

    for (std::string type : {"multipart/form-data; boundary=xyz", "multipart/form-data"}) {
        auto broken = postRaw("/rest_2/public/area_list", "--xyz\r\nno headers here", type);
        ASSERT_TRUE(broken) << type;
        EXPECT_GE(broken->status, 400) << type;
        EXPECT_LT(broken->status, 500) << type;
    }
}

TEST_F(BadInput, MissingFieldsAreRefusedWithAMessage) {
    auto answer = demo.post("public/area_list", {{"unrelated", "1"}});
    EXPECT_EQ(answer.code(), demo::BadField);
    EXPECT_NE(answer.data()["msg"].get<std::string>().find("city_id"), std::string::npos);
}

TEST_F(BadInput, MultipartFormsSignTheirTextFieldsOnly) {
    demo::FieldMap fields{{"name", "张三"}, {"mobile", "13800000000"}};
    httplib::MultipartFormDataItems items = {
        {"name", "张三", "", ""},
        {"mobile", "13800000000", "", ""},
        {"sign", demo.sign(fields), "", ""},
        {"pic_card", std::string("\x89PNG\r\n\x1a\n", 8), "card.png", "image/png"},
    };
    demo.server().addRoute("test/upload", demo::Access::Public,
                           [](const demo::Call& call) { return demo::Envelope::ok(call.field("name")); });
    auto result = client().Post("/rest_2/test/upload", items);
    ASSERT_TRUE(result);
    EXPECT_EQ(envelopeCode(result), 0) << result->body;

    auto received = demo.requestsTo("test/upload");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].files.size(), 1u);
    EXPECT_EQ(received[0].files[0].fieldName, "pic_card");
    EXPECT_EQ(received[0].files[0].fileName, "card.png");
    EXPECT_EQ(received[0].files[0].size, 8u);
    EXPECT_TRUE(received[0].files[0].content.empty()) << "the record keeps sizes, not uploads";
    EXPECT_FALSE(received[0].hasField("pic_card"));
}

TEST(BadInputLimits, OversizedBodiesAreRefusedAndTheServerGoesOn) {
    demo::DemoServer server({.salt = qbtest::DemoServerFixture::kTestSalt, .maxBodyBytes = 4096});
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10);

    auto oversized = client.Post("/rest_2/public/area_list", "city_id=" + std::string(8192, '1'),
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->status, 413);
    EXPECT_EQ(envelopeCode(oversized), demo::BadBody);

    auto after = client.Post("/rest_2/public/city_list", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(after);
    EXPECT_EQ(envelopeCode(after), 0);
}

}  // namespace
