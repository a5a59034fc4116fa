/*
 * Tests for the favourite-shops page and its manager. The manager turns a list answer into shop
 * records and sets each one's distance text from a measured position. The page asks for a
 * position, fetches the list from the scripted server, and shows one section per shop. It removes
 * shops on a swipe or an unfavourite broadcast, and fetches again on the reload broadcasts. The
 * fixture mounts the page in a navigation stack on a 375 by 667 phone window, with location
 * authorised and the user logged in. A test must call open, or set up the stack itself, before the
 * page fetches anything.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "client/catalog/MyShopManager.h"
#include "client/catalog/MyShopTableCell.h"
#include "client/catalog/MyShopViewController.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopDetailController.h"
#include "client/data/NotificationNames.h"
#include "client/toolbox/StandInPage.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/LocationManager.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

constexpr const char* kListPath = "shop/favorite_shops";
constexpr const char* kDeletePath = "shop/favorite_del";

// The id is taken as JSON, so a test can send it as a number or as text. The kind is always sent
// as text.
json favourite(json id, int kind = 1) {
    return {{"shop_id", id},
            {"shop_name", "店"},
            {"shop_isvip", std::to_string(kind)},
            {"shop_avatar", ""},
            {"shop_opentime", "8-22"},
            {"shop_orderphone1", "010-1"},
            {"shop_orderphone2", "138"},
            {"shop_baidux", "116.404"},
            {"shop_baiduy", "39.915"},
            {"distance", "5"}};
}

// Under 1000 m the metres are cut to a whole number, so 999.9 shows as 999m. Under 10000 m
// kilometres get one decimal, so 9999 rounds to 10.0km. Anything at or above 10000, and NaN, shows
// as >10km.
TEST(FavouriteDistance, MetresBelowOneKilometreKilometresBelowTenThenFar) {
    const std::pair<double, const char*> cases[] = {
        {0, "0m"},         {999.9, "999m"},
        {1000, "1.0km"},   {2345, "2.3km"},
        {9999, "10.0km"},  {10000, ">10km"},
        {123456, ">10km"}, {std::numeric_limits<double>::quiet_NaN(), ">10km"},
    };
    for (const auto& [metres, text] : cases) EXPECT_EQ(MyShopManager::distanceText(metres), text) << metres;
}

// The answer's "distance" of 5 is ignored. Shop 1 sits at the measuring position, so it shows 0m.
// Shop 2's null latitude reads as 0, which puts it far away. The completion runs once for the
// whole list.
TEST(FavouriteDistance, TheManagerMeasuresEachShopAndIgnoresTheAnswersDistance) {
    MyShopManager manager;
    int finished = 0;
    json list = json::array({favourite("1"), favourite("2")});
    list[1]["shop_baiduy"] = nullptr;  // measured to latitude 0
    manager.modelWithObject(readAnswer<MyShopManager::ShopList>(list), {39.915, 116.404},
                            [&] { ++finished; });
    ASSERT_EQ(manager.shopLists().size(), 2u);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(manager.shopLists()[0]->distance, "0m");
    EXPECT_EQ(manager.shopLists()[1]->distance, ">10km");
    EXPECT_EQ(manager.shopLists()[1]->shop_baiduy, 0);
    // A record built from an array leaves the id text empty.
    EXPECT_EQ(MyShopModel::initWithDictionary(json::array())->shop_id.text, "");
}

// The favourites page as a tab root (or pushed by the user centre) on a phone screen.
class FavouriteShops : public ClientTest {
protected:
    FavouriteShops() {
        kit::Device::current().setScreenSize({375, 667});
        window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
        // The stack and window are registered under these names for code that looks them up by
        // name.
        WeakDictionary::addObject(stack, "TabBarController");
        WeakDictionary::addObject(window, "window");
        window->setRootViewController(stack);
        kit::LocationManager::shared().reset();
        kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Authorized);
        logIn();
    }
    ~FavouriteShops() override {
        kit::LocationManager::shared().reset();
        kit::Device::current().reset();
    }

    // With fromUserCentre the page sits above another page, and its hide-back flag is set;
    // otherwise the page is the stack's root.
    void open(bool fromUserCentre = false) {
        if (fromUserCentre) {
            page->setIsHiddenBackBu(true);
            stack->setViewControllers({std::make_shared<StandInPage>("我的"), page});
        } else {
            stack->setViewControllers({page});
        }
        window->makeKeyAndVisible();
        settle();
    }
    // Favourites are added on the server under a logged-in session, so the page's list request
    // returns them.
    void collect(std::initializer_list<const char*> ids) {
        auto session = app.server().login();
        for (auto id : ids) app.server().post("shop/favorite_add", {{"shop_id", id}}, session.headers());
    }
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }
    std::vector<std::string> shownIds() {
        std::vector<std::string> ids;
        for (auto& shop : page->shopManager().shopLists()) ids.push_back(shop->shop_id.text);
        return ids;
    }
    std::vector<std::string> toasts() { return hudTexts(*window); }
    kit::TableView& table() { return *page->tableView(); }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<MyShopViewController> page = std::make_shared<MyShopViewController>();
    std::shared_ptr<kit::NavigationController> stack = std::make_shared<kit::NavigationController>();
};

// A null list answer hides the table and shows the empty-state label. An empty array shows the
// table with zero sections. An answer of any other shape leaves the table as it is.
TEST_F(FavouriteShops, NullUncoversTheEmptyStateWhileAnEmptyListCoversIt) {
    open();
    ASSERT_EQ(requestsTo(kListPath), 1u) << "the first position brings the list";
    EXPECT_TRUE(app.server().requestsTo(kListPath)[0].fields.empty()) << "no fields and no sign";
    EXPECT_TRUE(table().isHidden()) << "a new customer's answer is null";
    EXPECT_EQ(page->alertLabel()->text(), "您还没有收藏店铺");

    // This scripted answer replaces the server's own reply to the next list request.
    app.server().script(kListPath, ScriptedAnswer::withEnvelope(0, json::array()));
    page->getMyShopList();
    settle();
    EXPECT_FALSE(table().isHidden());
    EXPECT_EQ(table().numberOfSections(), 0);

    page->loadData(readAnswer<MyShopManager::Answer>(json{{"odd", 1}}));

    EXPECT_FALSE(table().isHidden()) << "any other answer changes nothing";
}

TEST_F(FavouriteShops, RowsShowTheServersFavouritesWithTheirDistance) {
    collect({"101", "103"});
    // The position equals shop 101's coordinates, so its row shows 0m.
    kit::LocationManager::shared().setPosition({39.919511, 116.417148});  // at shop 101
    open();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"101", "103"}));
    page->view()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<MyShopTableCell>(table().cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->distanceLabel()->text(), "0m");
    EXPECT_EQ(cell->badge()->text(), "VIP店铺");
    EXPECT_EQ(cell->phoneLabel()->text(), "联系电话: 010-65128834  ");
    // The distance label ends 10 points from the cell content's right edge.
    EXPECT_EQ(cell->distanceLabel()->frame().maxX(), cell->contentView()->bounds().width() - 10);

    // Section 1 holds shop 103, a pick-up point. Selecting it pushes nothing, while shop 101 opens
    // its detail page.
    page->didSelectRow(table(), {1, 0});  // 103 is a pick-up point
    settle();
    EXPECT_EQ(stack->topViewController(), page);
    page->didSelectRow(table(), {0, 0});
    settle();
    auto shopPage = std::dynamic_pointer_cast<ShopDetailController>(stack->topViewController());
    ASSERT_TRUE(shopPage);
    EXPECT_EQ(shopPage->shopId(), "101");
}

// The row goes only on an ok answer. The scripted reply leaves both rows. The next swipe is
// answered ok and removes shop 101, sending its id. Removing the last shop hides the table.
TEST_F(FavouriteShops, ASwipeRemovesTheShopOnlyWhenTheServerSaysOk) {
    collect({"101", "102"});
    open();
    ASSERT_EQ(shownIds().size(), 2u);

    app.server().script(kDeletePath, ScriptedAnswer::withEnvelope(0, json{{"msg", "no"}}));
    page->commitEditingStyle(table(), kit::TableViewCellEditingStyle::Delete, {0, 0});
    settle();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"101", "102"})) << "another answer keeps the row";

    page->commitEditingStyle(table(), kit::TableViewCellEditingStyle::Delete, {0, 0});
    settle();
    EXPECT_EQ(shownIds(), std::vector<std::string>{"102"});
    EXPECT_EQ(app.server().lastRequestTo(kDeletePath).field("shop_id"), "101");
    EXPECT_EQ(table().numberOfSections(), 1);
    EXPECT_FALSE(table().isHidden());

    page->commitEditingStyle(table(), kit::TableViewCellEditingStyle::Delete, {0, 0});
    settle();
    EXPECT_TRUE(shownIds().empty());
    EXPECT_TRUE(table().isHidden()) << "the last one gone uncovers the empty state";
}

TEST_F(FavouriteShops, ARemovalAnswerAfterARebuildRemovesNothingElse) {
    collect({"101", "102"});
    open();
    // A new list of new records is on its way with the removal: whichever answer comes first, the
    // new list's records all stay.
    app.server().script(kListPath,
                        ScriptedAnswer::withEnvelope(0, json::array({favourite("101"), favourite("102")})));
    page->commitEditingStyle(table(), kit::TableViewCellEditingStyle::Delete, {0, 0});
    page->getMyShopList();
    settle();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"101", "102"}));
}

// The ids 7 and 12 are sent as numbers and the second 12 as text. Broadcasting "12" removes only
// the numeric 12 at index 1, so matching compares the id's text. An unknown id changes nothing.
// The page updates its rows without sending a request, and hides the table once it is empty.
TEST_F(FavouriteShops, TheUnfavouriteBroadcastDropsTheFirstShopWithThatNumber) {
    open();
    app.server().script(kListPath, ScriptedAnswer::withEnvelope(
                                       0, json::array({favourite(7), favourite(12), favourite("12")})));
    page->getMyShopList();
    settle();
    auto requests = app.server().requests().size();
    auto second = page->shopManager().shopLists().at(2);  // the id sent as text
    kit::NotificationCenter::defaultCenter().post(ShopUnfavourited{"12"});
    EXPECT_EQ(table().numberOfSections(), 2);
    ASSERT_EQ(page->shopManager().shopLists().size(), 2u);
    EXPECT_EQ(page->shopManager().shopLists()[1], second) << "only the first match goes";

    kit::NotificationCenter::defaultCenter().post(ShopUnfavourited{"99"});
    EXPECT_EQ(page->shopManager().shopLists().size(), 2u);
    for (auto id : {"7", "12"}) kit::NotificationCenter::defaultCenter().post(ShopUnfavourited{id});
    EXPECT_TRUE(table().isHidden());
    settle();
    EXPECT_EQ(app.server().requests().size(), requests) << "no request";
}

// Each of the two broadcasts brings exactly one more list request.
TEST_F(FavouriteShops, ReloadBroadcastsAskForTheListAgain) {
    open();
    auto reloadsOn = [this](const auto& broadcast) {
        auto before = requestsTo(kListPath);
        kit::NotificationCenter::defaultCenter().post(broadcast);
        settle();
        EXPECT_EQ(requestsTo(kListPath), before + 1) << broadcast.kName;
    };
    reloadsOn(ShopFavourited{});
    reloadsOn(MyShopsChanged{});
}

// A page that is denied or not yet authorised shows a toast, sends no list request and keeps no
// location. A pull to refresh then fetches the list and measures from zero, so the shop shows as
// >10km.
TEST_F(FavouriteShops, WithoutAPositionTheListWaitsAndThenMeasuresFromZero) {
    collect({"101"});
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* toast;
    };
    const Case cases[] = {
        {"not authorised",
         [] { kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied); },
         "请设置允许定位"},
        {"not determined", [] { kit::LocationManager::shared().reset(); }, "请设置允许定位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page per case, so a location kept by the previous page does not skip the wait.
        page = std::make_shared<MyShopViewController>();
        kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Authorized);
        c.setUp();
        auto before = requestsTo(kListPath);
        stack->setViewControllers({page});
        window->makeKeyAndVisible();
        ASSERT_TRUE(app.waitForRequests());
        app.advance(0.1);
        auto texts = toasts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.toast), texts.end());
        EXPECT_EQ(requestsTo(kListPath), before);
        EXPECT_FALSE(page->location());
        EXPECT_TRUE(page->isLocationCoordinate());

        page->refreshHeader()->beginRefreshing();
        settle();
        ASSERT_EQ(shownIds(), std::vector<std::string>{"101"});
        EXPECT_EQ(page->shopManager().shopLists()[0]->distance, ">10km");
        EXPECT_FALSE(page->refreshHeader()->isRefreshing()) << "the pull ends after 1.5 s";
    }
}

// After a failed fix the test waits up to 20 × 0.05 s = 1 s for the failure toast. The service's
// next fix then brings the list with a measured distance.
TEST_F(FavouriteShops, AFailedFixToastsAndTheLocationServicesNextFixStillBringsTheList) {
    collect({"101"});
    kit::LocationManager::shared().scriptFailure({kit::LocationManager::kErrorDomain, 0, "no signal"});
    stack->setViewControllers({page});
    window->makeKeyAndVisible();
    bool toasted = false;
    for (int i = 0; i < 20 && !toasted; ++i) {
        app.advance(0.05);
        auto texts = toasts();
        toasted = std::find(texts.begin(), texts.end(), "获取定位失败") != texts.end();
    }
    EXPECT_TRUE(toasted);
    settle();
    ASSERT_TRUE(page->location()) << "the service keeps locating after a failure";
    ASSERT_EQ(shownIds(), std::vector<std::string>{"101"});
    EXPECT_NE(page->shopManager().shopLists()[0]->distance, ">10km");
}

// The position taken on first appearance is kept. Moving the device and showing the page again
// neither asks for a new position nor fetches the list again.
TEST_F(FavouriteShops, ThePositionIsAskedForOncePerPageLife) {
    open();
    ASSERT_TRUE(page->location());
    auto listRequests = requestsTo(kListPath);
    kit::LocationManager::shared().setPosition({0, 0});
    stack->pushViewController(std::make_shared<StandInPage>("其他"), false);
    settle();
    stack->popViewController(false);
    settle();
    EXPECT_EQ(requestsTo(kListPath), listRequests) << "appearing again asks nothing";
    EXPECT_NE(page->location()->coordinate, (kit::Coordinate{0, 0}));
}

// Opened over the user centre, the page shows a back button that pops it. As the stack's root it
// hides the back button.
TEST_F(FavouriteShops, TheOpenerDecidesTheBackButton) {
    open(true);
    EXPECT_FALSE(page->navigationItem()->hidesBackButton());
    page->back();
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);

    page = std::make_shared<MyShopViewController>();
    open();
    EXPECT_TRUE(page->navigationItem()->hidesBackButton());
}

}  // namespace
}  // namespace qb
