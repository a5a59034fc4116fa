#include <algorithm>

#include <gtest/gtest.h>

#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopListCell.h"
#include "client/catalog/ShopViewController.h"
#include "client/data/NotificationNames.h"
#include "client/location/BMapNavigateViewController.h"
#include "client/location/CityListViewController.h"
#include "client/toolbox/StandInPage.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Alert.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// A shop of kind `kind` with the keys a list answer carries.
json shop(int id, int kind, json extra = json::object()) {
    json record = {{"shop_id", std::to_string(id)},
                   {"shop_name", "店" + std::to_string(id)},
                   {"shop_isvip", std::to_string(kind)},
                   {"shop_orderphone1", "010-1"},
                   {"shop_orderphone2", ""},
                   {"shop_opentime", "8-22"},
                   {"shop_totalordercount", "5"},
                   {"shop_delivertime", "9-21"},
                   {"shop_deliverfee", "3"},
                   {"shop_updeliverfee", "20"},
                   {"shop_address", "大街" + std::to_string(id) + "号"},
                   {"shop_baidux", "116.404"},
                   {"shop_baiduy", "39.915"},
                   {"city_name", "北京"},
                   {"distance", 100}};
    // update() overwrites only the keys that `extra` names, so a test changes just the fields it
    // cares about.
    record.update(extra);
    return record;
}

// Ids run on from 1 across the kinds in order, so shops(2, 1, 1) gives VIP shops 1 and 2, ordinary
// shop 3 and pick-up point 4.
json shops(int vip, int ordinary, int pickUp) {
    json list = json::array();
    int id = 1;
    for (auto [kind, count] : {std::pair{1, vip}, std::pair{2, ordinary}, std::pair{3, pickUp}})
        for (int i = 0; i < count; ++i) list.push_back(shop(id++, kind));
    return list;
}

// The page's shops as the list call reads an answer's data.
void loadShops(ShopViewController& page, const json& data) {
    page.loadData(readAnswer<ShopViewController::ShopList>(data));
}

// The tab's page as the root of a stack that stands in for its tab, on a 375 x 667 screen.
class NearbyTab : public ClientTest {
protected:
    NearbyTab() {
        kit::Device::current().setScreenSize({375, 667});
        window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
        // Registering the stack under "TabBarController" is what lets it stand in for the tab
        // shell.
        WeakDictionary::addObject(stack, "TabBarController");
        window->setRootViewController(stack);
    }
    ~NearbyTab() override {
        // Dismissed here so that an alert left open by one test is not found by the next test's
        // visibleAlerts().
        dismissAlerts();
        kit::Device::current().reset();
    }

    // Shows the page as the stack's root (or pushed above a stand-in for the home page).
    void open(bool pushed = false) {
        if (pushed) {
            // Set before the page is placed in the stack, so the flag is already in force when the
            // page first appears.
            page->setIsTwopage(true);
            stack->setViewControllers({std::make_shared<StandInPage>("首页"), page});
        } else {
            stack->setViewControllers({page});
        }
        window->makeKeyAndVisible();
        settle();
    }
    static void dismissAlerts() {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (auto& alert : kit::Alert::visibleAlerts()) titles.push_back(alert->title());
        return titles;
    }
    bool emptyShown() { return page->view()->viewWithTag(ShopViewController::kEmptyViewTag) != nullptr; }
    std::shared_ptr<ShopListCell> row(int index) {
        // Lays out first so the table has built its visible cells by the time cellForRow is asked
        // for one.
        page->view()->layoutIfNeeded();
        return std::dynamic_pointer_cast<ShopListCell>(page->tableView()->cellForRow({0, index}));
    }
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }
    // Covers the page with another and comes back to it.
    void reappear() {
        // Both moves are unanimated and each is settled on its own, so the page disappears and
        // appears again before the test goes on.
        stack->pushViewController(std::make_shared<StandInPage>("其他"), false);
        settle();
        stack->popViewController(false);
        settle();
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<ShopViewController> page = std::make_shared<ShopViewController>();
    std::shared_ptr<kit::NavigationController> stack = std::make_shared<kit::NavigationController>();
};

TEST_F(NearbyTab, AnAnswerIsSplitByKindAndTheFirstKindWithShopsIsShown) {
    open();
    struct Case {
        const char* name;
        json data;
        int shown;
        int rows;
        bool empty;
    };
    json unknownKind = shops(0, 0, 0);
    unknownKind.push_back(shop(9, 4));
    // When there is no shop of a known kind, whether from no shops, only kind 4 or an answer that
    // is not a list, the page lands on the last kind, PickUp, shows the empty picture and turns
    // scrolling off. The switch is checked only when something is shown.
    const Case cases[] = {
        {"all three", shops(2, 1, 1), ShopViewController::Vip, 2, false},
        {"no VIP shop", shops(0, 3, 1), ShopViewController::Ordinary, 3, false},
        {"only pick-up points", shops(0, 0, 2), ShopViewController::PickUp, 2, false},
        {"none", shops(0, 0, 0), ShopViewController::PickUp, 0, true},
        {"only an unknown kind", unknownKind, ShopViewController::PickUp, 0, true},
        {"not a list", json{{"msg", "x"}}, ShopViewController::PickUp, 0, true},
        {"shops again", shops(1, 0, 0), ShopViewController::Vip, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadShops(*page, c.data);
        EXPECT_EQ(page->shopDataType(), c.shown);
        EXPECT_EQ(page->tableView()->numberOfRows(0), c.rows);
        EXPECT_EQ(emptyShown(), c.empty);
        EXPECT_EQ(page->tableView()->isScrollEnabled(), !c.empty);
        if (!c.empty) {
            EXPECT_EQ(page->shopVipBackView()->selectBu()->tag(), 100 + c.shown);
        }
    }
    // After a VIP answer, an empty answer clears all three lists but leaves the switch where it
    // was.
    loadShops(*page, shops(0, 0, 0));
    EXPECT_EQ(page->shopVipBackView()->selectBu()->tag(), 100)
        << "an empty answer keeps the switch as it was";
    EXPECT_EQ(page->VipArray().size() + page->norArray().size() + page->daiShouArray().size(), 0u);
}

TEST_F(NearbyTab, LoadMoreMovesToTheNextKindWithShopsAndWraps) {
    open();
    loadShops(*page, shops(1, 0, 2));  // no ordinary shops
    ASSERT_EQ(page->shopDataType(), ShopViewController::Vip);
    page->changeSelectBu();
    EXPECT_EQ(page->shopDataType(), ShopViewController::PickUp) << "the empty ordinary list is skipped";
    page->changeSelectBu();
    EXPECT_EQ(page->shopDataType(), ShopViewController::Vip) << "from the last kind back to the first";

    loadShops(*page, shops(0, 2, 0));
    page->changeSelectBu();
    EXPECT_EQ(page->shopDataType(), ShopViewController::Ordinary) << "the only kind with shops stays";

    // The footer's own run: it ends and moves on half a second after it starts.
    loadShops(*page, shops(1, 1, 0));
    page->loadMoreFooter()->beginRefreshing();
    // At 0.4 s the footer is still running and the kind has not moved. By 0.6 s it has ended and
    // stepped to the next kind.
    app.advance(0.4);
    EXPECT_EQ(page->shopDataType(), ShopViewController::Vip);
    app.advance(0.2);
    EXPECT_EQ(page->shopDataType(), ShopViewController::Ordinary);
    EXPECT_FALSE(page->loadMoreFooter()->isRefreshing());

    // From the end of a long list to a short one: the short one shows from its top.
    loadShops(*page, shops(30, 0, 1));
    // Scrolls far down the 30-row VIP list before stepping to the list holding a single pick-up
    // point.
    page->tableView()->setContentOffset({0, 3000}, false);
    page->changeSelectBu();
    // An offset y of -inset.top is the top of the table, with the inset above the first row in
    // view.
    EXPECT_EQ(page->tableView()->contentOffset().y, -page->tableView()->contentInset().top);
}

TEST_F(NearbyTab, APullOnlyShowsItsHeaderForASecondAndAHalfAndReloadsNothing) {
    app.server().script("shop/near_list", ScriptedAnswer::withEnvelope(0, shops(3, 2, 1)));
    open();
    // Any alert raised while opening is dismissed before the pull.
    dismissAlerts();
    ASSERT_EQ(page->VipArray().size(), 3u);
    // Requests to every path so far are counted, so the check below shows the pull adds none.
    auto sent = app.server().requests().size();

    pullToRefresh(*window, {20, 300}, *page->refreshHeader(), 1.5);
    settle();
    EXPECT_EQ(app.server().requests().size(), sent) << "no request of any kind";
    EXPECT_EQ(page->VipArray().size(), 3u);
    EXPECT_EQ(page->tableView()->numberOfRows(0), 3);
}

TEST_F(NearbyTab, TheNearbyListAsksForTwoHundredShopsAroundTheLastPosition) {
    // The stored position carries more digits than are sent: 39.915119 and 116.40387 go out with
    // six significant digits, as 39.9151 and 116.404.
    User::shareInstance().setRealLocation(kit::Location{{39.915119, 116.40387}});
    open();
    auto requests = app.server().requestsTo("shop/near_list");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fields.at("lat"), "39.9151");
    EXPECT_EQ(requests[0].fields.at("lng"), "116.404");
    EXPECT_EQ(requests[0].fields.at("num"), "200");

    // A ShopViewRefresh posted through the default centre makes the page ask again and puts it
    // back in the Nearby state.
    kit::NotificationCenter::defaultCenter().post(ShopViewRefresh{});
    settle();
    EXPECT_EQ(requestsTo("shop/near_list"), 2u);
    EXPECT_EQ(page->isChange(), ShopViewController::Nearby);
}

TEST(ShopListCellText, DistanceReadsMetresUpToOneKilometreThenRoundedKilometres) {
    // Up to 1000.9 the metres are shown as given, fraction included, and from 1001 the text is
    // kilometres with one decimal. A text such as "350" is read as a number. The table pins the
    // exact texts, including those between 1050 and 1151.
    const std::pair<json, const char*> cases[] = {
        {0, "0m"},       {1000.9, "1000.9m"}, {1001, "1.0km"},     {1049, "1.0km"}, {1050, "1.1km"},
        {1051, "1.2km"}, {1149, "1.1km"},     {1150, "1.1km"},     {1151, "1.3km"}, {1460, "1.6km"},
        {2999, "3.1km"}, {"350", "350m"},     {523.45, "523.45m"},
    };
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(ShopListCell::distanceText(readAnswer<Shown<long long>>(metres)), text) << metres;
}

// Metres at the end of the range of whole numbers once overflowed as they were rounded up.
TEST_F(NearbyTab, DistancesAtTheEndOfTheRangeAreShownWithoutOverflow) {
    // The last text lies beyond the range of long long and is held at the largest value, so all
    // three cases show the same kilometres.
    const std::pair<json, const char*> cases[] = {
        {"9223372036854775751", "9223372036854776.0km"},
        {9223372036854775751LL, "9223372036854776.0km"},
        {"99999999999999999999", "9223372036854776.0km"},  // held at the largest
    };
    open();
    dismissAlerts();
    for (const auto& [metres, text] : cases) {
        // Each case scripts its own answer before asking, so the row shows that case's distance
        // after going through the real request path.
        app.server().script("shop/near_list", ScriptedAnswer::withEnvelope(
                                                  0, json::array({shop(1, 1, {{"distance", metres}})})));
        page->requestData();
        settle();
        auto cell = row(0);
        ASSERT_TRUE(cell) << metres;
        EXPECT_EQ(cell->distabceLabel()->text(), text) << metres;
    }
}

class ShopRow : public NearbyTab {
protected:
    // The first row of a list of one shop.
    std::shared_ptr<ShopListCell> only(const json& record) {
        loadShops(*page, json::array({record}));
        return row(0);
    }
    // The number a tap on the facts label offers to call, or "" when nothing is offered.
    std::string offered(const kit::Label& facts, ShopListCell& cell) {
        // Earlier alerts are dismissed first, so the last visible title is the one raised by this
        // tap.
        dismissAlerts();
        cell.tapEvent(facts);
        auto titles = alertTitles();
        return titles.empty() ? "" : titles.back();
    }
};

TEST_F(ShopRow, PhoneTapsOfferTheSecondNumberOnTheRightFallingBackToTheFirst) {
    open();
    dismissAlerts();
    struct Case {
        const char* phone1;
        const char* phone2;
        const char* left;
        const char* right;
    };
    // In every case the left label offers the first number. The right label offers the second
    // number, or the first when the second is empty. When both are empty no alert appears.
    const Case cases[] = {
        {"010-1", "138", "010-1", "138"},
        {"010-1", "", "010-1", "010-1"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone2);
        auto cell = only(shop(1, 1, {{"shop_orderphone1", c.phone1}, {"shop_orderphone2", c.phone2}}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(offered(*cell->shopInforLabel(), *cell), c.left);
        EXPECT_EQ(offered(*cell->rightInfoLabel(), *cell), c.right);
    }
    auto cell = only(shop(1, 1, {{"shop_orderphone2", nullptr}}));
    EXPECT_EQ(offered(*cell->rightInfoLabel(), *cell), "010-1") << "null counts as no number";
}

TEST_F(ShopRow, APickUpPointShowsItsAddressAndRouteAndCannotBeOpened) {
    open();
    dismissAlerts();
    auto cell =
        only(shop(3, 3, {{"shop_baidux", "116.41"}, {"shop_baiduy", "39.92"}, {"city_name", "北京"}}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->isVipLabel()->text(), "代售点");
    EXPECT_EQ(cell->addressLabel()->text(), "地址 大街3号");
    EXPECT_EQ(cell->remakeLabel()->text(), "代售点仅支持到店购买");
    EXPECT_EQ(cell->qiSOngLabel()->text(), "");
    EXPECT_EQ(cell->shopInforLabel()->text(), "联系电话:010-1\n正常营业:8-22\n");
    EXPECT_FALSE(cell->locationBu()->isHidden());

    // The row refuses a highlight and selecting it pushes nothing, so a pick-up point can only be
    // called or routed to.
    EXPECT_EQ(page->shouldHighlightRow(*page->tableView(), {0, 0}), false);
    page->didSelectRow(*page->tableView(), {0, 0});
    settle();
    EXPECT_EQ(stack->topViewController(), page) << "a pick-up point opens nothing";

    EXPECT_TRUE(qbtest::tap(*cell->locationBu()));
    settle();
    auto route = std::dynamic_pointer_cast<BMapNavigateViewController>(stack->topViewController());
    ASSERT_TRUE(route);
    EXPECT_EQ(route->endCoordinate(), (kit::Coordinate{39.92, 116.41}));
    EXPECT_EQ(route->shopCity(), "北京");
    EXPECT_TRUE(route->isShowTabbar());
}

TEST_F(ShopRow, AShopRowReusedForAnotherKindForgetsThePickUpParts) {
    open();
    // Row 0 is loaded with a pick-up point and then with an ordinary shop, which checks that every
    // pick-up part is cleared or hidden again.
    auto cell = only(shop(3, 3));
    cell = only(shop(1, 2, {{"shop_orderphone2", "138"}}));
    EXPECT_EQ(cell->isVipLabel()->text(), "普通店铺");
    EXPECT_EQ(cell->addressLabel()->text(), "");
    EXPECT_EQ(cell->remakeLabel()->text(), "");
    EXPECT_EQ(cell->qiSOngLabel()->text(), "20元起送");
    EXPECT_EQ(cell->rightInfoLabel()->text(), "138\n配送时间 9-21\n配送费 3");
    EXPECT_TRUE(cell->locationBu()->isHidden());
    // The distance label ends 10 points in from the edge of the 375-point screen, and its icon
    // sits 26 points to its left.
    EXPECT_EQ(cell->distabceLabel()->frame().maxX(), 375 - 10);
    EXPECT_EQ(cell->imageView()->frame().x(), cell->distabceLabel()->frame().x() - 26);

    page->didSelectRow(*page->tableView(), {0, 0});
    settle();
    auto opened = std::dynamic_pointer_cast<ShopDetailController>(stack->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->shopId(), "1");
}

// The address question on appearing, and the area list between choosing an area and leaving.
TEST_F(NearbyTab, TheAddressQuestionAndTheAreaListFollowTheStateMachine) {
    // With a saved city and district, the page asks the question on appearing, in an alert tagged
    // 2048, and shows the city followed by ▼ on the city button.
    User::shareInstance().setCity("杭州");
    User::shareInstance().setDistrct("上城区");
    open();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"是否使用当前地址"});
    EXPECT_EQ(kit::Alert::visibleAlerts().front()->tag(), 2048);
    EXPECT_EQ(page->cityBtn()->currentTitle(), "杭州▼");
    kit::Alert::visibleAlerts().front()->clickButtonWithTitle("附近店铺");
    settle();
    EXPECT_EQ(stack->topViewController(), page) << "the nearby answer changes nothing";

    reappear();
    ASSERT_EQ(kit::Alert::visibleAlerts().size(), 1u) << "asked again on the next appearance";
    kit::Alert::visibleAlerts().front()->clickButtonWithTitle("异地店铺");
    settle();
    auto cities = std::dynamic_pointer_cast<CityListViewController>(stack->topViewController());
    ASSERT_TRUE(cities) << "the other answer opens the city list";

    app.server().script("shop/area_shop", ScriptedAnswer::withEnvelope(0, shops(0, 0, 1)));
    // Choosing an area moves the state to AreaChosen and retitles the city button at once. Once
    // settled, the area request goes out with the chosen ids.
    page->cityListSelected(*cities, {{"city_name_key", "广州"},
                                     {"city_id_key", "326"},
                                     {"area_name_key", "越秀区"},
                                     {"area_id_key", "2827"}});
    EXPECT_EQ(page->isChange(), ShopViewController::AreaChosen);
    EXPECT_EQ(page->cityBtn()->currentTitle(), "广州▼");
    settle();
    auto area = app.server().requestsTo("shop/area_shop");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].fields.at("city_id"), "326");
    EXPECT_EQ(area[0].fields.at("area_id"), "2827");
    // The only shop in the area answer is a pick-up point, so that kind is the one shown.
    EXPECT_EQ(page->shopDataType(), ShopViewController::PickUp);

    // Coming back from the city list moves AreaChosen to AreaShown, and no question is asked in
    // that state.
    stack->popViewController(false);
    settle();
    EXPECT_EQ(page->isChange(), ShopViewController::AreaShown);
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty()) << "no question over the area list";
    EXPECT_EQ(page->cityBtn()->currentTitle(), "广州▼");

    auto nearBefore = requestsTo("shop/near_list");
    // Leaving for a shop page and coming back ends the area view: the state returns to Nearby, the
    // current city shows again and the nearby list is requested once more.
    page->didSelectRow(*page->tableView(), {0, 0});  // a pick-up point: stays
    page->toShopDetailWithShopId("101");
    settle();
    stack->popViewController(false);
    settle();
    EXPECT_EQ(page->isChange(), ShopViewController::Nearby);
    EXPECT_EQ(page->cityBtn()->currentTitle(), "杭州▼") << "back to the current address";
    EXPECT_EQ(requestsTo("shop/near_list"), nearBefore + 1);
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty());

    // Back in Nearby, the next appearance asks the question again.
    reappear();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"是否使用当前地址"});
}

TEST_F(NearbyTab, AnAreaAnswerThatIsNotAListShowsTheEmptyPicture) {
    open();
    dismissAlerts();
    // The three-kind list loaded first shows that the area answer also clears shops already on
    // screen.
    loadShops(*page, shops(1, 1, 1));
    app.server().script("shop/area_shop", ScriptedAnswer::withEnvelope(0, json{{"msg", "none"}}));
    // This city list is created here and never pushed, and the test passes only the chosen
    // dictionary.
    auto cities = std::make_shared<CityListViewController>();
    page->cityListSelected(*cities, {{"city_name_key", "北京"},
                                     {"city_id_key", "133"},
                                     {"area_name_key", "门头沟区"},
                                     {"area_id_key", "1007"}});
    settle();
    EXPECT_TRUE(emptyShown());
    EXPECT_TRUE(page->VipArray().empty());
    page->changeSelectBu();
    EXPECT_EQ(page->shopDataType(), ShopViewController::PickUp) << "load-more waits while an area is chosen";
}

TEST_F(NearbyTab, ThePushedFormHasABackButtonAndTheFullHeight) {
    open(true);
    EXPECT_FALSE(page->navigationItem()->hidesBackButton());
    // Pushed, the table takes the full 667-point height. As the tab's root it is 49 points
    // shorter, as shown below.
    EXPECT_EQ(page->tableView()->frame().height(), 667);
    page->back();
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);

    // A fresh controller is used for the tab form, because `page` was flagged as pushed by
    // open(true).
    auto tab = std::make_shared<ShopViewController>();
    stack->setViewControllers({tab});
    settle();
    EXPECT_TRUE(tab->navigationItem()->hidesBackButton());
    EXPECT_EQ(tab->tableView()->frame().height(), 667 - 49);
}

}  // namespace
}  // namespace qb
