/*
 * Exercises the shared service clients (wallet, WeChat, share sheet, push, chat and URL opener) on
 * the fixture's virtual clock. Most checks confirm that each answer reaches its callback or
 * delegate only after the clock advances, never inside the call. Every test starts and ends with
 * resetAll, so scripted results, handlers and installed apps from one test cannot reach the next.
 * Hand-offs to other apps are watched through the InstalledApps onHandOff hook.
 * RunLoop::main().runUntil waits for answers that need more than virtual time to pass.
 */
#include <optional>

#include "kit/base/Device.h"
#include "kit/base/Digest.h"
#include "kit/base/RunLoop.h"
#include "kit/services/ChatService.h"
#include "kit/services/ChatViewController.h"
#include "kit/services/InstalledApps.h"
#include "kit/services/PushService.h"
#include "kit/services/ShareService.h"
#include "kit/services/WalletClient.h"
#include "kit/services/WeChatClient.h"
#include "kit/ui/Application.h"
#include "tests/kit/services/ServicesFixture.h"
#include "tests/kit/services/WalletOrders.h"

using namespace kit;

namespace {

class ServiceClientsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetAll();
    }
    void TearDown() override {
        resetAll();
        ServicesFixture::TearDown();
    }
    // Runs in both SetUp and TearDown, so every singleton is cleared again even when a test stops
    // partway through an assertion.
    static void resetAll() {
        ShareService::shared().reset();
        WalletClient::shared().reset();
        WeChatClient::shared().reset();
        PushService::shared().reset();
        ChatService::shared().reset();
        InstalledApps::shared().setDefaultApps({});  // the phone's own apps alone
        Application::shared().reset();
        Device::current().reset();
    }
};

// What the platform tells the app about its registration for remote notifications.
struct RegistrationLog : ApplicationDelegate {
    // Each delegate callback appends one line, so a test can compare the whole sequence of tokens
    // and errors in the order they arrived.
    std::vector<std::string> calls;
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& token) override {
        // The token is stored as hexText so it compares equal to an expected string built the same
        // way from phoneDeviceToken.
        calls.push_back("token " + hexText(token));
    }
    void didFailToRegisterForRemoteNotifications(const std::string& error) override {
        calls.push_back("error " + error);
    }
};

}  // namespace

TEST_F(ServiceClientsTest, WalletAnswersLaterWithTheScriptedStatus) {
    auto& wallet = WalletClient::shared();
    const auto& merchant = qbtest::RsaKeys::merchant();
    // The configuration holds the return scheme, the merchant's public key that order signatures
    // are checked against, and the platform's private key that notices are signed with.
    wallet.configure({"AlipayQuimbrel", merchant.publicPem, qbtest::RsaKeys::platform().privatePem});
    std::vector<std::string> statuses;
    auto collect = [&](const nlohmann::json& result) { statuses.push_back(result["resultStatus"]); };
    std::vector<std::string> handOffs;
    InstalledApps::shared().onHandOff = [&](const HandOff& handOff) {
        handOffs.push_back(handOff.app + ": " + handOff.subject);
    };
    // The scripted status answers only the next payment, T1; later payments get their own outcome.
    wallet.scriptResultStatus("6001");
    wallet.payOrder(
        signedOrder(R"(partner="1"&out_trade_no="T1"&subject="薯片"&total_fee="26.00")", merchant),
        "AlipayQuimbrel", collect);
    wallet.payOrder(signedOrder(R"(partner="2"&out_trade_no="T2"&subject="饼干"&total_fee="9.90")", merchant),
                    "AlipayQuimbrel", collect);
    // An order with no readable fields is still answered, as a failure.
    wallet.payOrder("not an order", "AlipayQuimbrel", collect);
    // payOrder only hands off to the wallet; no completion runs until the loop turns.
    EXPECT_TRUE(statuses.empty());
    // The wallet shows what it pays and how that ends; the host tells it, no wallet being there.
    EXPECT_EQ(handOffs, (std::vector<std::string>{
                            "the wallet app: pays 26.00 for \"薯片\" (trade T1): 用户中途取消",
                            "the wallet app: pays 9.90 for \"饼干\" (trade T2): 支付成功",
                            "the wallet app: an order it cannot read: 订单支付失败",
                        }));
    // One second lets T1 and the unreadable order answer. The signed T2 still has its notice post
    // outstanding, so runUntil turns the loop for up to 5 seconds until all three have answered.
    advance(1);
    // The paid one waits for its notice (to no address here) to fail first.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return statuses.size() == 3; }, 5.0));
    // Answers come in completion order, not call order: T1's scripted 6001, then 4000 for the
    // unreadable order, and only then 9000 for the paid T2.
    EXPECT_EQ(statuses, (std::vector<std::string>{"6001", "4000", "9000"}));
    // Every attempt is recorded, the unreadable order included, each with the scheme it was asked
    // to return to.
    ASSERT_EQ(wallet.payments().size(), 3u);
    EXPECT_EQ(wallet.payments()[0].scheme, "AlipayQuimbrel");

    // No payment is waiting now, so the URL's result goes to the callback passed here. It is still
    // delivered on a later loop turn rather than inside the call.
    wallet.processOrderWithPaymentResult(
        "AlipayQuimbrel://safepay/?resultStatus=4000&memo=%E5%A4%B1%E8%B4%A5", collect);
    EXPECT_EQ(statuses.size(), 3u);
    advance(0.01);
    EXPECT_EQ(statuses.back(), "4000");
}

TEST_F(ServiceClientsTest, WeChatTakesOnlyItsOwnUrlsAndAnswersLater) {
    auto& weChat = WeChatClient::shared();
    ASSERT_TRUE(weChat.registerApp("wx0123456789abcdef", "Quimbrel"));
    std::optional<WeChatResponse> response;
    auto handler = [&](const WeChatResponse& r) { response = r; };
    // A URL whose scheme is not the registered app id is declined, and its handler never runs.
    EXPECT_FALSE(weChat.handleOpenURL("AlipayQuimbrel://safepay/?resultStatus=9000", handler));
    // The registered id's scheme is taken. The pay host marks the response as a payment, and
    // errCode and errStr fill its code and text.
    ASSERT_TRUE(weChat.handleOpenURL("wx0123456789abcdef://pay/?errCode=-2&errStr=cancel", handler));
    EXPECT_FALSE(response);
    advance(0.01);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->kind, WeChatResponse::Kind::Payment);
    EXPECT_EQ(response->errorCode, -2);
    EXPECT_EQ(response->errorText, "cancel");
    // isInstalled checks InstalledApps for weixin at each call, so installing and uninstalling
    // flip it without registering again.
    InstalledApps::shared().install("weixin");
    EXPECT_TRUE(weChat.isInstalled());
    InstalledApps::shared().uninstall("weixin");
    EXPECT_FALSE(weChat.isInstalled());
}

TEST_F(ServiceClientsTest, ShareSheetRecordsContentAndReportsTheChosenOutcome) {
    auto& share = ShareService::shared();
    // Each handler's id later decides which URL schemes handleOpenURL accepts.
    share.setWeChatHandler({"wx0123456789abcdef", "secret", "http://site/download/"});
    share.setQQHandler({"1104000000", "key", "http://site/download/"});
    share.setLink("wxsession", "http://site/activity");
    share.setTitle("wxsession", "您的口袋便捷超市");
    EXPECT_FALSE(share.choose("qq", ShareOutcome::Success)) << "no sheet is up";
    // A null page still records the sheet, with the per-target links set before it was shown.
    share.showShareSheet(nullptr, "appkey", "text", "app_logo", {"qq", "wxsession", "wxtimeline", "qzone"});
    ASSERT_EQ(share.sheets().size(), 1u);
    EXPECT_EQ(share.sheets()[0].links.at("wxsession"), "http://site/activity");
    // Only the targets passed to showShareSheet can be chosen.
    EXPECT_FALSE(share.choose("weibo", ShareOutcome::Success)) << "not on the sheet";

    std::vector<std::pair<std::string, ShareOutcome>> results;
    share.onShareResult = [&](const std::string& target, ShareOutcome outcome) {
        results.emplace_back(target, outcome);
    };
    std::vector<std::string> handOffs;
    InstalledApps::shared().onHandOff = [&](const HandOff& handOff) {
        handOffs.push_back(handOff.app + ": " + handOff.subject);
    };
    // Choosing closes the sheet at once, but onShareResult hears the outcome only on a later loop
    // turn.
    EXPECT_TRUE(share.choose("wxtimeline", ShareOutcome::Cancelled));
    EXPECT_TRUE(results.empty());
    advance(0.01);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, ShareOutcome::Cancelled);
    EXPECT_FALSE(share.isSheetShown());
    // A new sheet with wxsession alone, whose choice below is reported as shared.
    share.showShareSheet(nullptr, "appkey", "text", "app_logo", {"wxsession"});
    EXPECT_TRUE(share.choose("wxsession", ShareOutcome::Success));
    // The target app the sheet handed the text (and that target's link) to, and how it answered.
    EXPECT_EQ(handOffs,
              (std::vector<std::string>{"微信朋友圈: shares \"text\": cancelled",
                                        "微信好友: shares \"text\" with http://site/activity: shared"}));

    // The WeChat handler's id is taken as a scheme, and so is tencent followed by the QQ id; the
    // wallet's scheme is declined.
    EXPECT_TRUE(share.handleOpenURL("wx0123456789abcdef://platformId=wechat"));
    EXPECT_TRUE(share.handleOpenURL("tencent1104000000://qzapp"));
    EXPECT_FALSE(share.handleOpenURL("AlipayQuimbrel://safepay/"));
}

// Registering for notifications is answered later, as on a phone: the application's delegate gets
// the phone's device token, the same one each time, or the error lined up.
TEST_F(ServiceClientsTest, PushRegistrationGivesThePhonesDeviceTokenLater) {
    auto log = std::make_shared<RegistrationLog>();
    Application::shared().setDelegate(log);
    // The phone's device token depends on identifierForVendor, so fixing the identifier fixes the
    // token the test expects.
    Device::current().setIdentifierForVendor("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    auto& push = PushService::shared();
    const std::string token = hexText(PushService::phoneDeviceToken());
    // The expected token is 64 characters long.
    EXPECT_EQ(token.size(), 64u);

    // The registered flag and kinds are set inside the call; only the delegate callback waits for
    // the loop.
    push.registerForRemoteNotificationTypes(PushService::Badge | PushService::Alert);
    EXPECT_TRUE(Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_EQ(push.registeredKinds(), unsigned(PushService::Badge | PushService::Alert));
    EXPECT_TRUE(log->calls.empty()) << "never inside the call";
    advance(1);
    // The scripted error answers the next registration only. The registration after it gets the
    // same token as the first.
    push.scriptRegistrationError("no network");
    push.registerForRemoteNotificationTypes(PushService::Badge);
    advance(1);
    push.registerForRemoteNotificationTypes(PushService::Badge);
    advance(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"token " + token, "error no network", "token " + token}));

    Device::current().setIdentifierForVendor("0D7A1B52-6A3F-4C39-9E1B-2F8E5C7D4A60");
    EXPECT_NE(hexText(PushService::phoneDeviceToken()), token) << "another phone, another token";
}

TEST_F(ServiceClientsTest, PushAliasAndTagsApplyOnlyOnSuccess) {
    auto& push = PushService::shared();
    // The bytes are kept as lowercase hex, two digits per byte with leading zeros: 0x0a, 0xff,
    // 0x00, 0x7b gives 0aff007b.
    push.registerDeviceToken({0x0a, 0xff, 0x00, 0x7b});
    EXPECT_EQ(push.deviceToken(), "0aff007b");

    std::vector<int> codes;
    auto callback = [&](int code, const auto&, const auto&) { codes.push_back(code); };
    // The scripted 6002 answers only the alias call, which is then not kept. The tag call after it
    // gets 0 and its tags are stored.
    push.scriptResultCode(6002);
    push.setTagsAndAlias(std::nullopt, "13800000000", callback);
    push.setTagsAndAlias(std::set<std::string>{"杭州市", "浙江省"}, std::nullopt, callback);
    EXPECT_TRUE(codes.empty());
    advance(1);
    EXPECT_EQ(codes, (std::vector<int>{6002, 0}));
    EXPECT_EQ(push.alias(), "") << "the failed alias is not kept";
    EXPECT_EQ(push.tags(), (std::set<std::string>{"杭州市", "浙江省"}));

    bool ready = false;
    push.onNetworkDidSetup = [&] { ready = true; };
    // The network-setup callback is deferred like every other answer.
    push.setupWithOptions({});
    EXPECT_FALSE(ready);
    advance(1);
    EXPECT_TRUE(ready);
}

TEST_F(ServiceClientsTest, ChatPageCarriesTheIdentity) {
    auto& chat = ChatService::shared();
    // An empty key is refused; a non-empty one starts the service.
    EXPECT_FALSE(chat.start(""));
    EXPECT_TRUE(chat.start("0123456789abcdef01234567"));
    // The user info set here comes back as the chat page's identity.
    chat.setUserInfo({{"appUserName", "13800000000"}, {"appUserId", "42"}, {"tel", "13800000000"}}, nullptr);
    auto page = chat.makeChatPage();
    page->setDeviceToken("0aff");
    EXPECT_EQ(page->identity()["appUserId"], "42");
    EXPECT_TRUE(page->extraInfo().is_object());
    EXPECT_EQ(page->title(), "在线客服");
    page->loadViewIfNeeded();
    EXPECT_FALSE(page->view()->subviews().empty());
    // Each token that goes offline is recorded in order.
    chat.goOffline("0aff");
    EXPECT_EQ(chat.offlineTokens(), (std::vector<std::string>{"0aff"}));
}

TEST_F(ServiceClientsTest, ChatReportsExceptionsLaterToItsReceiver) {
    auto& chat = ChatService::shared();
    std::vector<std::string> reports;
    auto receiver = [&](int status, const std::string& desc) {
        reports.push_back(std::to_string(status) + " " + desc);
    };
    // This report comes before start, with no receiver given, and never reaches the list.
    chat.reportException(1, "not started");
    ASSERT_TRUE(chat.start("0123456789abcdef01234567", receiver));
    chat.reportException(2, "first");
    chat.reportException(3, "second");
    EXPECT_TRUE(reports.empty());
    // Both reports arrive together after kReportDelay, in the order they were made.
    advance(ChatService::kReportDelay);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 first", "3 second"}));

    chat.reportException(4, "dropped");
    chat.reset();  // a new run hears nothing of the old one
    advance(1);
    EXPECT_EQ(reports.size(), 2u);
    ASSERT_TRUE(chat.start("0123456789abcdef01234567"));
    // Started without a receiver, so this report reaches no one.
    chat.reportException(5, "nobody listens");
    advance(1);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ServiceClientsTest, UrlOpenerKnowsInstalledSchemesAndRecordsEveryUrl) {
    auto& app = Application::shared();
    // Default apps name installed schemes, attach makes the application ask InstalledApps, and
    // iosamap is then uninstalled. Only baidumap and the phone's own tel open.
    InstalledApps::shared().setDefaultApps({{"baidumap", "百度地图"}, {"iosamap", "高德地图"}});
    InstalledApps::shared().attach(app);
    InstalledApps::shared().uninstall("iosamap");
    struct Case {
        const char* url;
        bool opens;
    };
    // canOpenURL and openURL must agree for every case, including a string that is not a URL.
    for (auto [url, opens] : {Case{"baidumap://map/direction?origin=1,2&destination=3,4&mode=driving", true},
                              Case{"iosamap://navi?sourceApplication=x", false}, Case{"tel://10086", true},
                              Case{"unknownapp://x", false}, Case{"not a url", false}}) {
        EXPECT_EQ(app.canOpenURL(url), opens) << url;
        EXPECT_EQ(app.openURL(url), opens) << url;
    }
    // Every attempt is recorded, failed and malformed ones too: five cases give five entries.
    EXPECT_EQ(app.openedURLs().size(), 5u);
}

// No other app shows here: each URL an installed app opens says which app came up and with what,
// readable (escapes decoded). A call needs a number: the bare scheme only asks whether the phone
// can call.
TEST_F(ServiceClientsTest, EachUrlAnAppOpensIsToldAsAHandOff) {
    auto& app = Application::shared();
    auto& apps = InstalledApps::shared();
    apps.setDefaultApps({{"baidumap", "百度地图"}, {"iosamap", "高德地图"}});
    apps.attach(app);
    apps.uninstall("iosamap");
    // An app installed with no display name is named by its scheme in the hand-off.
    apps.install("sometool");
    std::optional<HandOff> told;
    apps.onHandOff = [&](const HandOff& handOff) { told = handOff; };
    struct Case {
        const char* url;
        const char* app;  // null: no hand-off
        const char* subject;
    };
    const Case cases[] = {
        {"tel://4008123456", "the phone app", "a call to 4008123456"},
        {"tel:010-65550000", "the phone app", "a call to 010-65550000"},
        {"tel://", nullptr, nullptr},
        {"https://m.quimbrel.test/app?v=2", "the browser", "https://m.quimbrel.test/app?v=2"},
        {"baidumap://map/direction?origin=1,2&src=%E4%BE%BF%E6%8D%B7", "百度地图",
         "baidumap://map/direction?origin=1,2&src=便捷"},
        {"sometool://open", "sometool", "sometool://open"},
        {"iosamap://navi?lat=1", nullptr, nullptr},
        {"unknownapp://x", nullptr, nullptr},
    };
    for (const auto& [url, name, subject] : cases) {
        // Cleared on each pass so an earlier hand-off cannot satisfy this case.
        told.reset();
        (void)app.openURL(url);  // whether it opened is the opener's own test
        if (!name) {
            EXPECT_FALSE(told) << url;
            continue;
        }
        ASSERT_TRUE(told) << url;
        EXPECT_EQ(told->app, name) << url;
        EXPECT_EQ(told->subject, subject) << url;
    }
}
