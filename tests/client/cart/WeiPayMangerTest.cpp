/*
 * Tests for the WeChat payment manager. Payment responses are turned into a one-button result
 * alert and a log line, and the WeChat client is registered from the vendor keys in the settings.
 * Each case clears the app log first, so a later log check sees only the lines from that case.
 */
#include "client/cart/WeiPayManger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/Settings.h"
#include "kit/services/WeChatClient.h"
#include "kit/ui/Alert.h"
#include "tests/client/ClientTest.h"

namespace qb {

namespace {

class WeiPayMangerTest : public ClientTest {
protected:
    // Alerts left up by a failed assertion are dismissed so they do not show in the next test's
    // visibleAlerts.
    ~WeiPayMangerTest() override {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }
};

TEST_F(WeiPayMangerTest, PaymentResponsesShowTheirResult) {
    struct Case {
        kit::WeChatResponse response;
        const char* message;  // none: no alert
        const char* logged;
    };
    using Kind = kit::WeChatResponse::Kind;
    // Code 0 gives the success text. Any other payment code puts retcode and retstr into the
    // message. A response of another kind shows no alert.
    const std::vector<Case> cases = {
        {{Kind::Payment, 0, ""}, "支付结果：成功！", "支付成功－PaySuccess，retcode = 0"},
        {{Kind::Payment, -2, "用户取消"},
         "支付结果：失败！retcode = -2, retstr = 用户取消",
         "错误，retcode = -2, retstr = 用户取消"},
        {{Kind::Other, 0, ""}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        app.log().clear();
        WeiPayManger::sharedManager().onResp(c.response);
        auto alerts = kit::Alert::visibleAlerts();
        if (!c.message) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u) << c.message;
        EXPECT_EQ(alerts[0]->title(), "支付结果");
        EXPECT_EQ(alerts[0]->message(), c.message);
        EXPECT_EQ(alerts[0]->numberOfButtons(), 1);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
        EXPECT_TRUE(app.log().contains(c.logged)) << c.logged;
        alerts[0]->dismiss(0, false);
    }
}

TEST_F(WeiPayMangerTest, StartRegistersTheConfiguredApp) {
    // The vendor keys are saved and put back at the end, so the test's app id does not reach other
    // tests that read the shared settings.
    auto keys = kit::Settings::current().get("vendor_keys");
    kit::Settings::current().set("vendor_keys", {{"wechat", "wx00112233445566ff"}});
    WeiPayManger::initWeiXin();
    EXPECT_EQ(kit::WeChatClient::shared().appId(), "wx00112233445566ff");
    EXPECT_EQ(kit::WeChatClient::shared().appDescription(), "Quimbrel");
    kit::Settings::current().set("vendor_keys", keys);
}

}  // namespace

}  // namespace qb
