/*
 * Sends malformed, oversized and unexpected requests to the demo server and checks that each is
 * refused with an error envelope, and that uploads are handled without their content being kept.
 * TearDown asks for the city list after every test, so input that stopped the server fails the
 * test that sent it. Requests the fixture's signed post helper cannot build go through a fresh
 * httplib client. Two tests start servers of their own to check port sharing and the body size
 * cap.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "server/DemoServer.h"
#include "server/Envelope.h"
#include "server/RequestRecord.h"
#include "tests/support/DemoServerFixture.h"

namespace {

using nlohmann::json;

// The process's resident memory in bytes, from /proc.
long long residentBytes() {
    // VmRSS is given in kB, hence the factor 1024; the result is -1 when the file has no such
    // line.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) * 1024;
    return -1;
}

int envelopeCode(const httplib::Result& result) {
    // Parsed without exceptions, so a body that is not JSON gives code -1; the result must hold a
    // response, which callers assert first.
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
    // A new client for each use, with a 10-second read timeout, so a server that stops answering
    // fails the request instead of hanging the test.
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
    // A multipart body is read part by part: an unknown path answers it as it answers a form.
    const httplib::MultipartFormDataItems multipart = {{"name", "张三", "", ""},
                                                       {"pic", "\xff\xd8\xff", "p.jpg", "image/jpeg"}};
    // Every request is sent while the array is built, before any check runs.
    Case cases[] = {
        {"unknown path", http.Post("/rest_2/no/such_path", "", "application/x-www-form-urlencoded"), 200,
         demo::UnknownPath},
        {"unknown path, multipart", http.Post("/rest_2/no/such_path", multipart), 200, demo::UnknownPath},
        {"GET", http.Get("/rest_2/public/city_list"), 200, demo::WrongMethod},
        {"outside rest_2", http.Post("/elsewhere", "", "application/x-www-form-urlencoded"), 404,
         demo::UnknownPath},
        {"outside rest_2, multipart", http.Post("/elsewhere", multipart), 404, demo::UnknownPath},
    };
    // Paths outside rest_2 get HTTP 404 and unknown rest_2 paths get 200, yet each carries an
    // envelope with a non-empty message.
    for (auto& c : cases) {
        ASSERT_TRUE(c.result) << c.name;
        EXPECT_EQ(c.result->status, c.status) << c.name;
        EXPECT_EQ(envelopeCode(c.result), c.code) << c.name;
        auto msg = json::parse(c.result->body)["data"]["msg"].get<std::string>();
        EXPECT_FALSE(msg.empty()) << c.name;
    }
}

TEST_F(BadInput, BodiesThatAreNotFormsAreRefused) {
    // A JSON body on a known path is refused as a bad body, not read as a form.
    auto asJson = postRaw("/rest_2/public/area_list", R"({"city_id":"133"})", "application/json");
    ASSERT_TRUE(asJson);
    EXPECT_EQ(envelopeCode(asJson), demo::BadBody);

    for (std::string type : {"multipart/form-data; boundary=xyz", "multipart/form-data"}) {
        // A multipart body cut off after its boundary, sent with and without a boundary parameter,
        // must get a client-error status.
        auto broken = postRaw("/rest_2/public/area_list", "--xyz\r\nno headers here", type);
        ASSERT_TRUE(broken) << type;
        EXPECT_GE(broken->status, 400) << type;
        EXPECT_LT(broken->status, 500) << type;
    }
}

TEST_F(BadInput, MissingFieldsAreRefusedWithAMessage) {
    auto answer = demo.post("public/area_list", {{"unrelated", "1"}});
    EXPECT_EQ(answer.code(), demo::BadField);
    // The refusal's message names the missing field.
    EXPECT_NE(answer.data()["msg"].get<std::string>().find("city_id"), std::string::npos);
}

TEST_F(BadInput, MultipartFormsSignTheirTextFieldsOnly) {
    demo::FieldMap fields{{"name", "张三"}, {"mobile", "13800000000"}};
    // The sign covers only the two text fields; the file part goes out beside them and is left out
    // of the signed map.
    httplib::MultipartFormDataItems items = {
        {"name", "张三", "", ""},
        {"mobile", "13800000000", "", ""},
        {"sign", demo.sign(fields), "", ""},
        {"pic_card", std::string("\x89PNG\r\n\x1a\n", 8), "card.png", "image/png"},
    };
    // A route added to the running server for this test only; it answers with the name field.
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
    // The file part does not show up among the text fields.
    EXPECT_FALSE(received[0].hasField("pic_card"));
}

// The server reads a form itself, whatever the library's own 8 KB cap for URL-encoded forms says,
// up to maxBodyBytes.
TEST_F(BadInput, FormsPastEightKilobytesAreTaken) {
    demo.server().addRoute("test/echo", demo::Access::Public, [](const demo::Call& call) {
        return demo::Envelope::ok(call.field("text").size());
    });
    std::string text;
    // Each character is three bytes in UTF-8 and nine once percent-encoded, so 1000 of them push
    // the body past 8192 bytes.
    for (int i = 0; i < 1000; ++i) text += "单";
    demo::FieldMap fields{{"text", text}};
    // The sign is computed over the text field alone and then added to the fields.
    fields["sign"] = demo.sign(fields);
    auto body = httplib::detail::params_to_query_str(httplib::Params(fields.begin(), fields.end()));
    ASSERT_GT(body.size(), 8192u);
    auto result = postRaw("/rest_2/test/echo", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(envelopeCode(result), 0) << result->body;
    // The echoed length is the text's byte count, so the whole field arrived.
    EXPECT_EQ(json::parse(result->body)["data"], text.size());
}

// Anonymous uploads to a path the server does not have are refused before their bodies are read;
// the bodies are let through and dropped, and the record keeps nothing of them.
TEST_F(BadInput, UploadsToAnUnknownPathLeaveTheMemoryFlat) {
    // 30 uploads of 15 MiB make 450 MiB in all, far above the 64 MiB growth allowed below, so
    // keeping any large share of them would fail the check.
    constexpr std::size_t kUploadBytes = 15 * 1024 * 1024;
    constexpr int kUploads = 30;
    const std::string chunk(64 * 1024, 'x');
    auto before = residentBytes();
    for (int i = 0; i < kUploads; ++i) {
        auto result = client().Post(
            "/rest_2/no/such_upload", kUploadBytes,
            [&](std::size_t, std::size_t length, httplib::DataSink& sink) {
                // Writes at most 64 KiB per call and never more than the bytes still owed.
                return sink.write(chunk.data(), std::min(length, chunk.size()));
            },
            "multipart/form-data; boundary=xyz");
        ASSERT_TRUE(result) << i;
        EXPECT_EQ(envelopeCode(result), demo::UnknownPath) << i;
    }
    EXPECT_LT(residentBytes() - before, 64LL * 1024 * 1024);
    EXPECT_EQ(demo.server().recordedBytes(), 0u);
}

// Known paths keep what tests read of a call, within a small cap: a large upload adds its name and size.
TEST_F(BadInput, TheRecordKeepsFileSizesNotUploads) {
    demo.server().addRoute("test/upload", demo::Access::Public, [](const demo::Call& call) {
        return demo::Envelope::ok(call.request.files.at(0).content.size());
    });
    // 4 MiB of one byte value, more than a call's record may keep.
    const std::string photo(4 * 1024 * 1024, '\xff');
    auto result = client().Post("/rest_2/test/upload",
                                httplib::MultipartFormDataItems{{"pic", photo, "p.jpg", "image/jpeg"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["data"], photo.size()) << "the handler sees the whole upload";
    auto received = demo.requestsTo("test/upload");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].files.at(0).size, photo.size());
    EXPECT_LT(demo.server().recordedBytes(), demo::RequestRecord::kMaxBytesPerCall);
}

// A port another server listens on is refused: sharing it would split the calls between two servers.
TEST(BadInputLimits, APortInUseIsRefused) {
    demo::DemoServer first({.salt = qbtest::DemoServerFixture::kTestSalt});
    ASSERT_TRUE(first.start().ok());
    // The second server asks for whatever port the first one ended up on.
    demo::DemoServer second({.salt = qbtest::DemoServerFixture::kTestSalt, .port = first.port()});
    auto refused = second.start();
    ASSERT_FALSE(refused.ok());
    // rfind from position 0 is a prefix test: the message must start with the address, and the
    // reason follows the colon.
    EXPECT_EQ(
        refused.error().message.rfind("cannot listen on 127.0.0.1:" + std::to_string(first.port()) + ": ", 0),
        0u)
        << refused.error().message;
    first.stop();
    // The same object can start after a failed start once the port is free.
    EXPECT_TRUE(second.start().ok()) << "free again once the first has stopped";
}

TEST(BadInputLimits, OversizedBodiesAreRefusedAndTheServerGoesOn) {
    // A cap of 4096 bytes, while the body below is 8 + 8192 bytes.
    demo::DemoServer server({.salt = qbtest::DemoServerFixture::kTestSalt, .maxBodyBytes = 4096});
    ASSERT_TRUE(server.start().ok());
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10);

    auto oversized = client.Post("/rest_2/public/area_list", "city_id=" + std::string(8192, '1'),
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->status, 413);
    EXPECT_EQ(envelopeCode(oversized), demo::BadBody);

    // A new request on the same client is served after the refusal.
    auto after = client.Post("/rest_2/public/city_list", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(after);
    EXPECT_EQ(envelopeCode(after), 0);
}

}  // namespace
