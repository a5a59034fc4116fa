#include "client/core/NetWork.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "client/cart/CartCalls.h"
#include "client/catalog/CatalogCalls.h"
#include "client/core/NotificationNames.h"
#include "client/core/User.h"
#include "client/core/WeakDictionary.h"
#include "client/location/LocationCalls.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/net/HttpMulti.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

using demo::ScriptedAnswer;
using nlohmann::json;

namespace {

// An entry over a call of the table that sends `Request` and reads `Answer`: what the gateway does
// is the same whatever an entry sends and reads.
template <typename Request = NoFields, typename Answer = NoPayload>
Call<Request, Answer> entry(const ServerCall& how) {
    return {how};
}

// The usual call of these tests, and a quiet one; the server is scripted by their paths.
const ServerCall& kHow = calls::kCityList.how;
const char* const kPath = kHow.path;
const auto kCall = entry(kHow);
const ServerCall& kQuietHow = calls::kCartEditQuietly.how;
const char* const kQuietPath = kQuietHow.path;
const auto kQuietCall = entry(kQuietHow);

// A gateway test with a registered tab bar controller (the HUDs' host) and a record of broadcasts.
class NetWorkTest : public ClientTest {
protected:
    NetWorkTest() {
        tabBar->view()->setFrame(kit::Rect(0, 0, 375, 667));
        WeakDictionary::addObject(tabBar, "TabBarController");
        keep<RefreshEnded>();
        keep<NetWorkWorks>();
        keep<NetWorkNotWork>();
        keep<LoginNeeded>();
    }

    // Sends the usual call and waits for its end; answers the payload when it was answered.
    template <typename Request = NoFields>
    std::optional<json> call(const Request& request = {}) {
        std::optional<json> payload;
        NetWork::call(entry<Request, json>(kHow), request, [&](const CallResult<json>& result) {
            if (result.answer()) payload = *result.answer();
        });
        EXPECT_TRUE(app.waitForRequests());
        return payload;
    }

    std::vector<std::string> hudTexts() const { return qb::hudTexts(*tabBar->view()); }
    static std::vector<std::string> hudTexts(const kit::View& host) { return qb::hudTexts(host); }

    bool posted(const std::string& name) const {
        return std::find(broadcasts.begin(), broadcasts.end(), name) != broadcasts.end();
    }

    std::shared_ptr<kit::ViewController> tabBar = std::make_shared<kit::ViewController>();
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    // The gateway's broadcasts, by name.
    template <typename Event>
    void keep() {
        kit::NotificationCenter::defaultCenter().addObserver<Event>(
            observer, [this](const Event&) { broadcasts.push_back(Event::kName); });
    }

    std::vector<std::string> broadcasts;
};

TEST_F(NetWorkTest, EnvelopeTable) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::optional<json> payload;
        bool toast;
    };
    const Case cases[] = {
        {"code 0", ScriptedAnswer::withEnvelope(0, json{{"a", 1}}), json{{"a", 1}}, false},
        {"code text 0", ScriptedAnswer::withRawBody(R"({"code":"0","data":[1]})"), json::array({1}), false},
        {"code missing", ScriptedAnswer::withRawBody(R"({"data":"x"})"), json("x"), false},
        {"data null", ScriptedAnswer::withRawBody(R"({"code":0,"data":null})"), json(nullptr), false},
        {"data missing", ScriptedAnswer::withRawBody(R"({"code":0})"), std::nullopt, false},
        {"not json", ScriptedAnswer::withRawBody("<html>oops</html>"), std::nullopt, false},
        {"error with msg", ScriptedAnswer::withError(40001, "库存不足"), std::nullopt, true},
        {"error with empty msg", ScriptedAnswer::withError(40001, ""), std::nullopt, false},
        {"error without msg", ScriptedAnswer::withEnvelope(40001, json::object()), std::nullopt, false},
        {"error data not an object", ScriptedAnswer::withEnvelope(40001, "msg"), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        broadcasts.clear();
        app.server().script(kPath, c.answer);
        EXPECT_EQ(call(), c.payload);
        ASSERT_FALSE(broadcasts.empty());
        EXPECT_EQ(broadcasts.front(), "NetWorkWorkAwals");
        EXPECT_TRUE(posted("EndRfresh"));
        EXPECT_FALSE(posted("NetWorkNotWork"));
        auto texts = hudTexts();
        // The loading HUD is hiding; a toast, when shown, stays for its 3 s.
        bool toastShown = std::find(texts.begin(), texts.end(), "库存不足") != texts.end();
        EXPECT_EQ(toastShown, c.toast);
        app.advance(3.5);
        EXPECT_TRUE(hudTexts().empty());
    }
}

TEST_F(NetWorkTest, ExpiredSessionPostsLoginNeededBeforeLoggingOut) {
    for (int code : {20603, 10306, 10307}) {
        SCOPED_TRACE(code);
        kit::UserDefaults::standard().setObject("UserInfo", json{{"token", "t"}, {"user_id", "9"}});
        User::shareInstance().restore();
        bool loggedInWhenPosted = false;
        kit::NotificationCenter::defaultCenter().addObserver<LoginNeeded>(
            observer, [&](const LoginNeeded&) { loggedInWhenPosted = User::shareInstance().isLogin(); },
            kit::NotificationCenter::Observe::Unique);
        app.server().script(kPath, ScriptedAnswer::withError(code, "请重新登录"));
        EXPECT_EQ(call(), std::nullopt);
        EXPECT_TRUE(loggedInWhenPosted);
        EXPECT_FALSE(User::shareInstance().isLogin());
        EXPECT_EQ(NetWork::requestHeaders().get("Token"), "");
        EXPECT_EQ(NetWork::requestHeaders().get("Uid"), "9");
    }
}

TEST_F(NetWorkTest, ForcedUpdateAlertOpensTheAddressAndEndsTheApp) {
    app.server().script(kPath, ScriptedAnswer::withEnvelope(
                                   10104, json{{"msg", "请更新"}, {"app_url", "http://example.test/app"}}));
    call();
    auto alerts = kit::Alert::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(User::shareInstance().urlString(), "http://example.test/app");
    alerts[0]->clickButtonWithTitle("确定");
    app.advance(1);
    auto& application = kit::Application::shared();
    ASSERT_FALSE(application.openedURLs().empty());
    EXPECT_EQ(application.openedURLs().back(), "http://example.test/app");
    EXPECT_TRUE(application.isTerminated());
}

TEST_F(NetWorkTest, ForcedUpdateWithoutMessageShowsAndStoresNothing) {
    app.server().script(kPath,
                        ScriptedAnswer::withEnvelope(10104, json{{"msg", ""}, {"app_url", "http://x"}}));
    call();
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty());
    EXPECT_FALSE(User::shareInstance().urlString().has_value());
}

// No answer: the caller hears it after the broadcast (the server may have done the work), and hears
// of no answer or refusal.
TEST_F(NetWorkTest, FailuresHideTheHudAndPostNetWorkNotWork) {
    const std::pair<const char*, ScriptedAnswer> cases[] = {
        {"dropped", ScriptedAnswer::droppingConnection()},
        {"answer lost after the work", ScriptedAnswer::losingAnswer()},
        {"a proxy's bad gateway", ScriptedAnswer::withStatus(502, R"({"code":0,"data":1})")},
        {"unavailable", ScriptedAnswer::withStatus(503)},
        {"a proxy's time-out", ScriptedAnswer::withStatus(504, "<html></html>")},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        broadcasts.clear();
        app.server().script(kPath, answer);
        std::vector<std::string> heard;
        NetWork::call(kCall, {}, [&](const CallResult<NoPayload>& result) {
            if (result.answer()) heard.push_back("answered");
            if (result.refusal()) heard.push_back("refused");
            if (result.noAnswer()) heard.push_back(broadcasts.empty() ? "" : broadcasts.back());
        });
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(broadcasts, std::vector<std::string>{"NetWorkNotWork"});
        EXPECT_EQ(heard, std::vector<std::string>{"NetWorkNotWork"});
        app.advance(1);
        EXPECT_TRUE(hudTexts().empty());
    }
}

// An HTTP refusal is an answer of the server: no overlay, the envelope acted on when it says why,
// else the refusing status shown; the caller hears a refusal, neither an answer nor a lost network.
TEST_F(NetWorkTest, RefusalsAreAnswersThatRefuse) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"too large, with the server's envelope",
         ScriptedAnswer::withStatus(413, R"({"code":10004,"data":{"msg":"请求内容过大"}})"),
         {"请求内容过大"}},
        {"the demo server's own error page", ScriptedAnswer::withStatus(500), {"服务器错误"}},
        {"a page that is no envelope",
         ScriptedAnswer::withStatus(404, "<html>Not Found</html>"),
         {"服务器拒绝了请求(404)"}},
        {"an error without a message",
         ScriptedAnswer::withStatus(400, R"({"code":10002,"data":{}})"),
         {"服务器拒绝了请求(400)"}},
        {"a success code under a refusing status",
         ScriptedAnswer::withStatus(500, R"({"code":0,"data":1})"),
         {"服务器拒绝了请求(500)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        broadcasts.clear();
        app.server().script(kPath, c.answer);
        std::vector<std::string> heard;
        NetWork::call(kCall, {}, [&](const CallResult<NoPayload>& result) {
            if (result.answer()) heard.push_back("answered");
            if (result.refusal()) heard.push_back("refused");
            if (result.noAnswer()) heard.push_back("no answer");
        });
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(heard, std::vector<std::string>{"refused"});
        EXPECT_EQ(broadcasts, (std::vector<std::string>{"NetWorkWorkAwals", "EndRfresh"}));
        app.advance(0.5);  // the loading HUD fades out
        EXPECT_EQ(hudTexts(), c.toasts);
        app.advance(3.5);
    }

    kit::UserDefaults::standard().setObject("UserInfo", json{{"token", "t"}, {"user_id", "9"}});
    User::shareInstance().restore();
    app.server().script(kPath,
                        ScriptedAnswer::withStatus(401, R"({"code":20603,"data":{"msg":"请重新登录"}})"));
    EXPECT_EQ(call(), std::nullopt);
    EXPECT_TRUE(posted("LoginChaoShiNotification"))
        << "an expired session under a refusing status still ends";
    EXPECT_FALSE(User::shareInstance().isLogin());
}

// A typed call ends in exactly one of three ways, each told to the caller: answered (the payload
// read into the caller's type where it arrives), refused (code and message, after the gateway's own
// toast), or no answer.
struct City {
    std::string name;
    CheckedInteger count;
    static const RecordFields<City> kFields;
};
const RecordFields<City> City::kFields = {QB_FIELD(City, name), QB_FIELD(City, count)};

TEST_F(NetWorkTest, ACallEndsAnsweredRefusedOrWithoutAnswer) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::string end;
    };
    const Case cases[] = {
        {"answered", ScriptedAnswer::withEnvelope(0, json{{"name", 7}, {"count", "3"}}), "answered 7 3"},
        {"refused with a message", ScriptedAnswer::withError(40001, "库存不足"), "refused 40001 库存不足"},
        {"refused by HTTP status", ScriptedAnswer::withStatus(404, "<html></html>"), "refused 404 "},
        {"refused under a refusing status, as the envelope says",
         ScriptedAnswer::withStatus(413, R"({"code":10004,"data":{"msg":"请求内容过大"}})"),
         "refused 10004 请求内容过大"},
        {"yes without a payload", ScriptedAnswer::withRawBody(R"({"code":0})"), "refused 0 "},
        {"unreadable", ScriptedAnswer::withRawBody("<html>oops</html>"), "refused 0 "},
        {"no answer", ScriptedAnswer::droppingConnection(), "no answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.server().script(kPath, c.answer);
        std::vector<std::string> ends;
        NetWork::call(entry<NoFields, City>(kHow), {}, [&](const CallResult<City>& result) {
            if (auto city = result.answer())
                ends.push_back("answered " + city->name + " " + std::to_string(city->count.orZero()));
            if (auto refusal = result.refusal())
                ends.push_back("refused " + std::to_string(refusal->code) + " " + refusal->message);
            if (result.noAnswer()) ends.push_back("no answer");
        });
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(ends, std::vector<std::string>{c.end});
        app.advance(4);
    }
}

TEST_F(NetWorkTest, QuietCallShowsNoHudPostsNothingButStillActsOnTheEnvelope) {
    app.server().script(kQuietPath, ScriptedAnswer::droppingConnection());
    NetWork::call(kQuietCall, {});
    EXPECT_TRUE(hudTexts().empty());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(broadcasts.empty());

    app.server().script(kQuietPath, ScriptedAnswer::withError(40001, "库存不足"));
    NetWork::call(kQuietCall, {});
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(hudTexts(), std::vector<std::string>{"库存不足"});
    EXPECT_EQ(broadcasts, std::vector<std::string>{"EndRfresh"});
}

// A quiet call shows only what the answer says went wrong: a refusal's text or status, never a lost
// network.
TEST_F(NetWorkTest, QuietCallShowsOnlyTheServersRefusals) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"code 0 with data", ScriptedAnswer::withEnvelope(0, json{{"cart_id", 1}}), {}},
        {"code 0 without data", ScriptedAnswer::withRawBody(R"({"code":0})"), {}},
        {"refused", ScriptedAnswer::withError(40001, "商品已售罄"), {"商品已售罄"}},
        {"not json", ScriptedAnswer::withRawBody("<html>oops</html>"), {}},
        {"status 500", ScriptedAnswer::withStatus(500, R"({"code":0,"data":1})"), {"服务器拒绝了请求(500)"}},
        {"status 413",
         ScriptedAnswer::withStatus(413, R"({"code":10004,"data":{"msg":"请求内容过大"}})"),
         {"请求内容过大"}},
        {"status 503", ScriptedAnswer::withStatus(503, R"({"code":0,"data":1})"), {}},
        {"dropped", ScriptedAnswer::droppingConnection(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        broadcasts.clear();
        app.server().script(kQuietPath, c.answer);
        NetWork::call(entry<ShopRequest>(kQuietHow), {.shop_id = "101"});
        EXPECT_TRUE(hudTexts().empty());
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_FALSE(posted("NetWorkWorkAwals"));
        EXPECT_FALSE(posted("NetWorkNotWork"));
        EXPECT_EQ(hudTexts(), c.toasts);
        app.advance(3.5);
    }
}

TEST_F(NetWorkTest, QuietCallStillEndsAnExpiredSession) {
    kit::UserDefaults::standard().setObject("UserInfo", json{{"token", "t"}, {"user_id", "9"}});
    User::shareInstance().restore();
    app.server().script(kQuietPath, ScriptedAnswer::withError(20603, "请重新登录"));
    NetWork::call(kQuietCall, {});
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(posted("LoginChaoShiNotification"));
    EXPECT_FALSE(User::shareInstance().isLogin());
}

TEST_F(NetWorkTest, LoadingHudShowsWhileTheCallRuns) {
    NetWork::call(kCall, {});
    EXPECT_EQ(hudTexts(), std::vector<std::string>{"全力加载中..."});
    EXPECT_TRUE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    ASSERT_TRUE(app.waitForRequests());
    app.advance(4.0);
    EXPECT_TRUE(hudTexts().empty());
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
}

// Each call switches the indicator on, and off again 4 s after it began, even while a later call's
// 4 s still run; that later call switches it off again at its own time.
TEST_F(NetWorkTest, ActivityIndicatorGoesOffFourSecondsAfterEachCall) {
    auto visible = [] { return kit::Application::shared().isNetworkActivityIndicatorVisible(); };
    call();  // t = 0: off at 4
    app.advance(2.0);
    call();  // t = 2: off at 6
    app.advance(1.9);
    EXPECT_TRUE(visible());
    app.advance(0.2);  // t = 4.1
    EXPECT_FALSE(visible());
    app.advance(0.9);
    call();  // t = 5: off at 9
    EXPECT_TRUE(visible());
    app.advance(1.1);  // t = 6.1: the second call's time is up
    EXPECT_FALSE(visible());
    app.advance(1.9);
    call();            // t = 8: off at 12
    app.advance(1.1);  // t = 9.1: the third call's time is up
    EXPECT_FALSE(visible());
    app.advance(3.0);
    call();  // t = 12.1: a call after every earlier time is up gets its own 4 s
    app.advance(3.9);
    EXPECT_TRUE(visible());
    app.advance(0.2);
    EXPECT_FALSE(visible());
}

// A page presented over the shell covers its view: the loading HUD and the server's message go
// over the top-most presented page instead, and back to the shell once nothing is presented.
TEST_F(NetWorkTest, HudAndToastsGoOverTheTopMostPresentedPage) {
    auto window = std::make_shared<kit::Window>();
    window->setRootViewController(tabBar);
    window->makeKeyAndVisible();
    auto first = std::make_shared<kit::ViewController>();
    auto second = std::make_shared<kit::ViewController>();
    tabBar->presentViewController(first, false);
    first->presentViewController(second, false);
    app.advance(1);
    ASSERT_EQ(tabBar->presentedViewController(), first.get());
    ASSERT_EQ(first->presentedViewController(), second.get());

    app.server().script(kPath, ScriptedAnswer::withError(40001, "库存不足"));
    NetWork::call(kCall, {});
    EXPECT_EQ(hudTexts(*second->view()), std::vector<std::string>{"全力加载中..."});
    ASSERT_TRUE(app.waitForRequests());
    app.advance(1);
    EXPECT_EQ(hudTexts(*second->view()), std::vector<std::string>{"库存不足"});
    EXPECT_TRUE(hudTexts(*first->view()).empty());
    EXPECT_TRUE(hudTexts().empty());

    tabBar->dismissViewController(false);
    app.advance(4);
    NetWork::call(kCall, {});
    EXPECT_EQ(hudTexts(), std::vector<std::string>{"全力加载中..."});
    ASSERT_TRUE(app.waitForRequests());
}

TEST_F(NetWorkTest, SetDefaultSendsNothing) {
    EXPECT_EQ(NetWork::call(calls::kAddressSetDefault, {.address_id = "1"},
                            [](const CallResult<NoPayload>&) { FAIL(); }),
              std::nullopt);
    EXPECT_EQ(NetWork::call(calls::kAddressSetDefault, {.address_id = "1"}), std::nullopt);
    EXPECT_TRUE(hudTexts().empty());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(app.server().requestsTo("address/set_default").empty());
}

// An upload is made as its entry says, as every call is: never sent, quiet, or marking the cart.
TEST_F(NetWorkTest, UploadFollowsTheTable) {
    const char* path = api::kJoinShop;
    // The body block appends a file, as the uploads do: a text part of its own would be signed by
    // no one.
    auto photo = (app.home() / "photo.jpg").string();
    std::ofstream(photo) << "jpeg";
    auto upload = [&](ServerCall how, std::function<void()> ended = nullptr) {
        return NetWork::upload(
            entry<FormTexts, MessageAnswer>(how), {.texts = {{"name", "张三"}}},
            [photo](MultipartFormData& form) { form.appendPartWithFileURL(photo, "photo"); },
            [ended](const CallResult<MessageAnswer>&) {
                if (ended) ended();
            });
    };

    EXPECT_EQ(upload({.path = path, .sent = false}, [] { FAIL() << "an upload never sent ended"; }),
              std::nullopt);
    EXPECT_TRUE(hudTexts().empty());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(app.server().requestsTo(path).empty());

    bool ended = false;
    EXPECT_NE(upload({.path = path, .feedback = CallFeedback::Quiet}, [&] { ended = true; }), std::nullopt);
    EXPECT_TRUE(hudTexts().empty()) << "a quiet upload shows no loading HUD";
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(posted("NetWorkWorkAwals"));

    auto& user = User::shareInstance();
    user.setIsRefresh(false);
    upload({.path = path, .reloadsCart = true});
    EXPECT_TRUE(user.isRefresh());
    EXPECT_EQ(hudTexts(), std::vector<std::string>{"全力加载中..."});
    ASSERT_TRUE(app.waitForRequests());
    auto sent = app.server().requestsTo(path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("name"), "张三");
    EXPECT_EQ(sent[1].field("sign"), app.server().sign({{"name", "张三"}}));
    ASSERT_EQ(sent[1].files.size(), 1u);
    EXPECT_EQ(sent[1].files[0].fieldName, "photo");
}

TEST_F(NetWorkTest, CartRefreshFlagFollowsTheCall) {
    auto& user = User::shareInstance();
    NetWork::call(calls::kCartAddQuietly, {.shop_id = "1", .goods_id = "1"});
    EXPECT_FALSE(user.isRefresh());
    NetWork::call(calls::kCartAdd, {.shop_id = "1", .goods_id = "1"});
    EXPECT_TRUE(user.isRefresh());
    user.setIsRefresh(false);
    NetWork::call(calls::kCartInfo, {.shop_id = "1"});
    EXPECT_FALSE(user.isRefresh());
    ASSERT_TRUE(app.waitForRequests());
}

// A form of a number, an empty text and a null.
struct SampleForm {
    long long shop_id = 0;
    std::string remark{};
    json note{};
    static const RequestFields<SampleForm> kFields;
};
const RequestFields<SampleForm> SampleForm::kFields{QB_REQUEST_FIELD(SampleForm, shop_id),
                                                    QB_REQUEST_FIELD(SampleForm, remark),
                                                    QB_REQUEST_FIELD(SampleForm, note)};

TEST_F(NetWorkTest, FormCarriesAllFieldsPlusSignAndNoSignWithoutFields) {
    call(SampleForm{.shop_id = 12});
    call();
    auto requests = app.server().requestsTo(kPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].field("shop_id"), "12");
    EXPECT_TRUE(requests[0].hasField("remark"));
    EXPECT_TRUE(requests[0].hasField("note"));
    EXPECT_EQ(requests[0].field("sign"), app.server().sign({{"shop_id", "12"}}));
    EXPECT_FALSE(requests[1].hasField("sign"));
}

TEST_F(NetWorkTest, HeadersBeforeLoginAfterLoginAndAfterLogout) {
    auto headerOfLast = [&](const char* name) { return app.server().requests().back().header(name); };
    call();
    EXPECT_EQ(headerOfLast("Token"), "");
    EXPECT_EQ(headerOfLast("Uid"), "");
    EXPECT_EQ(headerOfLast("Os"), "iOS");
    EXPECT_EQ(headerOfLast("Lang"), "cn");
    EXPECT_EQ(headerOfLast("Utype"), "1");

    User::shareInstance().setDataWithDictionary(json{{"token", "abc"}, {"user_id", 42}});
    call();
    EXPECT_EQ(headerOfLast("Token"), "abc");
    EXPECT_EQ(headerOfLast("Uid"), "42");

    User::shareInstance().logOut();
    call();
    EXPECT_EQ(headerOfLast("Token"), "");
    EXPECT_EQ(headerOfLast("Uid"), "42");
}

TEST_F(NetWorkTest, HostileBodiesAreRefusedWithoutCrashOrHang) {
    const std::string deep(100000, '[');
    const std::string cases[] = {
        deep,
        "{\"code\":0,\"data\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
        R"({"code":0,"data":1e999999})",
        R"({"code":123456789012345678901234567890,"data":{"msg":"x"}})",
        "{\"code\":0,\"data\":\"\xff\xfe\"}",
        R"({"code":0,"data":"\ud800"})",
        R"({"code":0,"data":{"a":)",
        R"({"code":0,"data":1} trailing)",
        "",
    };
    for (const auto& body : cases) {
        app.server().script(kPath, ScriptedAnswer::withRawBody(body));
        EXPECT_EQ(call(), std::nullopt) << body.substr(0, 40);
        app.advance(3.5);
    }
    std::string big = "{\"code\":0,\"data\":\"" + std::string(10 << 20, 'a') + "\"}";
    app.server().script(kPath, ScriptedAnswer::withRawBody(big));
    auto payload = call();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->get_ref<const std::string&>().size(), std::size_t(10 << 20));
}

// The most connections that carried calls at one moment, from the server's record. A connection
// is open from the first call the server took on it to the last: the server records a call after
// reading it and before answering, so a connection the client closed to open another one never
// overlaps it, however slowly the server's threads run.
std::size_t mostConnectionsAtOnce(const std::vector<demo::ReceivedRequest>& requests) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> spans;  // port: first and last call
    for (std::size_t i = 0; i < requests.size(); ++i) {
        auto [span, added] = spans.try_emplace(requests[i].header("REMOTE_PORT"), i, i);
        span->second.second = i;
    }
    std::size_t most = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        auto open = std::count_if(spans.begin(), spans.end(), [i](const auto& span) {
            return span.second.first <= i && i <= span.second.second;
        });
        most = std::max(most, std::size_t(open));
    }
    return most;
}

TEST(MostConnectionsAtOnceTest, CountsConnectionsWhoseCallsInterleave) {
    auto calls = [](std::vector<std::string> ports) {
        std::vector<demo::ReceivedRequest> requests(ports.size());
        for (std::size_t i = 0; i < ports.size(); ++i) requests[i].headers["REMOTE_PORT"] = ports[i];
        return requests;
    };
    EXPECT_EQ(mostConnectionsAtOnce({}), 0u);
    EXPECT_EQ(mostConnectionsAtOnce(calls({"1", "1", "1"})), 1u);
    // One connection closed and another opened: one at a time.
    EXPECT_EQ(mostConnectionsAtOnce(calls({"1", "1", "2", "2", "3"})), 1u);
    EXPECT_EQ(mostConnectionsAtOnce(calls({"1", "2", "3", "1", "2", "3"})), 3u);
    EXPECT_EQ(mostConnectionsAtOnce(calls({"1", "2", "1", "3", "3", "4", "4"})), 2u);
}

// A page firing many calls at once: each is answered (none lost, none timed out), over no more
// connections at once than the client allows to one host.
TEST_F(NetWorkTest, BurstOfCallsIsAnsweredInFullOverAFewConnections) {
    constexpr int kCalls = 500;
    int answered = 0;
    for (int i = 0; i < kCalls; ++i)
        NetWork::call(entry<CityIdRequest>(calls::kAreaList.how), {.city_id = "133"},
                      [&](const CallResult<NoPayload>& result) {
                          if (result.answer()) ++answered;
                      });
    EXPECT_TRUE(app.waitForRequests(60));
    EXPECT_EQ(answered, kCalls);
    EXPECT_FALSE(posted("NetWorkNotWork"));
    auto requests = app.server().requests();
    ASSERT_EQ(requests.size(), std::size_t(kCalls));
    EXPECT_LE(mostConnectionsAtOnce(requests), std::size_t(kit::HttpMulti::kMaxConnectionsPerHost));
}

}  // namespace

}  // namespace qb
