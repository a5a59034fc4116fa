#include "tests/support/DemoServerFixture.h"

#include "server/RequestSignature.h"

#include <httplib.h>

#include <stdexcept>

namespace qbtest {

DemoServerFixture::DemoServerFixture()
    : server_(demo::DemoServerOptions{.salt = kTestSalt, .recordedRequests = kRecordedRequests}) {
    if (!server_.start()) throw std::runtime_error("the demo server did not start");
}

std::string DemoServerFixture::sign(const demo::FieldMap& fields) const {
    return demo::RequestSignature(kTestSalt).sign(fields);
}

DemoServerFixture::Answer DemoServerFixture::post(const std::string& path, const demo::FieldMap& fields,
                                                  const demo::HeaderMap& headers) const {
    auto signedFields = fields;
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
    if (!result) return {};
    return {result->status, result->body, nlohmann::json::parse(result->body, nullptr, false)};
}

DemoServerFixture::Session DemoServerFixture::login(const std::string& phone) const {
    post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
    auto code = server_.lastCodeFor(phone);
    if (!code) throw std::runtime_error("no auth code was sent to " + phone);
    auto answer = post("user/quick_load", {{"mobile", phone}, {"code", *code}});
    if (answer.code() != 0) throw std::runtime_error("login refused: " + answer.body);
    const auto& data = answer.data();
    return {data.at("token").get<std::string>(), std::to_string(data.at("user_id").get<int>())};
}

}  // namespace qbtest
