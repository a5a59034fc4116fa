#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/DemoServer.h"
#include "tests/support/AnswerJson.h"

namespace qbtest {

// The demo server in-process on a free loopback port with a test salt, for any test that needs a
// server peer. Make one as a member of a test fixture; it stops when destroyed.
class DemoServerFixture {
public:
    static constexpr const char* kTestSalt = "qbtestsalt0123456789";
    // Enough for the largest burst a test reads back whole.
    static constexpr std::size_t kRecordedRequests = 1000;

    // Throws std::runtime_error when the server cannot start. With a state file its state outlives
    // the fixture: another fixture on the same file starts where it stopped.
    explicit DemoServerFixture(const std::filesystem::path& stateFile = {});

    demo::DemoServer& server() { return server_; }
    std::string baseUrl() const { return server_.baseUrl(); }
    std::string salt() const { return kTestSalt; }
    int port() const { return server_.port(); }

    // The "sign" of a form, as a correct client computes it.
    std::string sign(const demo::FieldMap& fields) const;

    void script(const std::string& path, const demo::ScriptedAnswer& answer, int times = 1) {
        server_.script(path, answer, times);
    }
    std::vector<demo::ReceivedRequest> requests() const { return server_.requests(); }
    std::vector<demo::ReceivedRequest> requestsTo(const std::string& path) const {
        return server_.requestsTo(path);
    }
    // The latest request to `path`. With none, fails the test, naming the paths the server was asked
    // for (each once), and answers an empty request (its `field`s read empty), so the test goes on to say
    // what else it saw instead of reading past the end of the list.
    demo::ReceivedRequest lastRequestTo(const std::string& path) const;

    // What a plain HTTP client got: status 0 means the transport failed; `json` is discarded when
    // the body is not JSON.
    struct Answer {
        Answer() = default;
        Answer(int status, std::string body, nlohmann::json json);

        int status = 0;
        std::string body;
        nlohmann::json json;

        int code() const { return json.is_object() ? json.value("code", -1) : -1; }
        // The answer's "data", read by checked keys: a key it lacks fails the test with the body.
        const AnswerJson& data() const;

    private:
        AnswerJson data_ = AnswerJson(nullptr, "answer", nullptr).member("data");
    };

    // A form POST to "rest_2/<path>", signed when it has fields (as the app signs).
    Answer post(const std::string& path, const demo::FieldMap& fields = {},
                const demo::HeaderMap& headers = {}) const;
    // The form exactly as given, no "sign" added.
    Answer postUnsigned(const std::string& path, const demo::FieldMap& fields,
                        const demo::HeaderMap& headers = {}) const;

    // A session opened through "public/send_auth_code" and "user/quick_load".
    struct Session {
        std::string token;
        std::string userId;
        demo::HeaderMap headers() const { return {{"Token", token}, {"Uid", userId}}; }
    };
    Session login(const std::string& phone = "13800000000") const;

    // The names of the tables of a state file that hold rows, read with SQLite beside the server.
    static std::vector<std::string> savedTables(const std::filesystem::path& stateFile);

private:
    demo::DemoServer server_;
};

}  // namespace qbtest
