/*
 * Tests the logged-in home tab as a user meets it. Each entry opens its own page, hides the tab
 * bar, and comes back home through its back button: search by return key or by the search button,
 * all shops, orders, coupons and messages. A pull to refresh reloads only the three shop lists,
 * and the address header shares the navigation bar's item row with the scan and message items. The
 * HomeEntries fixture logs in, launches, settles the home tab and keeps the home controller.
 * tapAndSettle taps by visible text or by view, then dismisses any alert so a stray one cannot
 * block the next step.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/account/MessageViewController.h"
#include "client/cart/CouponViewController.h"
#include "client/catalog/HomePageController.h"
#include "client/catalog/SearchGoodController.h"
#include "client/catalog/ShopViewController.h"
#include "client/location/AddressHeaderView.h"
#include "client/location/HomeSetAddressController.h"
#include "client/orders/OrderViewController.h"
#include "kit/ui/Alert.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/TextField.h"
#include "tests/client/ScreenShot.h"
#include "tests/client/app/ShellFixture.h"

namespace qb {
namespace {

// The home tab of the launched app, logged in, as a customer finds it.
class HomeEntries : public ShellFixture {
protected:
    void SetUp() override {
        // Logging in before launch makes the app start already logged in.
        logIn(true);
        launch();
        settleHomeTab();
        // The home controller is the root of the first tab's stack; every test here uses this
        // pointer.
        home = std::dynamic_pointer_cast<HomePageController>(stack(0).viewControllers().front());
        ASSERT_TRUE(home);
    }

    // Taps what reads `text` (or is labelled so) as a person finds it on screen.
    void tapAndSettle(const std::string& text) {
        EXPECT_TRUE(qbtest::tap(text));
        settleWithoutAlerts();
    }
    void tapAndSettle(const kit::View& view) {
        tap(view);
        settleWithoutAlerts();
    }
    void settleWithoutAlerts() {
        settleHomeTab();
        // Each visible alert is dismissed with its button 0 and no animation.
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }

    std::shared_ptr<HomePageController> home;
};

TEST_F(HomeEntries, EachEntryOpensItsPageWhoseBackButtonReturnsHome) {
    // A message dot is set here so the last check can see that opening the messages clears it.
    User::shareInstance().setNewNews(true);
    struct Case {
        const char* entry;
        std::function<void()> open;
        std::function<bool(kit::ViewController&)> isItsPage;
    };
    // Both search cases must end on a search page whose query is the typed text.
    auto searchesForChips = [](kit::ViewController& page) {
        auto search = dynamic_cast<SearchGoodController*>(&page);
        return search && search->searchString() == "薯片";
    };
    const std::vector<Case> cases = {
        {"搜索",
         [&] {
             // This case types into the search bar directly and submits with the return key; the
             // next one types through the test keyboard and taps the search button.
             tap(*home->searchBar());
             ASSERT_TRUE(home->searchBar()->isFirstResponder());
             home->searchBar()->insertText("薯片");
             home->searchBar()->returnKey();
             settleHomeTab();
         },
         searchesForChips},
        {"放大镜",
         [&] {
             tap(*home->searchBar());
             ASSERT_TRUE(qbtest::type("薯片"));
             tapAndSettle("搜索");
         },
         searchesForChips},
        {"所有店铺", [&] { tapAndSettle("所有店铺"); },
         [](kit::ViewController& page) {
             auto shops = dynamic_cast<ShopViewController*>(&page);
             // The all-shops entry must open a shop page that reports isTwopage.
             return shops && shops->isTwopage();
         }},
        {"订单确认", [&] { tapAndSettle(*home->buOrder()); },
         [](kit::ViewController& page) { return dynamic_cast<OrderViewController*>(&page) != nullptr; }},
        {"优惠券", [&] { tapAndSettle("优惠券"); },
         [](kit::ViewController& page) { return dynamic_cast<CouponViewController*>(&page) != nullptr; }},
        {"消息", [&] { tapAndSettle(*home->messageItem()); },
         [](kit::ViewController& page) { return dynamic_cast<MessageViewController*>(&page) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        c.open();
        auto page = stack(0).topViewController();
        // Stopping here keeps a case that opened nothing from tapping back on the home page.
        ASSERT_NE(page, home) << "the entry opened nothing";
        EXPECT_TRUE(c.isItsPage(*page));
        // Each entry's page hides the tab bar, and going back shows it again.
        EXPECT_TRUE(shell->isTabBarHidden());
        ASSERT_TRUE(qbtest::findByText("返回")) << "the page has a back button";
        tapAndSettle("返回");
        EXPECT_EQ(stack(0).topViewController(), home);
        EXPECT_FALSE(shell->isTabBarHidden());
    }
    EXPECT_FALSE(home->messageItem()->showsBadge()) << "opening the messages clears their dot";
}

TEST_F(HomeEntries, APullReloadsTheThreeListsOnlyAndEndsASecondAndAHalfLater) {
    const std::vector<std::string> lists = {"category/get_list", "shop/love_shop", "shop/near_list"};
    const std::vector<std::string> others = {"address/get_last", "ad/get_list", "shop/get_promotion"};
    auto count = [&](const std::vector<std::string>& paths) {
        std::vector<std::size_t> counts;
        for (const auto& path : paths) counts.push_back(requestsTo(path));
        return counts;
    };
    // Counts taken after launch, so only the pull's own requests make the difference.
    auto listsBefore = count(lists), othersBefore = count(others);

    // The finger goes down on a button of the page: the page scrolls all the same.
    auto coupons = qbtest::findByText("优惠券");
    ASSERT_TRUE(coupons);
    // The drag starts on the coupons button's centre in window coordinates, so the page has to
    // scroll even though the finger lands on a button.
    pullToRefresh(*delegate->window(), coupons->convertPoint(coupons->bounds().center(), nullptr),
                  *home->refreshHeader(), 1.5);
    settleHomeTab();

    // Expected: each list exactly one request more than before.
    for (auto& n : listsBefore) ++n;
    EXPECT_EQ(count(lists), listsBefore) << "each list once more";
    EXPECT_EQ(count(others), othersBefore) << "not the address, the adverts or the announcement";
}

// The address header shares the bar's item row with the scan and message entries, under the
// status bar; the shop page's search field sits in the same row. With QB_SHOTS_DIR set the home
// tab stays there as home-tab.png.
TEST_F(HomeEntries, TheAddressHeaderSitsInTheBarsItemRowBesideItsEntries) {
    // Fixed 375 by 667 size, so the positions checked below are measured on that screen.
    screenShot({375, 667}, "home-tab.png");
    auto& header = *home->addressHeadView();
    auto inWindow = [](const kit::View& view) { return view.convertRect(view.bounds(), nullptr); };
    kit::Rect headerFrame = inWindow(header);
    // The header fills the bar's item row, from below the status bar down to the bar's bottom
    // edge.
    EXPECT_EQ(headerFrame.y(), kit::NavigationBar::kStatusBarHeight);
    EXPECT_EQ(headerFrame.maxY(), kit::NavigationBar::kHeight);
    for (const auto& entry : {home->scanItem(), home->messageItem()}) {
        kit::Rect entryFrame = inWindow(*entry);
        EXPECT_EQ(entryFrame.midY(), headerFrame.midY()) << entry->title();
        // An entry counts as beside the header when it lies wholly left or wholly right of it.
        EXPECT_TRUE(entryFrame.maxX() <= headerFrame.x() || entryFrame.x() >= headerFrame.maxX())
            << entry->title() << " is beside the header, not under it";
    }
    // The header's own button, not the header view, takes the tap.
    tap(*header.bu());
    settleHomeTab();
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeSetAddressController>(stack(0).topViewController()))
        << "a tap on the header opens the address chooser";
}

}  // namespace
}  // namespace qb
