/*
 * Checks what the app does at launch and when it comes back. The cases are a base page's
 * no-network overlay, the guide on first launch, splash pictures kept in Documents, and URLs
 * handed back by other apps. They also cover the foreground broadcast and badge, the five tabs and
 * the registry, outside-service keys, and chat-service logs that arrive late. Each test uses
 * ShellFixture, whose launch() marks the guide as seen unless passed false. Splash files are
 * written before launch() so that the launch finds them.
 */
#include "client/app/GuidePageController.h"
#include "client/data/NotificationNames.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/File.h"
#include "kit/base/Settings.h"
#include "kit/services/ChatService.h"
#include "kit/services/MapService.h"
#include "kit/services/ShareService.h"
#include "kit/services/WeChatClient.h"
#include "kit/ui/Alert.h"
#include "tests/client/app/ShellFixture.h"

namespace qb {

namespace {

using StartUpTest = ShellFixture;

// A page that counts its reloads.
class CountingPage : public BaseViewController {
public:
    // Counting requestData lets the test confirm that the overlay's reload button calls it.
    void requestData() override { ++reloads; }
    int reloads = 0;
};

void writeSplash(const std::string& name, const kit::Image& image) {
    // The folder is created first so that the PNG write has somewhere to go. A failed ASSERT
    // inside this void helper returns only from the helper, not from the test.
    ASSERT_TRUE(File::createFolder("Documents"));
    ASSERT_TRUE(image.writePNG(File::path(File::pathWithFoldType(name, File::Documents))));
}

TEST_F(StartUpTest, NoNetWorkOverlayComesOnceAndGoesWithTheNextAnswer) {
    auto page = std::make_shared<CountingPage>();
    page->loadViewIfNeeded();
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(NetWorkNotWork{});
    auto first = page->noNetWorkView();
    ASSERT_TRUE(first);
    // A second failure post must reuse the first overlay, not stack another one on top of it.
    center.post(NetWorkNotWork{});
    EXPECT_EQ(page->noNetWorkView(), first);
    EXPECT_EQ(page->view()->subviews().back(), first);

    auto reload = std::dynamic_pointer_cast<kit::Button>(first->subviews().at(0));
    ASSERT_TRUE(reload);
    EXPECT_EQ(reload->currentTitle(), "重新加载");
    // The button is 200 by 50 points, and its centre sits 60 points below the overlay's centre.
    EXPECT_EQ(reload->frame().size, (kit::Size{200, 50}));
    EXPECT_NEAR(reload->frame().midY(), first->bounds().midY() + 60, 0.01);
    // Touching reload calls requestData once but leaves the overlay in place. Only a NetWorkWorks
    // post removes it.
    reload->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(page->reloads, 1);
    EXPECT_TRUE(page->noNetWorkView());  // stays until an answer arrives

    center.post(NetWorkWorks{});
    EXPECT_FALSE(page->noNetWorkView());
    EXPECT_FALSE(first->superview());
    // After removal, a new failure builds a fresh overlay object rather than bringing back the old
    // one.
    center.post(NetWorkNotWork{});
    EXPECT_TRUE(page->noNetWorkView());
    EXPECT_NE(page->noNetWorkView(), first);
}

TEST_F(StartUpTest, FirstLaunchShowsTheGuideAndNoSplash) {
    // A splash picture is on disk, yet a launch with the guide unseen must show none.
    writeSplash("BanerImage.png", kit::Image::filled({10, 10}, kit::Color::red()));
    launch(false);
    ASSERT_TRUE(delegate->guideWindow());
    EXPECT_TRUE(delegate->guideWindow()->isKeyWindow());
    EXPECT_TRUE(delegate->window()->isHidden());
    EXPECT_TRUE(shell);  // built, not shown
    EXPECT_FALSE(delegate->splashView());

    auto guide = delegate->guideWindow()->rootViewControllerAs<GuidePageController>();
    ASSERT_TRUE(guide);
    // showApp closes the guide window, makes the main window key and records the guide as seen.
    guide->showApp();
    EXPECT_FALSE(delegate->guideWindow());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("IsShowGuidePage"));
}

TEST_F(StartUpTest, GuideDotFollowsTheSettledPage) {
    launch(false);
    auto guide = delegate->guideWindow()->rootViewControllerAs<GuidePageController>();
    ASSERT_TRUE(guide);
    // An offset of two scroll-view widths, followed by the deceleration callback, must move the
    // page dot to index 2.
    double W = guide->scroView()->bounds().width();
    guide->scroView()->setContentOffset({2 * W, 0});
    guide->didEndDecelerating(*guide->scroView());
    EXPECT_EQ(guide->p()->currentPage(), 2);
}

// Only the page shown and its neighbours have their pictures decoded; the others come with a swipe.
// The first frame waits for the shown page's picture alone: its neighbour's is read on a thread and
// comes on a later turn.
TEST_F(StartUpTest, GuidePicturesAreDecodedNearThePageShown) {
    launch(false);
    auto guide = delegate->guideWindow()->rootViewControllerAs<GuidePageController>();
    ASSERT_TRUE(guide);
    // Lists, in subview order, whether each image view in the scroll view has a picture yet.
    auto pictured = [&] {
        std::vector<bool> pages;
        for (const auto& view : guide->scroView()->subviews())
            if (auto picture = std::dynamic_pointer_cast<kit::ImageView>(view))
                pages.push_back(!picture->image().isNull());
        return pages;
    };
    EXPECT_EQ(pictured(), (std::vector<bool>{true, false, false, false}));
    // runUntil keeps the loop turning until page 1's picture is set. The test fails if the picture
    // never arrives.
    ASSERT_TRUE(app.runUntil([&]() -> bool { return pictured()[1]; })) << "the neighbour's picture arrives";
    EXPECT_EQ(pictured(), (std::vector<bool>{true, true, false, false}));
    // At page 2, pages 1 and 3 are neighbours and pages 0 and 1 are already loaded. All four are
    // checked straight away, without waiting.
    guide->scroView()->setContentOffset({2 * guide->scroView()->bounds().width(), 0});
    EXPECT_EQ(pictured(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(StartUpTest, LaterLaunchShowsTheStillPictureOverTheGifForThreeSeconds) {
    // The PNG is filled red and the GIF white, so a single pixel tells which file the splash
    // shows.
    writeSplash("BanerImage.png", kit::Image::filled({10, 10}, kit::Color::red()));
    writeSplash("BanerImage.gif", kit::Image::filled({10, 10}, kit::Color::whiteColor()));
    launch();
    EXPECT_FALSE(delegate->guideWindow());
    auto splash = std::dynamic_pointer_cast<kit::ImageView>(delegate->splashView());
    ASSERT_TRUE(splash);
    // The pixel must match the PNG's red fill, not the GIF's white.
    EXPECT_EQ(splash->image().pixel(0, 0), 0xff0000ffu);  // the still picture
    EXPECT_FALSE(splash->isUserInteractionEnabled());
    // The splash is still attached at 2.9 seconds and gone by 3.1, which brackets the three-second
    // limit.
    app.advance(2.9);
    EXPECT_TRUE(splash->superview());
    app.advance(0.2);
    EXPECT_FALSE(splash->superview());
    splash.reset();
    EXPECT_FALSE(delegate->splashView());  // nothing else keeps it
}

TEST_F(StartUpTest, ReturningUrlsGoWhereTheirHostSays) {
    launch();
    // The share service handles the "wxshare" scheme, and the WeChat client is registered under
    // "wxpay". The cases below test these two against the wallet's scheme.
    kit::ShareService::shared().setWeChatHandler({"wxshare", "secret", ""});
    ASSERT_TRUE(kit::WeChatClient::shared().registerApp("wxpay", "Quimbrel"));
    struct Case {
        std::string url;
        bool taken;
    };
    // Each case is a URL and whether deliverURL must report it as taken.
    const Case cases[] = {
        {"wxshare://safepay/?x=1", true},  // the share service takes it first
        {"AlipayQuimbrel://safepay/?{}", true},
        {"AlipayQuimbrel://platformapi/?{}", true},
        {"wxpay://Pay/?errCode=0", true},
        {"other://Pay/?errCode=0", false},  // the WeChat client refuses it
        {"AlipayQuimbrel://elsewhere/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::Application::shared().deliverURL(c.url), c.taken) << c.url;
    // The WeChat payment response shows its result: no alert is left for the next test.
    app.advance(0.1);
    // Closes any alert left open so that it does not leak into the next test.
    for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
}

TEST_F(StartUpTest, ReturningResultsReachTheirHandlers) {
    launch();
    ASSERT_TRUE(kit::WeChatClient::shared().registerApp("wxpay", "Quimbrel"));
    // A cancelled WeChat payment must still count as taken. It ends in one "支付结果" alert that
    // repeats the error code and string.
    ASSERT_TRUE(kit::Application::shared().deliverURL("wxpay://Pay/?errCode=-2&errStr=cancel"));
    // No payment waits: the wallet's result goes to the stand-by completion, which only logs it.
    ASSERT_TRUE(kit::Application::shared().deliverURL("AlipayQuimbrel://safepay/?resultStatus=9000"));
    app.advance(0.1);
    std::vector<std::shared_ptr<kit::Alert>> results;
    for (auto& alert : kit::Alert::visibleAlerts())
        if (alert->title() == "支付结果") results.push_back(alert);
    // Exactly one result alert must appear: the wallet's result only writes to the log.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->message(), "支付结果：失败！retcode = -2, retstr = cancel");
    results[0]->dismiss(0, false);
    // The log line shows the wallet's result as JSON with an empty memo and result and a
    // resultStatus of 9000.
    EXPECT_TRUE(
        app.log().contains("safepay result = {\"memo\":\"\",\"result\":\"\",\"resultStatus\":\"9000\"}"));
}

TEST_F(StartUpTest, ForegroundPostsStartOnceAndClearsTheBadge) {
    launch();
    kit::Application::shared().setApplicationIconBadgeNumber(3);
    kit::Application::shared().enterBackground();
    // The counter is made after entering the background, so it counts only the post sent on
    // returning to the foreground.
    auto starts = count<BackInForeground>();
    kit::Application::shared().enterForeground();
    EXPECT_EQ(*starts, 1);
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
}

TEST_F(StartUpTest, TabsHaveTheirTitlesAndColours) {
    launch();
    // The expected values for tabs 0 to 4, in order. The colours are compared as the hex strings
    // the app itself parses.
    const char* titles[] = {"首页", "附近店铺", "购物车", "我的店铺", "我的"};
    const char* selected[] = {"339966", "ff6569", "339966", "ff6569", "339966"};
    const char* pages[] = {"HomePageController", "ShopViewController", "ShoppingCartController",
                           "MyShopViewController", "UserCenterController"};
    ASSERT_EQ(shell->tabBar()->items().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(item(i)->title(), titles[i]);
        EXPECT_EQ(item(i)->selectedTitleAttributes()->foregroundColor, colorWithHexString(selected[i]));
        EXPECT_EQ(item(i)->unselectedTitleAttributes().foregroundColor, colorWithHexString("666666"));
        EXPECT_EQ(stack(i).viewControllers().at(0)->className(), pages[i]);
    }
    // Launch registers the shell, the home page and the window in WeakDictionary under these keys.
    EXPECT_EQ(WeakDictionary::objectForKey("TabBarController"), shell);
    EXPECT_EQ(WeakDictionary::objectForKey("HomePageController"), stack(0).viewControllers().at(0));
    EXPECT_EQ(WeakDictionary::objectForKey("window"), delegate->window());
}

TEST_F(StartUpTest, OutsideServicesStartWithTheConfiguredKeys) {
    struct Case {
        std::string mapKey;
        bool mapStarts;
    };
    // The test makes two launches: one with a map key and one with an empty key. With the empty
    // key the map service must not start and a failure must be logged.
    for (const auto& c : {Case{"map-key-1", true}, Case{"", false}}) {
        // Keeps any other vendor keys already stored. A stored value that is not an object is
        // replaced by an empty object.
        auto keys = kit::Settings::current().get("vendor_keys");
        if (!keys.is_object()) keys = nlohmann::json::object();
        keys["map"] = c.mapKey;
        keys["chat"] = "0123456789abcdef01234567";
        keys["wechat"] = "wxconfigured";
        kit::Settings::current().set("vendor_keys", keys);
        app.log().clear();
        launch();
        EXPECT_EQ(kit::MapService::shared().isStarted(), c.mapStarts) << c.mapKey;
        EXPECT_EQ(app.log().contains("baiduMap Manager start failed!"), !c.mapStarts) << c.mapKey;
        EXPECT_EQ(kit::ChatService::shared().appKey(), "0123456789abcdef01234567");
        EXPECT_EQ(kit::WeChatClient::shared().appId(), "wxconfigured");
        EXPECT_TRUE(delegate->window()->isKeyWindow());  // a failed map service stops nothing
        // Stops the map service so that the next pass starts from a stopped state.
        kit::MapService::shared().reset();
    }
}

TEST_F(StartUpTest, ChatServiceExceptionsGoToTheDebugLog) {
    launch();
    app.log().clear();
    // The report is logged only after kReportDelay, so the log is checked both before and after
    // the clock moves on.
    kit::ChatService::shared().reportException(401, "app key refused");
    EXPECT_FALSE(app.log().contains("chat service status 401: app key refused")) << "reported later";
    app.advance(kit::ChatService::kReportDelay);
    EXPECT_TRUE(app.log().contains("chat service status 401: app key refused"));
}

}  // namespace

}  // namespace qb
