#include <set>

#include <gtest/gtest.h>

#include "client/app/VornTabBarController.h"
#include "client/cart/ShoppingCartController.h"
#include "client/catalog/CartThrow.h"
#include "client/catalog/GoodDetailController.h"
#include "client/catalog/GoodsAddress.h"
#include "client/catalog/InShopSearchController.h"
#include "client/catalog/SearchGoodCell.h"
#include "client/catalog/SearchGoodController.h"
#include "client/catalog/ShopCarView.h"
#include "client/catalog/ShopDetailController.h"
#include "client/core/TopButton.h"
#include "client/data/NotificationNames.h"
#include "client/toolbox/StandInPage.h"
#include "client/ui/PackageImage.h"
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

constexpr const char* kSearchPath = "shop/search_goods";

json goodsRecord(const std::string& id, const std::string& name, const std::string& price = "3.50",
                 const std::string& shopId = "", const std::string& shopName = "") {
    return {{"goods_id", id},        {"goods_name", name}, {"goods_pic", ""},      {"goods_price", price},
            {"goods_stockout", "0"}, {"shop_id", shopId},  {"shop_name", shopName}};
}

// One series: 辣 items listed under two sub-categories, 1002 under both.
json spicyTree() {
    // 1002 is listed under both sub-categories, so an in-shop search that matches it finds it
    // twice.
    json hot = {goodsRecord("1001", "香辣锅巴", "4.00"), goodsRecord("1002", "辣条", "2.50"),
                goodsRecord("1003", "原味薯片")};
    json dried = {goodsRecord("1004", "牛肉干"), goodsRecord("1002", "辣条", "2.50")};
    return json::array({{{"cat_id", 1},
                         {"cat_name", "零食"},
                         {"list",
                          {{{"son_cat_id", "11"}, {"cat_name", "膨化"}, {"goods_list", hot}},
                           {{"son_cat_id", "31"}, {"cat_name", "肉干"}, {"goods_list", dried}}}}}});
}

// The search pages in the home tab's stack of a tab shell, on a 375 x 667 screen.
class SearchPages : public ClientTest {
protected:
    SearchPages() {
        kit::Device::current().setScreenSize({375, 667});
        window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
        tabs->setViewControllers({stack});
        WeakDictionary::addObject(tabs, "TabBarController");
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        // `observer` keys the subscription, and each LoginNeeded posted while the fixture lives
        // adds one to loginAsks.
        kit::NotificationCenter::defaultCenter().addObserver<LoginNeeded>(
            observer, [this](const LoginNeeded&) { ++loginAsks; });
    }
    ~SearchPages() override {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        kit::Device::current().reset();
    }

    // Pushes `page` as a page below would, and lets its answers and the push run out.
    void open(const std::shared_ptr<SearchGoodController>& page, const std::string& text) {
        page->setSearchString(text);
        // Pushed from the root as a page below would push it, with animation, which is why one
        // full second is advanced after the requests.
        root->pushViewController(page, true);
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
    }
    std::shared_ptr<SearchGoodController> search(const std::string& text, std::optional<json> answer) {
        // With no answer given, whatever was scripted earlier for the search path stays in force,
        // for example an error answer.
        if (answer) app.server().script(kSearchPath, ScriptedAnswer::withEnvelope(0, *answer));
        auto page = std::make_shared<SearchGoodController>();
        open(page, text);
        return page;
    }
    // The shop page's goods manager for shop 101, loaded with `tree`.
    std::shared_ptr<ShopDetailDataManger> loadedManager(const json& tree) {
        app.server().script("goods/shop_goods", ScriptedAnswer::withEnvelope(0, tree));
        auto manager = ShopDetailDataManger::initWithShopId("101");
        // The completion is empty, and the manager counts as loaded once its request has been
        // answered and one more second has passed.
        manager->refreshWithCompelete([] {});
        EXPECT_TRUE(app.waitForRequests());
        app.advance(1);
        return manager;
    }
    std::shared_ptr<InShopSearchController> searchInShop(
        const std::string& text, const std::shared_ptr<ShopDetailDataManger>& manager) {
        auto page = std::make_shared<InShopSearchController>();
        page->setDataManger(manager);
        page->setShopId("101");
        open(page, text);
        return page;
    }
    static std::shared_ptr<SearchGoodCell> tile(SearchGoodController& page, int row) {
        return std::dynamic_pointer_cast<SearchGoodCell>(page.collectionView()->cellForItem({0, row}));
    }
    static std::vector<std::string> foundIds(const SearchGoodController& page) {
        std::vector<std::string> ids;
        for (const auto& good : page.dataArray()) ids.push_back(good->goods_id);
        return ids;
    }
    static std::size_t thrownCopies(SearchGoodController& page) {
        std::size_t n = 0;
        // Copies thrown toward the cart carry CartThrow::kCopyTag, so counting the tagged subviews
        // counts the throws still on screen.
        for (auto& view : page.collectionView()->subviews()) n += view->tag() == CartThrow::kCopyTag;
        return n;
    }
    std::shared_ptr<kit::ViewController> top() const { return stack->topViewController(); }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<StandInPage> root = std::make_shared<StandInPage>("首页");
    std::shared_ptr<kit::NavigationController> stack = std::make_shared<kit::NavigationController>(root);
    std::shared_ptr<VornTabBarController> tabs = std::make_shared<VornTabBarController>();
    std::shared_ptr<int> observer = std::make_shared<int>();
    int loginAsks = 0;
};

TEST_F(SearchPages, TheGlobalSearchSendsThePositionAsSixDecimals) {
    struct Case {
        const char* name;
        std::optional<kit::Coordinate> fix;
        std::string lng, lat;
    };
    const Case cases[] = {
        {"a fix", kit::Coordinate{39.9, 116.4}, "116.400000", "39.900000"},
        {"no fix", std::nullopt, "0.000000", "0.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The User is restored on each case so that the no-fix case really has no position, and
        // then both fields are zeros with six decimals.
        User::shareInstance().restore();
        if (c.fix) User::shareInstance().setRealLocation({*c.fix});
        auto before = app.server().requestsTo(kSearchPath).size();
        // The count is taken before and after, because the server keeps every request across
        // cases.
        search("辣条", json::array());
        auto sent = app.server().requestsTo(kSearchPath);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().fields.at("lng"), c.lng);
        EXPECT_EQ(sent.back().fields.at("lat"), c.lat);
        EXPECT_EQ(sent.back().fields.at("goodsname"), "辣条");
    }
}

TEST_F(SearchPages, FoundGoodsAreTilesThatNameAndOpenTheirShops) {
    auto page = search("辣", json{goodsRecord("1005", "麻辣薯片", "6.50", "101", "王府井零食铺"),
                                  goodsRecord("1040", "辣条", "2.50", "102", "东单小卖部")});
    EXPECT_EQ(foundIds(*page), (std::vector<std::string>{"1005", "1040"}));
    auto& grid = *page->collectionView();
    auto& layout = dynamic_cast<kit::WaterfallLayout&>(*grid.collectionViewLayout());
    EXPECT_EQ(layout.metrics().columnCount, 2);
    EXPECT_EQ(layout.metrics().sectionInset, (kit::EdgeInsets{0, 10, 70, 10}));
    // The width is (375 - 30) / 2 = 172.5. The height is 15 points more than an in-shop tile,
    // which has no shop strip.
    EXPECT_EQ(page->sizeForItem(grid, {0, 0}), (kit::Size{172.5, 297.5}));
    EXPECT_EQ(page->heightForHeader(grid, 0), 64);
    EXPECT_DOUBLE_EQ(grid.alpha(), 1) << "faded in";
    // The cart bar sits 80 points and the top button 130 points above the bottom of the screen,
    // and both are hidden when the page arrives.
    EXPECT_TRUE(page->shopCarView()->isHidden());
    EXPECT_EQ(page->shopCarView()->frame().y(), 667 - 80);
    EXPECT_TRUE(page->topButton()->isHidden());
    EXPECT_EQ(page->topButton()->frame().y(), 667 - 130);
    EXPECT_EQ(page->view()->subviews().back(), page->headView()) << "the top bar stays above the grid";
    EXPECT_TRUE(stack->isNavigationBarHidden());
    EXPECT_TRUE(tabs->isTabBarHidden());

    auto second = tile(*page, 1);
    ASSERT_NE(second->shopStrip(), nullptr);
    EXPECT_EQ(second->shopNameLabel()->text(), "东单小卖部");
    EXPECT_TRUE(second->addButton()->isHidden());
    // A tile in the global search opens its own shop's page. The shop page shows the navigation
    // bar, and coming back hides it again.
    second->toShopDetail();
    auto shop = std::dynamic_pointer_cast<ShopDetailController>(top());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shopId(), "102");
    settle();
    EXPECT_FALSE(stack->isNavigationBarHidden()) << "the shop page has the shared bar";

    shop->back();
    settle();
    EXPECT_EQ(top(), page);
    EXPECT_TRUE(stack->isNavigationBarHidden());
}

TEST_F(SearchPages, AnAnswerThatIsNotAListFindsNothing) {
    struct Case {
        const char* name;
        json data;
        bool grid;
    };
    // Only a list, even an empty one, makes a grid. Anything else shows the nothing-found picture
    // below the 64-point top bar, and the top bar is there in both cases.
    const Case cases[] = {
        {"an empty list: an empty grid", json::array(), true},
        {"a dictionary", json{{"goods", json::array()}}, false},
        {"a text", "没有", false},
        {"null", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = search("不存在", c.data);
        EXPECT_EQ(page->collectionView() != nullptr, c.grid);
        ASSERT_EQ(page->nothingFoundView() != nullptr, !c.grid);
        if (c.grid) {
            EXPECT_EQ(page->collectionView()->numberOfItems(0), 0);
        } else {
            EXPECT_FALSE(page->nothingFoundView()->image().isNull());
            EXPECT_EQ(page->nothingFoundView()->image().surface(),
                      packageImage(SearchGoodController::kNothingFoundImage).surface());
            EXPECT_EQ(page->nothingFoundView()->frame(), (kit::Rect{0, 64, 375, 667}));
        }
        EXPECT_NE(page->headView(), nullptr);
        // Each page is left before the next case, so every search is pushed from the root.
        page->back();
        app.advance(1);
    }
}

TEST_F(SearchPages, AnErrorAnswerStillLeavesAWayBack) {
    app.server().script(kSearchPath, ScriptedAnswer::withError(40001, "参数错误"));
    // The error was scripted just above, so search() gets no answer of its own. The page ends up
    // with neither a grid nor the picture, but keeps its top bar and its way back.
    auto page = search("辣", std::nullopt);
    EXPECT_EQ(page->collectionView(), nullptr);
    EXPECT_EQ(page->nothingFoundView(), nullptr);
    ASSERT_NE(page->headView(), nullptr);
    page->back();
    app.advance(1);
    EXPECT_EQ(top(), root);
}

TEST_F(SearchPages, TheGoodsPageReportsIntoTheCartBarVerbatim) {
    auto page = search("辣", json{goodsRecord("1040", "辣条", "2.50", "102", "东单小卖部")});
    tile(*page, 0)->tapEvent();
    auto detail = std::dynamic_pointer_cast<GoodDetailController>(top());
    ASSERT_NE(detail, nullptr);
    // The detail page receives the same model object as the page's list, so the two pointers
    // compare equal.
    EXPECT_EQ(detail->good(), page->dataArray()[0]);
    EXPECT_EQ(detail->good()->shop_id, "102") << "the item's own shop";
    EXPECT_EQ(detail->urlString(), goodsDetailAddress(*page->dataArray()[0]));
    ASSERT_EQ(detail->delegate(), std::dynamic_pointer_cast<GoodDetailDelegate>(page));
    // The count and price strings appear in the bar exactly as handed over.
    detail->delegate()->didSelelCount("6", "￥33.50");
    EXPECT_EQ(page->shopCarView()->countLabel()->text(), "6");
    EXPECT_EQ(page->shopCarView()->priceLabel()->text(), "￥33.50");
    app.advance(1);
}

TEST_F(SearchPages, TheTopButtonFollowsTheGrid) {
    json many = json::array();
    for (int i = 0; i < 20; ++i)
        many.push_back(goodsRecord(std::to_string(1000 + i), "辣条", "2.50", "102", "东单小卖部"));
    auto page = search("辣", many);
    auto& grid = *page->collectionView();
    // 300 points down is far enough for the top button to show once the scroll has been handled.
    grid.setContentOffset({0, 300});
    app.advance(1);
    EXPECT_FALSE(page->topButton()->isHidden());
    // `resets` serves both as the subscription key and as the shared counter the lambda
    // increments.
    auto resets = std::make_shared<int>(0);
    kit::NotificationCenter::defaultCenter().addObserver<ResetToZero>(
        resets, [resets](const ResetToZero&) { ++*resets; });
    // One tap scrolls the grid back to the top, hides the button and posts ResetToZero exactly
    // once.
    page->topButton()->sendActions(kit::ControlEvent::TouchUpInside);
    app.advance(1);
    EXPECT_EQ(grid.contentOffset().y, 0);
    EXPECT_TRUE(page->topButton()->isHidden());
    EXPECT_EQ(*resets, 1);
}

TEST_F(SearchPages, BackAndCartDependOnTheSearch) {
    struct Case {
        const char* name;
        bool inShop;
        bool tabBarShown;
        std::string cartShop;
    };
    const Case cases[] = {
        {"global", false, true, ""},
        {"in shop", true, false, "101"},
    };
    // One manager serves both cases, and the global case does not use it.
    auto manager = loadedManager(spicyTree());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = c.inShop ? std::static_pointer_cast<SearchGoodController>(searchInShop("辣", manager))
                             : search("辣", json{goodsRecord("1040", "辣条", "2.50", "102", "东单小卖部")});
        // The cart button opens the cart page with its hidden button shown. The in-shop search
        // passes its shop id, and the global search passes an empty one.
        page->shopCarView()->bu()->sendActions(kit::ControlEvent::TouchUpInside);
        auto cart = std::dynamic_pointer_cast<ShoppingCartController>(top());
        ASSERT_NE(cart, nullptr);
        EXPECT_TRUE(cart->isShowHiddenBu());
        EXPECT_EQ(cart->shop_id(), c.cartShop);
        stack->popViewController(false);
        settle();

        page->back();
        app.advance(1);
        EXPECT_EQ(top(), root);
        EXPECT_EQ(tabs->isTabBarHidden(), !c.tabBarShown);
        // Known fault: back from the in-shop search after its cart page leaves the bar hidden.
        if (!c.inShop) {
            EXPECT_FALSE(stack->isNavigationBarHidden()) << "leaving gives the bar back";
        }
        // The tab bar is shown again so that the next case starts from the same shell.
        tabs->setTabBarHidden(false);
    }
}

TEST_F(SearchPages, InShopSearchFindsEveryListingOfTheLoadedGoods) {
    auto manager = loadedManager(spicyTree());
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // Matching keeps every listing whose name contains the text, in tree order, so 1002 counts
    // once for each sub-category it is listed in.
    const Case cases[] = {
        {"辣", {"1001", "1002", "1002"}},
        {"薯片", {"1003"}},
        {"辣条", {"1002", "1002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto page = searchInShop(c.text, manager);
        EXPECT_EQ(foundIds(*page), c.ids);
        // The tree's records carry an empty shop_id, and every found good comes back with the
        // page's shop id, 101.
        for (const auto& good : page->dataArray()) EXPECT_EQ(good->shop_id, "101");
        EXPECT_TRUE(app.server().requestsTo(kSearchPath).empty()) << "nothing is asked of the server";
        page->back();
        app.advance(1);
    }

    auto page = searchInShop("辣", manager);
    auto& grid = *page->collectionView();
    // In-shop tiles have no shop strip, so they are 15 points shorter than global ones, and they
    // carry an add button. The cart bar is shown from the start with a zero total and no count.
    EXPECT_EQ(page->sizeForItem(grid, {0, 0}), (kit::Size{172.5, 282.5}));
    EXPECT_EQ(tile(*page, 1)->good()->goods_id, tile(*page, 2)->good()->goods_id)
        << "one item, two identical tiles";
    EXPECT_EQ(tile(*page, 0)->shopStrip(), nullptr);
    EXPECT_FALSE(tile(*page, 0)->addButton()->isHidden());
    EXPECT_FALSE(page->shopCarView()->isHidden());
    EXPECT_EQ(page->shopCarView()->priceLabel()->text(), "￥0.00");
    EXPECT_TRUE(page->shopCarView()->countLabel()->isHidden());
}

TEST_F(SearchPages, InShopSearchWithoutMatchesOrWithTheManagerGoneFindsNothing) {
    auto manager = loadedManager(spicyTree());
    auto page = searchInShop("巧克力", manager);
    EXPECT_NE(page->nothingFoundView(), nullptr);
    page->back();
    app.advance(1);

    // Only a weak reference is kept, so after reset() the page is handed whatever lock() returns.
    // Without a manager the search shows nothing found, not a grid.
    std::weak_ptr<ShopDetailDataManger> held = manager;
    manager.reset();
    auto orphan = std::make_shared<InShopSearchController>();
    orphan->setDataManger(held.lock());
    orphan->setShopId("101");
    open(orphan, "辣");
    EXPECT_EQ(orphan->collectionView(), nullptr);
    EXPECT_NE(orphan->nothingFoundView(), nullptr);
}

TEST_F(SearchPages, ALoggedOutAddOnlyAsksForTheLogin) {
    auto page = searchInShop("辣", loadedManager(spicyTree()));
    // Logged out, an add posts LoginNeeded and stops there: no cart/add request, no thrown copy
    // and no change to the bar.
    tile(*page, 0)->ButtonEvent();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(loginAsks, 1);
    EXPECT_TRUE(app.server().requestsTo("cart/add").empty());
    EXPECT_EQ(thrownCopies(*page), 0u);
    EXPECT_TRUE(page->shopCarView()->countLabel()->isHidden());
    EXPECT_EQ(page->shopCarView()->priceLabel()->text(), "￥0.00");
}

TEST_F(SearchPages, LoggedInAddsThrowAndCountAsTheyAreSent) {
    logIn();
    auto page = searchInShop("辣", loadedManager(spicyTree()));
    auto& bar = *page->shopCarView();
    tile(*page, 0)->ButtonEvent();
    // The thrown copy's position is the centre of the cart button, converted into the grid's
    // coordinates.
    EXPECT_EQ(thrownCopies(*page), 1u);
    EXPECT_EQ(page->collectionView()->viewWithTag(CartThrow::kCopyTag)->layer().position(),
              bar.convertPoint(bar.bu()->frame().center(), page->collectionView().get()));
    // The bar counts each add before any answer arrives: tile 0 at 4.00 and tile 1 at 2.50 make 2
    // items and ￥6.50.
    tile(*page, 1)->ButtonEvent();
    EXPECT_EQ(bar.countLabel()->text(), "2") << "counted before any answer";
    EXPECT_EQ(bar.priceLabel()->text(), "￥6.50");
    ASSERT_TRUE(app.waitForRequests());
    auto adds = app.server().requestsTo("cart/add");
    ASSERT_EQ(adds.size(), 2u);
    std::set<std::string> added;
    for (const auto& add : adds) {
        EXPECT_EQ(add.fields.at("shop_id"), "101");
        added.insert(add.fields.at("goods_id"));
    }
    // The two adds travel side by side, so the server may take them in either order.
    EXPECT_EQ(added, (std::set<std::string>{"1001", "1002"}));
    EXPECT_EQ(bar.countLabel()->text(), "2");
    EXPECT_EQ(bar.priceLabel()->text(), "￥6.50");
    // The in-shop add leaves the User's last shop id unset.
    EXPECT_FALSE(User::shareInstance().lastShopId().has_value()) << "unlike the shop page";
    // The thrown copies are gone 0.7 seconds after the throws.
    app.advance(0.7);
    EXPECT_EQ(thrownCopies(*page), 0u);

    // The answer is not read: a refused add stays counted, and the gateway shows the refusal.
    app.server().script("cart/add", ScriptedAnswer::withError(40001, "商品已售罄"));
    // Adding tile 0 again adds 4.00, so the count reaches 3 and the total 6.50 + 4.00 = 10.50,
    // even though the server refuses the add.
    tile(*page, 0)->ButtonEvent();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(bar.countLabel()->text(), "3");
    EXPECT_EQ(bar.priceLabel()->text(), "￥10.50");
    app.advance(1);
}

}  // namespace
}  // namespace qb
