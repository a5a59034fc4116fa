/*
 * Drives the demo server's scripted answers. script(path, answer, times) queues a canned reply
 * that replaces a path's own handling for that many calls, after which the real route answers
 * again. ScriptedAnswer factories build envelopes, errors, raw bodies, bare statuses, dropped
 * connections, lost answers and delays. The tests check that a scripted answer comes before the
 * signature check and the route's field checks. They also check that the request log and the
 * server's state survive a stop and start.
 */
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/support/DemoServerFixture.h"

namespace {

using demo::ScriptedAnswer;
using namespace std::chrono_literals;

class ScriptedAnswers : public ::testing::Test {
protected:
    qbtest::DemoServerFixture demo;
};

// Each scripted answer is used by the first post only, so the second post to the same path must
// again be the real city list with code 0. In the "update" case the data keys are expected in
// sorted order, as nlohmann::json objects serialise them.
TEST_F(ScriptedAnswers, ReplaceThePathsOwnAnswerOnce) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"success", ScriptedAnswer::withEnvelope(0, {{"x", 1}}), 200, R"({"code":0,"data":{"x":1}})"},
        {"expired", ScriptedAnswer::withError(20603, "登录超时"), 200,
         R"({"code":20603,"data":{"msg":"登录超时"}})"},
        {"update",
         ScriptedAnswer::withEnvelope(10104, {{"msg", "请更新"}, {"app_url", "http://example.invalid/a"}}),
         200, R"({"code":10104,"data":{"app_url":"http://example.invalid/a","msg":"请更新"}})"},
        {"malformed", ScriptedAnswer::withRawBody("{\"code\":"), 200, "{\"code\":"},
        {"status with body", ScriptedAnswer::withStatus(503, "busy"), 503, "busy"},
    };
    for (const auto& c : cases) {
        demo.script("public/city_list", c.answer);
        auto scripted = demo.post("public/city_list");
        EXPECT_EQ(scripted.status, c.status) << c.name;
        EXPECT_EQ(scripted.body, c.body) << c.name;
        auto own = demo.post("public/city_list");
        EXPECT_EQ(own.code(), 0) << c.name;
        EXPECT_TRUE(own.data().contains("city_list")) << c.name;
    }
}

// A bare status still yields a body whose code reads non-zero, so the client sees a failure
// envelope rather than nothing.
TEST_F(ScriptedAnswers, StatusWithoutBodyStillCarriesAnEnvelope) {
    demo.script("public/city_list", ScriptedAnswer::withStatus(500));
    auto answer = demo.post("public/city_list");
    EXPECT_EQ(answer.status, 500);
    EXPECT_NE(answer.code(), 0);
}

// The count 2 makes the first queued answer serve two calls before the second is used. Queues are
// kept per path, so user/log_out still reaches its route, and once both answers are spent the real
// handler answers 0.
TEST_F(ScriptedAnswers, AreUsedInOrderAndCountedPerPath) {
    demo.script("public/city_list", ScriptedAnswer::withError(10306, "a"), 2);
    demo.script("public/city_list", ScriptedAnswer::withError(10307, "b"));
    EXPECT_EQ(demo.post("user/log_out").code(), 0) << "another path is not affected";
    EXPECT_EQ(demo.post("public/city_list").code(), 10306);
    EXPECT_EQ(demo.post("public/city_list").code(), 10306);
    EXPECT_EQ(demo.post("public/city_list").code(), 10307);
    EXPECT_EQ(demo.post("public/city_list").code(), 0);
}

TEST_F(ScriptedAnswers, GoBeforeTheSignatureCheckAndUnknownPaths) {
    demo.script("shop/near_list", ScriptedAnswer::withEnvelope(0, nlohmann::json::array()));
    auto answer = demo.postUnsigned("shop/near_list", {{"lat", "39.9"}});
    EXPECT_EQ(answer.code(), 0);
}

// Status 0 is how the fixture reports that no HTTP answer arrived. The next call gets the real
// answer because the drop was queued for one use.
TEST_F(ScriptedAnswers, DroppedConnectionIsATransportFailure) {
    demo.script("public/city_list", ScriptedAnswer::droppingConnection());
    EXPECT_EQ(demo.post("public/city_list").status, 0);
    EXPECT_EQ(demo.post("public/city_list").code(), 0);
}

// The client sees a broken answer either way; only the server's state tells whether the work was done.
TEST_F(ScriptedAnswers, ALostAnswerComesAfterTheWork) {
    // Both scripts leave the client with status 0. They differ only in whether cart/add ran:
    // droppingConnection stops before the handler and losingAnswer after it. The cart count shows
    // this, reading 0 and then 1.
    auto session = demo.login();
    auto add = [&] {
        return demo.post("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, session.headers());
    };
    auto count = [&] {
        auto cart = demo.post("cart/get_info", {{"shop_id", "101"}}, session.headers()).data();
        int pieces = 0;
        // Data that is not an object counts as an empty cart. Otherwise each line's count arrives
        // as a string and is summed as an integer.
        if (cart.is_object())
            for (const auto& line : cart["goods_list"]) pieces += std::stoi(line["count"].get<std::string>());
        return pieces;
    };
    demo.script("cart/add", ScriptedAnswer::droppingConnection());
    EXPECT_EQ(add().status, 0);
    EXPECT_EQ(count(), 0) << "dropped before the work";
    demo.script("cart/add", ScriptedAnswer::losingAnswer());
    EXPECT_EQ(add().status, 0);
    EXPECT_EQ(count(), 1) << "done, the answer lost";
}

// A server stopped and started again is found where it was, with what it held.
TEST_F(ScriptedAnswers, AServerStartedAgainKeepsItsPortAndState) {
    // stop() closes the listener while the server object keeps its sessions and carts. start()
    // must come back on the same port that port() reports, so the earlier session headers still
    // reach the same state.
    auto session = demo.login();
    EXPECT_EQ(demo.post("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, session.headers()).code(), 0);
    int port = demo.port();
    demo.server().stop();
    EXPECT_EQ(demo.post("cart/get_info", {{"shop_id", "101"}}, session.headers()).status, 0)
        << "nobody listens";
    ASSERT_TRUE(demo.server().start().ok());
    EXPECT_EQ(demo.port(), port);
    auto cart = demo.post("cart/get_info", {{"shop_id", "101"}}, session.headers());
    EXPECT_EQ(cart.code(), 0) << "the session is still open";
    EXPECT_FALSE(cart.data().is_null()) << "the cart is still there";
}

// Two forms of delay are queued. delayedBy holds back the path's own answer (code 0), while
// after() holds back a scripted error (10001). Each call must take at least 300ms, measured on the
// monotonic clock.
TEST_F(ScriptedAnswers, DelayedAnswersArriveLate) {
    demo.script("public/city_list", ScriptedAnswer::delayedBy(300ms));
    demo.script("public/city_list", ScriptedAnswer::withError(10001, "x").after(300ms));
    for (int expectedCode : {0, 10001}) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(demo.post("public/city_list").code(), expectedCode);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    }
}

// The fixture is held through unique_ptr so reset() destroys it at a chosen moment, while a raw
// client is still waiting on a 60-second delay.
TEST(ScriptedAnswersOnStop, ALongDelayDoesNotHoldStopUp) {
    auto demo = std::make_unique<qbtest::DemoServerFixture>();
    demo->script("public/city_list", ScriptedAnswer::delayedBy(60s));
    // The raw client posts without a sign. The loop that follows waits until the server has
    // recorded the request, so the delay has surely begun before teardown starts.
    std::thread caller([port = demo->port()] {
        httplib::Client client("127.0.0.1", port);
        client.Post("/rest_2/public/city_list", "", "application/x-www-form-urlencoded");
    });
    while (demo->requests().empty()) std::this_thread::sleep_for(1ms);
    auto start = std::chrono::steady_clock::now();
    demo.reset();
    // Teardown must finish far sooner than the 60-second delay. The caller thread is joined only
    // afterwards, once stopping the server has ended its request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    caller.join();
}

// Fields and headers are recorded as received, including the sign that post added. Header lookup
// ignores case, requestsTo filters by path, and clearRequests empties the log.
TEST_F(ScriptedAnswers, RequestRecordKeepsPathFieldsAndHeaders) {
    demo.post("public/area_list", {{"city_id", "133"}}, {{"Token", "t"}, {"Uid", "7"}, {"Lang", "cn"}});
    demo.post("public/city_list");
    auto all = demo.requests();
    ASSERT_EQ(all.size(), 2u);
    const auto& first = all[0];
    EXPECT_EQ(first.path, "public/area_list");
    EXPECT_EQ(first.field("city_id"), "133");
    EXPECT_EQ(first.field("sign"), demo.sign({{"city_id", "133"}}));
    EXPECT_EQ(first.header("token"), "t") << "header names ignore case";
    EXPECT_EQ(first.header("Uid"), "7");
    EXPECT_EQ(demo.requestsTo("public/city_list").size(), 1u);
    demo.server().clearRequests();
    EXPECT_TRUE(demo.requests().empty());
}

}  // namespace
