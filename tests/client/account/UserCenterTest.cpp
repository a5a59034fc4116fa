/*
 * Tests the user centre on the launched app's "我的" tab. The UserCentre fixture logs in, launches,
 * selects tab 4 and keeps that tab's root UserCenterController in page. Each test opens entries
 * through the page's own handlers, through selectRow or through taps on visible text. It then
 * checks what lands on the tab's navigation stack and whether the tab bar and navigation bar are
 * hidden. goBack brings the user centre back on top, so entries can be tried in turn; start() must
 * run before page, top() or selectRow are used.
 */
#include <functional>

#include "client/account/ConfigViewController.h"
#include "client/account/MessageViewController.h"
#include "client/account/UserCenterCell.h"
#include "client/account/UserCenterController.h"
#include "client/cart/CouponViewController.h"
#include "client/catalog/MyShopViewController.h"
#include "client/core/BaseWebViewController.h"
#include "client/core/PageByName.h"
#include "client/data/NotificationNames.h"
#include "client/data/SiteAddress.h"
#include "client/location/AddressViewController.h"
#include "client/orders/OrderViewController.h"
#include "kit/services/ChatService.h"
#include "kit/services/ChatViewController.h"
#include "kit/services/ShareService.h"
#include "kit/services/ShareSheetView.h"
#include "kit/ui/Alert.h"
#include "tests/client/app/ShellFixture.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

// Index of the user centre in the tab shell, used both to select it and to reach its navigation
// stack through stack().
constexpr std::size_t kMeTab = 4;

// The launched app, logged in, on the "我的" tab.
class UserCentre : public ShellFixture {
protected:
    // The chat and share singletons are reset on entry and on exit, so a chat page counted or a
    // share sheet left up by another test does not reach this one's checks.
    UserCentre() {
        kit::ChatService::shared().reset();
        kit::ShareService::shared().reset();
    }
    ~UserCentre() override {
        kit::ChatService::shared().reset();
        kit::ShareService::shared().reset();
    }

    // Logs in before launching so the app starts with the account in place, and lets the home tab
    // settle before switching to tab 4.
    void start() {
        ClientTest::logIn();
        launch();
        settleHomeTab();
        shell->setSelectedIndex(kMeTab);
        settle();
        // The root of tab 4's stack cast to the user centre; the assertion fails when the root is
        // of another class.
        page = std::dynamic_pointer_cast<UserCenterController>(stack(kMeTab).viewControllers().front());
        ASSERT_TRUE(page);
    }
    std::shared_ptr<kit::ViewController> top() { return stack(kMeTab).topViewController(); }
    // Leaves the shown page through its own back action and lets the user centre come back (a
    // question a page asked on the way is put away).
    void goBack() {
        // Client pages leave through BaseViewController::back(); the kit's chat page has no such
        // method and is left by tapping its "返回" control. A page of any other class is not left
        // here and stays on top.
        if (auto base = std::dynamic_pointer_cast<BaseViewController>(top())) {
            base->back();
        } else if (std::dynamic_pointer_cast<kit::ChatViewController>(top())) {
            EXPECT_TRUE(qbtest::tap("返回"));
        }
        // One second lets the pop run before alerts are put away and the stack settles.
        app.advance(1);
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        settle();
    }
    // Calls the table's selection handler directly for section 0, so a row is chosen without a
    // tap; the one-second advance lets what the selection starts finish.
    void selectRow(int row) {
        page->didSelectRow(*page->myTableView(), {0, row});
        app.advance(1);
    }

    std::shared_ptr<UserCenterController> page;
};

TEST_F(UserCentre, TheMenuAndStripShowTheirEntriesAndThePageShowsNoNetworkOverlay) {
    start();
    // The six rows in table order; selectRow takes these indices, so row 2 is the share entry, row
    // 3 the join entry and row 4 the chat.
    EXPECT_EQ(page->titles(), (std::vector<std::string>{"我的收货地址", "我收藏的店铺", "分享Quimbrel好友",
                                                        "招商加盟", "在线客服", "帮助中心"}));
    auto& table = *page->myTableView();
    ASSERT_EQ(table.numberOfRows(0), 6);
    auto cell = std::dynamic_pointer_cast<UserCenterCell>(table.cellForRow({0, 2}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "分享Quimbrel好友");
    EXPECT_EQ(table.rectForRow({0, 0}).height(), 60);
    // The expected header height is the window width 375 divided by 2.4, worked in float (about
    // 156.25) and widened to double for an exact comparison.
    EXPECT_EQ(page->headerView()->frame().height(), double(float(375) / 2.4f));
    EXPECT_EQ(page->tableHeaderView()->messageLabel()->text(), "消息");
    EXPECT_TRUE(stack(kMeTab).isNavigationBarHidden());
    EXPECT_FALSE(shell->isTabBarHidden());

    kit::NotificationCenter::defaultCenter().post(NetWorkNotWork{});
    EXPECT_FALSE(page->noNetWorkView());
}

TEST_F(UserCentre, ThePhoneLabelShowsTheLastLoginPhoneFromTheNextAppearance) {
    start();
    // The phone is stored only after start(), so the label is still empty; it takes the stored
    // number once the page appears again on coming back from settings.
    EXPECT_EQ(page->headerView()->userPhoneLabel()->text(), "") << "none stored";
    kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000");
    page->pushConfigViewController();
    app.advance(1);
    goBack();
    EXPECT_EQ(page->headerView()->userPhoneLabel()->text(), "13800138000");
    auto label = page->headerView()->userPhoneLabel()->frame();
    // Centred in the 375-point window: midX within half a point of 187.5.
    EXPECT_NEAR(label.midX(), 375 / 2.0, 0.5);
}

// Whatever a page does with the tab bar on its way back, this page shows it when it comes back.
TEST_F(UserCentre, EveryEntryOpensItsPageWithoutTheTabBarWhichComesBackWithThisPage) {
    kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000");
    start();
    using Check = std::function<bool(const std::shared_ptr<kit::ViewController>&)>;
    struct Entry {
        const char* name;
        std::function<void()> open;
        Check isItsPage;
    };
    // Each entry names itself for SCOPED_TRACE, opens its page as the user centre does, and checks
    // the pushed page's class plus the flags set on it: coupons must not show the tab bar on
    // leaving, messages must and start on type 1, favourites must report isHiddenBackBu, and help
    // loads siteAddress("/app/help").
    const Entry entries[] = {
        {"settings", [this] { page->configButtonClick(); },
         [](auto& p) { return bool(std::dynamic_pointer_cast<ConfigViewController>(p)); }},
        {"orders", [this] { page->handleGestureOrder(); },
         [](auto& p) { return bool(std::dynamic_pointer_cast<OrderViewController>(p)); }},
        {"coupons", [this] { page->handleGestureCoupon(); },
         [](auto& p) {
             auto coupons = std::dynamic_pointer_cast<CouponViewController>(p);
             return coupons && !coupons->showTabbarWhenBack();
         }},
        {"messages", [this] { page->handleGestureMessage(); },
         [](auto& p) {
             auto messages = std::dynamic_pointer_cast<MessageViewController>(p);
             return messages && messages->showTabbarWhenBack() && messages->firstMessageType() == 1;
         }},
        {"addresses", [this] { selectRow(0); },
         [](auto& p) { return bool(std::dynamic_pointer_cast<AddressViewController>(p)); }},
        {"favourites", [this] { selectRow(1); },
         [](auto& p) {
             auto shops = std::dynamic_pointer_cast<MyShopViewController>(p);
             return shops && shops->isHiddenBackBu();
         }},
        {"chat", [this] { selectRow(4); },
         [](auto& p) { return bool(std::dynamic_pointer_cast<kit::ChatViewController>(p)); }},
        {"help", [this] { selectRow(5); },
         [](auto& p) {
             auto web = std::dynamic_pointer_cast<BaseWebViewController>(p);
             return web && web->urlString() == siteAddress("/app/help");
         }},
    };
    // Entries run in turn on the same stack, so each relies on the previous entry's goBack having
    // brought the user centre back to the top.
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        entry.open();
        settle();
        // Exactly one page over the user centre; an ASSERT ends the test here, since the entries
        // after it would start from the wrong stack.
        ASSERT_EQ(stack(kMeTab).viewControllers().size(), 2u);
        EXPECT_TRUE(entry.isItsPage(top()));
        EXPECT_TRUE(shell->isTabBarHidden());
        EXPECT_FALSE(stack(kMeTab).isNavigationBarHidden()) << "pages below show their bar";
        EXPECT_FALSE(kit::ShareService::shared().isSheetShown());

        goBack();
        EXPECT_EQ(top(), page);
        EXPECT_FALSE(shell->isTabBarHidden()) << "this page shows it anyway";
        EXPECT_TRUE(stack(kMeTab).isNavigationBarHidden());
    }
}

// The tab bar slides away after the push: the order list grows with its page to the screen's bottom,
// with no band where the bar was.
TEST_F(UserCentre, TheOrderListReachesTheBottomOfTheScreen) {
    start();
    ASSERT_TRUE(qbtest::tap("订单"));
    settle();
    auto orders = std::dynamic_pointer_cast<OrderViewController>(top());
    ASSERT_TRUE(orders);
    ASSERT_TRUE(shell->isTabBarHidden());
    auto& list = *orders->tableView();
    EXPECT_EQ(list.frame(), orders->view()->bounds());
    // Converted to window coordinates, the list's bottom edge is 667, the screen's bottom, so no
    // band is left where the tab bar was.
    EXPECT_EQ(list.convertRect(list.bounds(), nullptr).maxY(), 667);
}

TEST_F(UserCentre, TheJoinEntryOpensTheJoinPageByName) {
    start();
    selectRow(3);
    // kJoinPage is looked up by class name; when no class of that name can be made, row 3 pushes
    // nothing and the test ends there.
    if (!kit::makeObject(kJoinPage)) {
        EXPECT_EQ(stack(kMeTab).viewControllers().size(), 1u) << "nothing to open yet";
        return;
    }
    ASSERT_EQ(stack(kMeTab).viewControllers().size(), 2u);
    EXPECT_EQ(top()->className(), kJoinPage);
    EXPECT_TRUE(shell->isTabBarHidden());
}

TEST_F(UserCentre, TheShareRowShowsTheSheetOverThisPageWhichLeavingCloses) {
    start();
    selectRow(2);
    // The share row shows a sheet over the page instead of pushing; the sheet is found by its tag
    // in the shell's view.
    EXPECT_EQ(stack(kMeTab).viewControllers().size(), 1u) << "nothing is pushed";
    ASSERT_TRUE(kit::ShareService::shared().isSheetShown());
    auto sheet = shell->view()->viewWithTag(kit::ShareSheetView::kTag);
    ASSERT_TRUE(sheet);

    page->pushConfigViewController();
    // Checked before settle(): the sheet leaves its superview as soon as the page starts pushing
    // settings.
    EXPECT_FALSE(sheet->superview()) << "closed on leaving";
    EXPECT_FALSE(kit::ShareService::shared().isSheetShown());
    EXPECT_FALSE(shell->view()->viewWithTag(kit::ShareSheetView::kTag));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ConfigViewController>(top())) << "the page it left for";
}

// As a sheet on the phone, the share sheet covers the whole window, the tab bar too: the page under
// its dimmed part takes no tap, and where a tab shows lies the sheet's "取消", which closes it
// without switching the tab. Then the tabs answer again.
TEST_F(UserCentre, TheShareSheetCoversTheTabBar) {
    start();
    ASSERT_TRUE(qbtest::tap("分享Quimbrel好友"));
    app.advance(1);
    ASSERT_TRUE(kit::ShareService::shared().isSheetShown());
    auto sheet = kit::ShareService::shared().sheetView();
    ASSERT_TRUE(sheet);
    // In window coordinates the sheet's frame equals the window's bounds, so it lies over the tab
    // bar too.
    EXPECT_EQ(sheet->convertRect(sheet->bounds(), nullptr), delegate->window()->bounds());

    // tap() returns a false result when the touch reached another view than the one named; its
    // message names the view that was hit.
    auto tapped = qbtest::tap("我的收货地址");
    EXPECT_FALSE(tapped);
    EXPECT_NE(std::string(tapped.message()).find("reached ShareSheetView"), std::string::npos)
        << tapped.message();
    EXPECT_TRUE(kit::ShareService::shared().isSheetShown()) << "the sheet stays up";
    EXPECT_EQ(stack(kMeTab).viewControllers().size(), 1u);

    // Where the "首页" tab shows, the touch lands on the sheet's "取消" button, which closes the sheet
    // while tab 4 stays selected.
    tapped = qbtest::tap("首页");
    EXPECT_FALSE(tapped);
    EXPECT_NE(std::string(tapped.message()).find("reached Button \"取消\""), std::string::npos)
        << tapped.message();
    EXPECT_FALSE(kit::ShareService::shared().isSheetShown());
    EXPECT_EQ(shell->selectedIndex(), kMeTab) << "the tab bar took nothing";
    EXPECT_TRUE(qbtest::tap("首页"));
    EXPECT_EQ(shell->selectedIndex(), 0u);
}

TEST_F(UserCentre, TheChatWhileLoggedOutAsksForALoginInstead) {
    start();
    // An empty stored UserInfo, restored into the shared User, makes it read as logged out without
    // using the settings logout.
    kit::UserDefaults::standard().setObject("UserInfo", "");
    User::shareInstance().restore();
    // A counter of LoginNeeded posts from here on, read through *asked.
    auto asked = count<LoginNeeded>();
    page->pushCustomerServiceViewController();
    EXPECT_EQ(*asked, 1);
    EXPECT_EQ(kit::ChatService::shared().pagesMade(), 0);
    EXPECT_EQ(stack(kMeTab).viewControllers().size(), 1u);
    // A login page the request presented is dismissed, so nothing is left presented on the shell
    // when the test ends.
    if (shell->presentedViewController()) shell->dismissViewController(false);
}

TEST_F(UserCentre, ALogoutFromTheSettingsLeavesTheAppOnTheHomeTabWithThePhoneKept) {
    kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000");
    start();
    page->configButtonClick();
    settle();
    auto settings = std::dynamic_pointer_cast<ConfigViewController>(top());
    ASSERT_TRUE(settings);
    settings->logoutCurrentlyAccount();
    settle();
    app.advance(1);
    EXPECT_FALSE(User::shareInstance().isLogin());
    EXPECT_EQ(shell->selectedIndex(), 0u);
    EXPECT_FALSE(shell->isTabBarHidden());
    EXPECT_EQ(stack(kMeTab).viewControllers().size(), 1u) << "tab 4 is back at its root";

    shell->setSelectedIndex(kMeTab);
    settle();
    // The stored login phone survives the logout: the user centre shows it again when tab 4 is
    // selected.
    EXPECT_EQ(page->headerView()->userPhoneLabel()->text(), "13800138000");
}

}  // namespace
}  // namespace qb
