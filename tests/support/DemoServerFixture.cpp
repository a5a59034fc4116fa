/*
 * Runs the demo server in-process with the test salt and a state file, and talks to it as a
 * client. It posts signed or unsigned form fields to the /rest_2/ endpoints, logs a phone number
 * in through the auth-code flow, and checks which requests reached the server. It also lists which
 * tables of a saved state file hold rows.
 */
#include "tests/support/DemoServerFixture.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include "server/RequestSignature.h"

namespace qbtest {

DemoServerFixture::DemoServerFixture(const std::filesystem::path& stateFile)
    : server_(demo::DemoServerOptions{
          .salt = kTestSalt, .stateFile = stateFile, .recordedRequests = kRecordedRequests}) {
    // A server that fails to start throws, so no fixture exists without a running server.
    if (!server_.start().ok()) throw std::runtime_error("the demo server did not start");
}

demo::ReceivedRequest DemoServerFixture::lastRequestTo(const std::string& path) const {
    auto sent = requestsTo(path);
    if (!sent.empty()) return sent.back();
    // When nothing reached the path, the failure lists each distinct path that was asked for, in
    // first-seen order, to show where the app's request went instead.
    std::vector<std::string> asked;
    for (const auto& request : requests())
        if (std::find(asked.begin(), asked.end(), request.path) == asked.end()) asked.push_back(request.path);
    std::string listed;
    for (const auto& each : asked) listed += (listed.empty() ? "" : ", ") + each;
    ADD_FAILURE() << "no request to " << path << " reached the server; it was asked for "
                  << (listed.empty() ? "nothing" : listed);
    return {};
}

std::string DemoServerFixture::sign(const demo::FieldMap& fields) const {
    return demo::RequestSignature(kTestSalt).sign(fields);
}

DemoServerFixture::Answer DemoServerFixture::post(const std::string& path, const demo::FieldMap& fields,
                                                  const demo::HeaderMap& headers) const {
    auto signedFields = fields;
    // The signature covers the fields before sign is added, and an empty field map is sent with no
    // sign at all.
    if (!fields.empty()) signedFields["sign"] = sign(fields);
    return postUnsigned(path, signedFields, headers);
}

DemoServerFixture::Answer DemoServerFixture::postUnsigned(const std::string& path,
                                                          const demo::FieldMap& fields,
                                                          const demo::HeaderMap& headers) const {
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(10);
    httplib::Params params(fields.begin(), fields.end());
    httplib::Headers httpHeaders(headers.begin(), headers.end());
    auto result = client.Post("/rest_2/" + path, httpHeaders, params);
    // A request with no result, such as a failed connection or a read that timed out after 10
    // seconds, gives a default Answer.
    if (!result) return {};
    // Parsing without exceptions turns a body that is not JSON into a discarded value instead of
    // throwing.
    return {result->status, result->body, nlohmann::json::parse(result->body, nullptr, false)};
}

DemoServerFixture::Answer::Answer(int status, std::string body, nlohmann::json json)
    : status(status),
      body(std::move(body)),
      json(std::move(json)),
      data_(
          AnswerJson(this->json, "answer", std::make_shared<const std::string>(this->body)).member("data")) {}

const AnswerJson& DemoServerFixture::Answer::data() const {
    data_.check();
    return data_;
}

DemoServerFixture::Session DemoServerFixture::login(const std::string& phone) const {
    post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
    // The test reads back the code the server sent instead of receiving it as a message.
    auto code = server_.lastCodeFor(phone);
    if (!code) throw std::runtime_error("no auth code was sent to " + phone);
    auto answer = post("user/quick_load", {{"mobile", phone}, {"code", *code}});
    if (answer.code() != 0) throw std::runtime_error("login refused: " + answer.body);
    const auto& data = answer.data();
    // user_id comes as a number and is kept as a string in the session.
    return {data.at("token").get<std::string>(), std::to_string(data.at("user_id").get<int>())};
}

std::vector<std::string> DemoServerFixture::savedTables(const std::filesystem::path& stateFile) {
    sqlite3* opened = nullptr;
    // Whether the file opened shows in the first prepare, and one that fails throws "not a state
    // file".
    sqlite3_open_v2(stateFile.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    auto rowsOf = [&](const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
            throw std::runtime_error("not a state file: " + stateFile.string());
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> select(prepared, &sqlite3_finalize);
        while (sqlite3_step(select.get()) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
        return rows;
    };
    std::vector<std::string> names;
    for (const auto& table : rowsOf("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        if (!rowsOf("SELECT 1 FROM " + table + " LIMIT 1").empty()) names.push_back(table);
    return names;
}

}  // namespace qbtest
