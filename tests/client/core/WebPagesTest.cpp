/*
 * Checks the activity page and the base web page (help, agreement) on the fixture's tab shell with
 * the scripted web engine. Pages are pushed on the first tab, the engine's start, send, fail and
 * finish calls play the web side, and the tests read back loaded addresses, bridge answers, the
 * load bar, titles, the tab and navigation bars, share sheets and the stored acts dictionary. The
 * share service is reset on setup and teardown, and logIn or logOut sets the session where
 * identity matters. Every message to the registered handler is answered, but it is obeyed only
 * while the page's current address is on the site.
 */
#include <gtest/gtest.h>

#include "client/core/BaseWebViewController.h"
#include "client/core/LoginController.h"
#include "client/core/WebBridge.h"
#include "client/core/WebViewController.h"
#include "client/data/CityModel.h"
#include "client/data/NotificationNames.h"
#include "client/data/SiteAddress.h"
#include "client/data/UserDefaultsKeys.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/ShareService.h"
#include "kit/ui/NavigationBar.h"
#include "tests/client/core/WebPageFixture.h"

namespace qb {
namespace {

using nlohmann::json;

class WebPages : public WebPageFixture {
protected:
    WebPages() { kit::ShareService::shared().reset(); }
    ~WebPages() override { kit::ShareService::shared().reset(); }

    // Any JSON, including non-strings, is wrapped as the banner's url so bad addresses can be
    // tried.
    static std::shared_ptr<BannerModel> advert(const json& url) {
        return BannerModel::initWithDictionary(json{{"url", url}});
    }
    static void setCity(const std::string& cityId, const std::string& provinceId) {
        auto city = std::make_shared<CityModel>();
        city->city_id = cityId;
        city->province_id = provinceId;
        User::shareInstance().setCityModel(city);
    }
    // An activity page of the site, pushed and shown.
    std::shared_ptr<WebViewController> openActivity(const std::string& path = "/app/activity/101") {
        auto page = std::make_shared<WebViewController>();
        page->setModel(advert(siteAddress(path)));
        page->setIsShowTabBar(true);
        push(page);
        engine(*page->webView()).start();
        return page;
    }
    // The assertion is the token, empty when absent, followed by the user id; logged-out loads
    // send 0 instead.
    static std::string assertionOfSession() {
        return User::shareInstance().token().value_or("") + User::shareInstance().user_id();
    }
};

TEST_F(WebPages, TheActivityAddressCarriesCityAndIdentityOnlyToTheSite) {
    const std::string site = siteAddress("/app/activity/101");
    struct Case {
        const char* name;
        bool loggedIn;
        std::string url;
        std::string cityId, provinceId;
        std::string loaded;  // "$" stands for the session's assertion
    };
    // City, assertion and province go after "?" even when a query already exists, values are
    // percent-escaped, an empty city falls back to 133 and 18, and only the site's host gets the
    // session assertion; other hosts, even one whose name begins with the site address, get 0.
    const Case cases[] = {
        {"logged out", false, site, "205", "20", site + "?city_id=205&assertion=0&province_id=20"},
        {"logged in", true, site, "205", "20", site + "?city_id=205&assertion=$&province_id=20"},
        {"with a query", true, site + "?from=home", "205", "20",
         site + "?from=home?city_id=205&assertion=$&province_id=20"},
        {"no city", false, site, "", "", site + "?city_id=133&assertion=0&province_id=18"},
        {"another host", true, "http://other.test/act/1", "205", "20",
         "http://other.test/act/1?city_id=205&assertion=0&province_id=20"},
        {"a host only starting like the site", true, app.serverAddress() + ".other.test/act", "205", "20",
         app.serverAddress() + ".other.test/act?city_id=205&assertion=0&province_id=20"},
        {"values holding query syntax", false, site, "2&x=1", "20#",
         site + "?city_id=2%26x%3D1&assertion=0&province_id=20%23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session changes per case, so it is set before the page is made.
        if (c.loggedIn)
            logIn();
        else
            User::shareInstance().logOut();
        setCity(c.cityId, c.provinceId);
        auto page = std::make_shared<WebViewController>();
        page->setModel(advert(c.url));
        push(page);
        std::string expected = c.loaded;
        // "$" is replaced here because the token exists only after logIn.
        if (auto at = expected.find('$'); at != std::string::npos)
            expected.replace(at, 1, assertionOfSession());
        EXPECT_EQ(qbtest::ScriptedWebEngine::loadsOf(*page->webView()), std::vector<std::string>{expected});
        if (c.cityId.empty()) {
            EXPECT_EQ(User::shareInstance().cityModel()->city_id, "133") << "the default city kept";
        }
        // Popping without animation leaves only the root for the next case.
        stack().popToRootViewController(false);
    }
}

TEST_F(WebPages, AnAdvertWithoutAddressLoadsNothing) {
    // An empty string, null or a number loads nothing and keeps the default title.
    for (const json& url : {json(""), json(), json(5)}) {
        auto page = std::make_shared<WebViewController>();
        page->setModel(advert(url));
        push(page);
        EXPECT_TRUE(qbtest::ScriptedWebEngine::loadsOf(*page->webView()).empty()) << url.dump();
        EXPECT_EQ(page->title(), WebViewController::kDefaultTitle);
        stack().popToRootViewController(false);
    }
}

TEST_F(WebPages, TheReloadButtonLoadsTheAddressAgain) {
    auto page = openActivity();
    // Reload repeats the first address exactly, query included.
    page->reloadButton()->sendActions(kit::ControlEvent::TouchUpInside);
    auto loads = engine(*page->webView()).loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0], loads[1]);
}

TEST_F(WebPages, EveryMessageIsAnsweredBeforeItIsActedOn) {
    auto page = openActivity();
    auto& web = engine(*page->webView());
    // Any shape, unknown types, non-objects and the done type alike, gets kAnswer; the test
    // handler has its own answer and an unregistered handler gets none.
    for (const json& message : {json{{"type", 9}}, json("文字"), json::array({1, 2}), json{{"type", 3}}})
        EXPECT_EQ(web.send(message), std::vector<json>{WebBridge::kAnswer}) << message.dump();
    EXPECT_EQ(web.send({{"x", 1}}, WebBridge::kTestHandler), std::vector<json>{WebBridge::kTestAnswer});
    EXPECT_TRUE(web.send({{"x", 1}}, "noSuchHandler").empty());
    // None of these messages navigated away.
    EXPECT_EQ(top(), page);
}

TEST_F(WebPages, ALoginMessageAsksForTheLoginThenLeaves) {
    auto page = openActivity();
    std::shared_ptr<kit::ViewController> topWhenAsked;
    auto observer = std::make_shared<int>();
    // The observer records the top page at broadcast time.
    kit::NotificationCenter::defaultCenter().addObserver<LoginNeeded>(
        observer, [&](const LoginNeeded&) { topWhenAsked = top(); });
    engine(*page->webView()).send({{"type", 1}});
    EXPECT_EQ(topWhenAsked, page) << "the broadcast comes before the pop";
    // After a second of animation the root is back, the tab bar shown and the login page
    // presented.
    app.advance(1);
    EXPECT_EQ(top(), root);
    EXPECT_FALSE(shell->isTabBarHidden());
    EXPECT_NE(shell->presentedViewController(), nullptr) << "the login page over the tab shell";
}

TEST_F(WebPages, AShareMessageSharesTheActivity) {
    auto page = openActivity();
    // The type arrives as text and still counts as share.
    engine(*page->webView()).send({{"type", "2"}});
    const auto& sheets = kit::ShareService::shared().sheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The qq link points at the site's ticket page, and the share type is set back to "0" after
    // the sheet.
    EXPECT_EQ(sheets.back().links.at("qq"), siteAddress("/activity/ticket_activity"));
    EXPECT_EQ(User::shareInstance().shareType(), "0") << "the activity choice was used up";
}

TEST_F(WebPages, ADoneMessageMarksTheActivityInActs) {
    struct Case {
        const char* name;
        json acts;  // stored before
        json message;
        json after;
    };
    // act_id as number or text is stored under a text key with "1"; zero or missing changes
    // nothing; stored acts that are not a dictionary are replaced by a new one.
    const Case cases[] = {
        {"number", json(), {{"type", 3}, {"act_id", 12}}, {{"12", "1"}}},
        {"text", json(), {{"type", 3}, {"act_id", "12"}}, {{"12", "1"}}},
        {"kept beside others", {{"7", "1"}}, {{"type", "3"}, {"act_id", 12}}, {{"7", "1"}, {"12", "1"}}},
        {"zero", {{"7", "1"}}, {{"type", 3}, {"act_id", 0}}, {{"7", "1"}}},
        {"missing", {{"7", "1"}}, {{"type", 3}}, {{"7", "1"}}},
        {"acts not a dictionary", json("x"), {{"type", 3}, {"act_id", 12}}, {{"12", "1"}}},
    };
    auto page = openActivity();
    auto& defaults = kit::UserDefaults::standard();
    for (const auto& c : cases) {
        defaults.setObject(kActsKey, c.acts);
        engine(*page->webView()).send(c.message);
        EXPECT_EQ(defaults.objectForKey(kActsKey), c.after) << c.name;
    }
    // Rereading stored defaults shows the last case was written through, not only held in memory.
    defaults.reload();
    EXPECT_EQ(defaults.objectForKey(kActsKey), json({{"12", "1"}})) << "saved at once";
}

TEST_F(WebPages, AForeignPageIsAnsweredButNotObeyed) {
    auto page = openActivity();
    auto& web = engine(*page->webView());
    // Restarting on another host makes the page foreign: login, share and done are answered but
    // none acted on.
    web.start("http://other.test/app/activity/101");
    for (int type : {1, 2, 3})
        EXPECT_EQ(web.send({{"type", type}, {"act_id", 12}}), std::vector<json>{WebBridge::kAnswer});
    app.advance(1);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(shell->presentedViewController(), nullptr);
    EXPECT_TRUE(kit::ShareService::shared().sheets().empty());
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey(kActsKey).is_null());

    // Back on the site, even under another path and query, done is obeyed again.
    web.start(siteAddress("/app/activity/102?x=1"));
    web.send({{"type", 3}, {"act_id", 12}});
    EXPECT_EQ(kit::UserDefaults::standard().objectForKey(kActsKey), json({{"12", "1"}}));
}

// Both pages: 0.8 when loading starts, full when it ends, off the page half a second later; a
// failed load keeps 0.8; a later load shows no bar.
template <typename Page>
void checkLoadBar(qbtest::AppHarness& app, const Page& page) {
    // The engine must already exist, so the page has been pushed and has loaded once.
    auto& web = *qbtest::ScriptedWebEngine::of(*page->webView());
    auto bar = page->progressView();
    // The bar is a 2-point strip on the page, empty before any load.
    EXPECT_EQ(bar->superview(), page->view().get());
    EXPECT_EQ(bar->frame().height(), 2);
    EXPECT_EQ(bar->progress(), 0);
    web.start();
    EXPECT_EQ(bar->progress(), WebLoadBar::kStarted);
    web.fail();
    EXPECT_EQ(bar->progress(), WebLoadBar::kStarted) << "a failure leaves the bar";
    web.start();
    web.finish("页面");
    EXPECT_EQ(bar->progress(), 1.0);
    // At 0.45 seconds it is still attached and by 0.55 removed; removal is final, so later starts
    // leave it off.
    app.advance(0.45);
    EXPECT_EQ(bar->superview(), page->view().get());
    app.advance(0.1);
    EXPECT_EQ(bar->superview(), nullptr);
    web.start();
    EXPECT_EQ(bar->progress(), 1.0);
    EXPECT_EQ(bar->superview(), nullptr) << "no bar on a later load";
}

TEST_F(WebPages, TheLoadBarFillsAndGoesForGood) {
    auto help = std::make_shared<BaseWebViewController>();
    help->setUrlString(siteAddress("/app/help"));
    push(help);
    // The help page's bar sits at the web view's top, the activity page's at a fixed 64.
    EXPECT_EQ(help->progressView()->frame().y(), help->webView()->frame().y());
    checkLoadBar(app, help);

    auto activity = std::make_shared<WebViewController>();
    activity->setModel(advert(siteAddress("/app/activity/101")));
    push(activity);
    EXPECT_EQ(activity->progressView()->frame().y(), 64);
    checkLoadBar(app, activity);
}

TEST_F(WebPages, Titles) {
    auto help = std::make_shared<BaseWebViewController>();
    push(help);
    // Without an address the help page still titles itself and makes no engine.
    EXPECT_EQ(help->title(), "帮助中心");
    EXPECT_EQ(qbtest::ScriptedWebEngine::of(*help->webView()), nullptr) << "no address, nothing loaded";

    auto activity = std::make_shared<WebViewController>();
    push(activity);
    EXPECT_EQ(activity->title(), "优惠活动");
    auto game = std::make_shared<WebViewController>();
    // A title set before push overrides the default.
    game->setMyTitle("游戏抽奖");
    push(game);
    EXPECT_EQ(game->title(), "游戏抽奖");
}

TEST_F(WebPages, TheLoginPagesConsentLineOpensTheAgreement) {
    // Posting LoginNeeded presents the login stack over the tab shell.
    kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
    app.advance(1);
    auto* loginStack = dynamic_cast<kit::NavigationController*>(shell->presentedViewController());
    ASSERT_NE(loginStack, nullptr);
    auto login = std::dynamic_pointer_cast<LoginController>(loginStack->topViewController());
    ASSERT_NE(login, nullptr);
    login->consentButton()->sendActions(kit::ControlEvent::TouchUpInside);
    app.advance(1);
    auto agreement = std::dynamic_pointer_cast<BaseWebViewController>(loginStack->topViewController());
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->title(), "服务协议");
    EXPECT_EQ(qbtest::ScriptedWebEngine::loadsOf(*agreement->webView()),
              std::vector<std::string>{siteAddress("/home/agreement/quimbrel_agreement")});
    EXPECT_EQ(agreement->webView()->topInset(), kit::NavigationBar::kHeight)
        << "the document starts under the bar, not behind it";
    // Back pops only the agreement, returning to the login page.
    agreement->back();
    app.advance(1);
    EXPECT_EQ(loginStack->topViewController(), login);
}

TEST_F(WebPages, LeavingShowsTheTabBarAsEachPageSays) {
    struct Case {
        const char* name;
        std::shared_ptr<BaseViewController> page;
        bool tabBarShown;
    };
    auto activityWith = [](bool showTabBar) {
        auto page = std::make_shared<WebViewController>();
        page->setIsShowTabBar(showTabBar);
        return page;
    };
    // Each page hides the tab bar when pushed; leaving the help page always shows it, and the
    // activity page follows its isShowTabBar flag.
    const Case cases[] = {
        {"help page", std::make_shared<BaseWebViewController>(), true},
        {"activity shown from the home page", activityWith(true), true},
        {"activity shown from a shop", activityWith(false), false},
    };
    for (const auto& c : cases) {
        push(c.page);
        ASSERT_TRUE(shell->isTabBarHidden()) << c.name;
        c.page->back();
        app.advance(1);
        EXPECT_EQ(top(), root) << c.name;
        EXPECT_EQ(!shell->isTabBarHidden(), c.tabBarShown) << c.name;
        // The tab bar is shown again so each case starts alike.
        shell->setTabBarHidden(false);
    }
}

TEST_F(WebPages, TheActivityPageHidesTheNavigationBarWhileShown) {
    auto page = openActivity();
    // The activity page hides the navigation bar while on top and going back restores it.
    EXPECT_TRUE(stack().isNavigationBarHidden());
    page->back();
    app.advance(1);
    EXPECT_FALSE(stack().isNavigationBarHidden());
}

}  // namespace
}  // namespace qb
