/*
 * Checks how the share manager fills the share service's sheet from the site host, the vendor keys
 * and the user's share choice. The fixture writes site_host and vendor_keys into the settings and
 * resets the shared service before and after each test, so sheets and keys from one test never
 * reach another. initSocialShare copies the keys into the service and its WeChat and QQ handlers.
 * shareWithWithController picks the link, text, image and title from User's share type and the
 * given data, and shows one sheet listing four targets. Choices "2" and "3" are used up to "0"
 * after sharing, while other values are left as they were.
 */
#include "client/core/ShareManger.h"

#include "client/app/SocialShare.h"
#include "client/data/User.h"
#include "kit/base/Settings.h"
#include "kit/services/ShareService.h"
#include "kit/ui/ViewController.h"
#include "tests/client/ClientTest.h"

namespace qb {

using nlohmann::json;

namespace {

// Every sheet lists these four targets in this order and gives each the same link and title.
const std::vector<std::string> kTargets = {"qq", "wxsession", "wxtimeline", "qzone"};

class ShareMangerTest : public ClientTest {
protected:
    ShareMangerTest() {
        auto& settings = kit::Settings::current();
        settings.set("site_host", "http://site.test/");
        settings.set("vendor_keys", json{{"share", "0123456789abcdef01234567"},
                                         {"wechat", "wx0123456789abcdef"},
                                         {"wechat_secret", "0123456789abcdef0123456789abcdef"},
                                         {"qq", "1101234567"},
                                         {"qq_key", "Ab28Hc60Qx94Kx45"}});
        // The service is shared, so it is reset after the settings change and again in the
        // destructor.
        service.reset();
    }
    ~ShareMangerTest() override { service.reset(); }

    kit::ShareService& service = kit::ShareService::shared();
    std::shared_ptr<kit::ViewController> page = std::make_shared<kit::ViewController>();
};

TEST_F(ShareMangerTest, StartUpGivesTheServiceItsKeys) {
    initSocialShare();
    EXPECT_EQ(service.appKey(), "0123456789abcdef01234567");
    EXPECT_EQ(service.weChatHandler().appId, "wx0123456789abcdef");
    EXPECT_EQ(service.weChatHandler().secretOrKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(service.qqHandler().appId, "1101234567");
    EXPECT_EQ(service.qqHandler().secretOrKey, "Ab28Hc60Qx94Kx45");
    EXPECT_EQ(service.weChatHandler().defaultLink, "http://site.test/download/");
    EXPECT_EQ(service.qqHandler().defaultLink, "http://site.test/download/");
}

TEST_F(ShareMangerTest, SheetContentFollowsTheShareChoice) {
    const json given = {{"url", "http://site.test/order/7"}, {"content", "我下单了"}, {"title", "好吃"}};
    const std::string activityText = "~Quimbrel给您派大奖~ 快来刮分千万红包优惠券吧！！！手慢无哦~~";
    const std::string downloadText =
        "Quimbrel美味线上优惠购，大礼送不停；更有千种商品任您挑选，方便快捷送到家";
    struct Case {
        const char* name;
        std::optional<std::string> shareType;
        std::optional<json> data;
        ShareManger::Content shared;
        std::optional<std::string> shareTypeAfter;
    };
    // "2" shares the fixed activity page and texts. "3" shares the given url, content and title,
    // turning a numeric url into "7" and filling missing keys or missing data with empty strings.
    // No choice, "0" and any other value share the download page. Only "2" and "3" leave the
    // choice at "0".
    const Case cases[] = {
        {"activity",
         "2",
         given,
         {"http://site.test/activity/ticket_activity", activityText, "20160214_bg2", "您的口袋便捷超市"},
         "0"},
        {"given content", "3", given, {"http://site.test/order/7", "我下单了", "20160214_bg2", "好吃"}, "0"},
        {"given content without its keys", "3", json{{"url", 7}}, {"7", "", "20160214_bg2", ""}, "0"},
        {"given content without data", "3", std::nullopt, {"", "", "20160214_bg2", ""}, "0"},
        {"no choice",
         std::nullopt,
         given,
         {"http://site.test/download/", downloadText, "app_logo", "您的口袋便捷超市"},
         std::nullopt},
        {"used-up choice",
         "0",
         std::nullopt,
         {"http://site.test/download/", downloadText, "app_logo", "您的口袋便捷超市"},
         "0"},
        {"unknown choice",
         "5",
         given,
         {"http://site.test/download/", downloadText, "app_logo", "您的口袋便捷超市"},
         "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restoring the user clears the share type, so the "no choice" case expects it to stay
        // unset.
        User::shareInstance().restore();
        if (c.shareType) User::shareInstance().setShareType(*c.shareType);
        // The fixture owns the page, so the raw pointer stays valid for the call.
        ShareManger::shareWithWithController(page.get(), c.data);

        ASSERT_FALSE(service.sheets().empty());
        // back() is this case's sheet, because earlier cases' sheets stay in the list.
        const auto& sheet = service.sheets().back();
        EXPECT_TRUE(service.isSheetShown());
        EXPECT_EQ(sheet.appKey, "0123456789abcdef01234567");
        EXPECT_EQ(sheet.targets, kTargets);
        EXPECT_EQ(sheet.text, c.shared.text);
        EXPECT_EQ(sheet.imageName, c.shared.imageName);
        for (const auto& target : kTargets) {
            SCOPED_TRACE(target);
            EXPECT_EQ(sheet.links.at(target), c.shared.link);
            EXPECT_EQ(sheet.titles.at(target), c.shared.title);
        }
        EXPECT_EQ(User::shareInstance().shareType(), c.shareTypeAfter);
    }
}

}  // namespace

}  // namespace qb
