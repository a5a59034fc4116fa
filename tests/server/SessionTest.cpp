/*
 * Tests the demo server's login flow. send_auth_code stores and logs a four-digit code per phone,
 * and quick_load trades a phone and code for a 32-hex-digit token and an integer user id.
 * Logged-in paths check the Token and Uid headers against the session store and answer 20603
 * otherwise. The server's clock can be advanced and its sessions expired or reset. This lets the
 * LoginLimits cases walk code lifetimes, per-code tries and per-phone tries without waiting. SetUp
 * adds a route that echoes the user id the server resolved.
 */
#include <chrono>
#include <functional>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "kit/base/Log.h"
#include "server/Envelope.h"
#include "tests/support/DemoServerFixture.h"

namespace {

using demo::Access;
using demo::Call;
using demo::Envelope;

class Session : public ::testing::Test {
protected:
    // The route is registered on each fixture's own server before any test posts. Access::LoggedIn
    // makes the session check run before the handler, and call.userId is whatever that check
    // resolved.
    void SetUp() override {
        // A path that needs a login and tells whom the server took the caller for.
        demo.server().addRoute("test/whoami", Access::LoggedIn, [](const Call& call) {
            return Envelope::ok({{"user_id", call.userId}});
        });
    }

    qbtest::DemoServerFixture demo;
    const std::string phone = "13800000000";
};

// Five codes are drawn. Expecting more than one distinct value only rules out a fixed code. Each
// code must also appear in the captured log line for that phone.
TEST_F(Session, SendAuthCodeLogsARandomFourDigitCode) {
    kit::LogCapture log;
    std::set<std::string> codes;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(demo.post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}}).code(), 0);
        auto code = demo.server().lastCodeFor(phone);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->size(), 4u);
        EXPECT_TRUE(log.contains("auth code for " + phone + ": " + *code));
        codes.insert(*code);
    }
    EXPECT_GT(codes.size(), 1u);
}

TEST_F(Session, SendAuthCodeRefusesAPhoneThatIsNotElevenDigits) {
    // Ten digits, twelve digits, a trailing letter, a first digit other than 1 and the empty
    // string are each refused with BadField. None of them leaves a stored code.
    for (std::string bad : {"1380000000", "138000000000", "1380000000a", "23800000000", ""}) {
        auto answer = demo.post("public/send_auth_code", {{"mobile", bad}, {"type_id", "3"}});
        EXPECT_EQ(answer.code(), demo::BadField) << bad;
        EXPECT_FALSE(demo.server().lastCodeFor(bad)) << bad;
    }
}

// A successful login consumes the stored code, so lastCodeFor reads empty afterwards.
TEST_F(Session, LoginAnswersWhatTheSessionKeeps) {
    demo.post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
    auto answer = demo.post("user/quick_load", {{"mobile", phone},
                                                {"code", *demo.server().lastCodeFor(phone)},
                                                {"eqt_name", "iphone6s"},
                                                {"phone_sn", "sbnajxrefgixuxixsxngxljp"}});
    ASSERT_EQ(answer.code(), 0) << answer.body;
    const auto& data = answer.data();
    for (auto key : {"token", "user_id", "user_avatar", "user_regtime", "user_score", "provinceId"})
        EXPECT_TRUE(data.contains(key)) << key;
    EXPECT_EQ(data["token"].get<std::string>().size(), 32u);
    EXPECT_TRUE(data["user_id"].is_number_integer());
    EXPECT_FALSE(demo.server().lastCodeFor(phone)) << "a code serves one login";
}

// The order matters. First no code has been sent, then a wrong code is tried, then the code field
// is missing, which gives BadField rather than WrongAuthCode. None of these consumes the sent
// code, so the right one still logs in at the end.
TEST_F(Session, LoginRefusesAWrongOrUnsentCode) {
    EXPECT_EQ(demo.post("user/quick_load", {{"mobile", phone}, {"code", "1234"}}).code(),
              demo::WrongAuthCode);
    demo.post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
    auto code = *demo.server().lastCodeFor(phone);
    // The wrong code can never equal the real one: 1001 is used only when the real code is 1000.
    auto wrong = code == "1000" ? "1001" : "1000";
    EXPECT_EQ(demo.post("user/quick_load", {{"mobile", phone}, {"code", wrong}}).code(), demo::WrongAuthCode);
    EXPECT_EQ(demo.post("user/quick_load", {{"mobile", phone}}).code(), demo::BadField);
    EXPECT_EQ(demo.post("user/quick_load", {{"mobile", phone}, {"code", code}}).code(), 0) << "still valid";
}

// Four digits are guessed in seconds unless a code serves a few tries and a short time, and a phone
// a few tries an hour, whatever codes it asks for.
class LoginLimits : public Session {
protected:
    // Each helper posts through the fixture's signed post. sendCode returns what lastCodeFor
    // reports right after the send.
    std::string sendCode() {
        demo.post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
        return *demo.server().lastCodeFor(phone);
    }
    static std::string wrongFor(const std::string& code) { return code == "1000" ? "1001" : "1000"; }
    qbtest::DemoServerFixture::Answer login(const std::string& code) {
        return demo.post("user/quick_load", {{"mobile", phone}, {"code", code}});
    }
};

// kTriesPerCode - 1 wrong tries leave a code usable. kTriesPerCode wrong tries void it, after
// which even the right code is refused with the void-code message, and only a freshly sent code
// works.
TEST_F(LoginLimits, ACodeServesFiveWrongTries) {
    auto code = sendCode();
    for (int i = 1; i < demo::SessionService::kTriesPerCode; ++i)
        EXPECT_EQ(login(wrongFor(code)).code(), demo::WrongAuthCode) << i;
    EXPECT_EQ(login(code).code(), 0) << "the right code after four wrong tries";

    code = sendCode();
    for (int i = 0; i < demo::SessionService::kTriesPerCode; ++i) login(wrongFor(code));
    EXPECT_FALSE(demo.server().lastCodeFor(phone)) << "the code is void after the fifth wrong try";
    auto refused = login(code);
    EXPECT_EQ(refused.code(), demo::WrongAuthCode);
    EXPECT_EQ(refused.data()["msg"], "验证码已失效，请重新获取") << "the right code, once void, says so";
    EXPECT_EQ(login(sendCode()).code(), 0) << "a new code works";
}

// The hour counts every refused try of the phone, whichever code it had: none, a void one or an
// expired one.
TEST_F(LoginLimits, EveryRefusedTryCountsTowardsTheHour) {
    // Each case sets up a different reason for refusal. The lambdas capture the fixture by
    // reference and must run inside the loop, after reset().
    struct Case {
        const char* what;
        std::function<std::string()> codeToTry;  // sets the phone up; the code its tries send
    };
    const Case cases[] = {
        {"no code sent", [] { return std::string("1234"); }},
        {"a void code",
         [&] {
             auto code = sendCode();
             for (int i = 0; i < demo::SessionService::kTriesPerCode; ++i) login(wrongFor(code));
             return code;
         }},
        {"an expired code",
         [&] {
             auto code = sendCode();
             demo.server().advanceClock(demo::SessionService::kCodeLifetime);
             return code;
         }},
    };
    for (const auto& c : cases) {
        // reset() also clears the request log, so requestsTo counts only this case's quick_load
        // calls, including any that its setup made.
        demo.server().reset();
        auto code = c.codeToTry();
        // Tries continue until the limit message appears, asserting each time that the log has not
        // passed kTriesPerPhone. The final count shows the block fired on call kTriesPerPhone + 1.
        // For example, with five tries per code and ten per phone, the void-code case logs 5 setup
        // tries and 5 more, then the refused 11th.
        while (login(code).data()["msg"] != "尝试次数过多，请稍后再试") {
            ASSERT_LE(demo.requestsTo("user/quick_load").size(),
                      std::size_t(demo::SessionService::kTriesPerPhone))
                << c.what << ": more tries than the hour allows";
        }
        EXPECT_EQ(demo.requestsTo("user/quick_load").size(),
                  std::size_t(demo::SessionService::kTriesPerPhone) + 1)
            << c.what;
        // Once the phone is blocked even a new code is refused, so the limit follows the phone,
        // not the code.
        EXPECT_EQ(login(sendCode()).data()["msg"], "尝试次数过多，请稍后再试")
            << c.what << ": a new code too";
    }
}

// Two codes, each voided by kTriesPerCode wrong tries, use up the phone's hour. A third code is
// then refused even though it is right, while another phone still gets the plain wrong-code
// message.
TEST_F(LoginLimits, APhoneServesTenWrongTriesAnHour) {
    for (int codes = 0; codes < 2; ++codes) {
        auto code = sendCode();
        for (int i = 0; i < demo::SessionService::kTriesPerCode; ++i) login(wrongFor(code));
    }
    auto code = sendCode();
    auto refused = login(code);
    EXPECT_EQ(refused.code(), demo::WrongAuthCode);
    EXPECT_EQ(refused.data()["msg"], "尝试次数过多，请稍后再试");
    EXPECT_EQ(demo.post("user/quick_load", {{"mobile", "13900000000"}, {"code", "1234"}}).data()["msg"],
              "验证码错误")
        << "other phones go on";

    // The hour runs from the tries. After 59 minutes a login is still refused, and one more minute
    // frees the phone for a fresh code.
    demo.server().advanceClock(std::chrono::minutes(59));
    EXPECT_EQ(login(code).code(), demo::WrongAuthCode) << "still within the hour";
    demo.server().advanceClock(std::chrono::minutes(1));
    EXPECT_EQ(login(sendCode()).code(), 0) << "an hour after the tries";
}

// At kCodeLifetime minus one second the code still works. At exactly kCodeLifetime it is void, so
// the boundary is exclusive.
TEST_F(LoginLimits, ACodeExpiresAfterFiveMinutes) {
    auto code = sendCode();
    demo.server().advanceClock(demo::SessionService::kCodeLifetime - std::chrono::seconds(1));
    EXPECT_EQ(login(code).code(), 0) << "just in time";

    code = sendCode();
    demo.server().advanceClock(demo::SessionService::kCodeLifetime);
    auto refused = login(code);
    EXPECT_EQ(refused.code(), demo::WrongAuthCode);
    EXPECT_EQ(refused.data()["msg"], "验证码已失效，请重新获取");
    EXPECT_EQ(login(sendCode()).code(), 0) << "a new code works";
}

// A token is 128 bits from the system's random source: two servers started at the same moment, on
// the same clock, hand out different ones.
TEST_F(Session, TokensAre128RandomBitsWhateverTheServersClock) {
    // The second fixture is a separate server started at about the same moment.
    qbtest::DemoServerFixture other;
    auto first = demo.login(phone).token;
    auto second = other.login(phone).token;
    EXPECT_NE(first, second);
    // Upper-case hex or any length other than 32 fails the match.
    for (const auto& token : {first, second})
        EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{32}"))) << token;
}

// Users are keyed by phone. A second login reuses the user id but gets a new token, and a
// different phone gets a different id.
TEST_F(Session, TheSamePhoneIsTheSameUserWithANewToken) {
    auto first = demo.login(phone);
    auto second = demo.login(phone);
    auto other = demo.login("13900000000");
    EXPECT_EQ(first.userId, second.userId);
    EXPECT_NE(first.token, second.token);
    EXPECT_NE(first.userId, other.userId);
}

// Every refusal answers 20603, the same code that expired sessions give. Missing headers, an empty
// or unknown token, and a real token paired with another Uid all fail alike.
TEST_F(Session, LoggedInPathsCheckTokenAndUid) {
    auto session = demo.login(phone);
    auto answer = demo.post("test/whoami", {}, session.headers());
    ASSERT_EQ(answer.code(), 0);
    EXPECT_EQ(answer.data()["user_id"], session.userId);

    struct Case {
        const char* name;
        demo::HeaderMap headers;
    };
    const Case refused[] = {
        {"no headers", {}},
        {"empty token", {{"Token", ""}, {"Uid", session.userId}}},
        {"unknown token", {{"Token", "0123456789abcdef0123456789abcdef"}, {"Uid", session.userId}}},
        {"another user's id", {{"Token", session.token}, {"Uid", "1"}}},
    };
    for (const auto& c : refused) EXPECT_EQ(demo.post("test/whoami", {}, c.headers).code(), 20603) << c.name;
}

// Logging out removes only the caller's token. Repeating it with the now-dead token still answers
// 0.
TEST_F(Session, LogOutEndsOnlyThatSession) {
    auto leaving = demo.login(phone);
    auto staying = demo.login("13900000000");
    EXPECT_EQ(demo.post("user/log_out", {}, leaving.headers()).code(), 0);
    EXPECT_EQ(demo.post("test/whoami", {}, leaving.headers()).code(), 20603);
    EXPECT_EQ(demo.post("test/whoami", {}, staying.headers()).code(), 0);
    EXPECT_EQ(demo.post("user/log_out", {}, leaving.headers()).code(), 0) << "a stale logout is no error";
}

// expireSessions ends the open session, and a fresh login for the same phone works again.
TEST_F(Session, ExpiredSessionsAnswer20603UntilTheNextLogin) {
    auto session = demo.login(phone);
    demo.server().expireSessions();
    EXPECT_EQ(demo.post("test/whoami", {}, session.headers()).code(), 20603);
    auto again = demo.login(phone);
    EXPECT_EQ(demo.post("test/whoami", {}, again.headers()).code(), 0);
}

// reset() drops the request log, stored codes, sessions and user numbering, so the same phone is
// given the same user id as before.
TEST_F(Session, ResetForgetsUsersSessionsAndCodes) {
    auto session = demo.login(phone);
    demo.post("public/send_auth_code", {{"mobile", "13900000000"}, {"type_id", "3"}});
    demo.server().reset();
    EXPECT_TRUE(demo.requests().empty());
    EXPECT_FALSE(demo.server().lastCodeFor("13900000000"));
    EXPECT_EQ(demo.post("test/whoami", {}, session.headers()).code(), 20603);
    EXPECT_EQ(demo.login(phone).userId, session.userId) << "numbering starts again";
}

}  // namespace
