/*
 * Tests the shop page controller, pushed on a navigation stack that stands in for the tab shell,
 * against scripted server answers. The fixture sets the screen size, builds a key window with the
 * stack as root, registers the stack under "TabBarController", counts LoginNeeded notifications,
 * and reads the shop data once before any page opens. open() scripts the goods tree, sets the shop
 * id and an optional preset category, and pushes the page. It then waits through three rounds of
 * requests, so the header, promotion and goods answers have all landed. Helpers read grid
 * sections, chip titles, toasts, the first cell and thrown copies, and the tests cover series
 * choice, layout, cart adds, navigation, search, reloads and release.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "client/cart/ShoppingCartController.h"
#include "client/catalog/CatalogCalls.h"
#include "client/catalog/DetailSeriView.h"
#include "client/catalog/GoodCell.h"
#include "client/catalog/GoodDetailController.h"
#include "client/catalog/GoodsAddress.h"
#include "client/catalog/InShopSearchController.h"
#include "client/catalog/MyShopViewController.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopCarView.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopHeadView.h"
#include "client/catalog/WaterCateGoryView.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/toolbox/StandInPage.h"
#include "client/ui/CarouselView.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Alert.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"
#include "tests/client/ScoreStars.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// The goods tree request, which tests script and count by this path.
constexpr const char* kGoodsPath = "goods/shop_goods";

// Goods items of one sub-category; ids from `firstId` on (1001 is sold by shop 101).
json goodsList(int count, int firstId = 1001, const char* price = "3.50") {
    json list = json::array();
    // Goods ids are consecutive from firstId, as strings, and every item shares the same price and
    // empty picture.
    for (int i = 0; i < count; ++i)
        list.push_back({{"goods_id", std::to_string(firstId + i)},
                        {"goods_name", "零食"},
                        {"goods_pic", ""},
                        {"goods_price", price},
                        {"goods_stockout", "0"}});
    return list;
}

// A series with one sub-category per goods count, named "<series>-<index>".
json series(int id, std::vector<int> counts) {
    json classes = json::array();
    for (std::size_t i = 0; i < counts.size(); ++i)
        classes.push_back({{"son_cat_id", std::to_string(id * 10 + int(i))},
                           {"cat_name", std::to_string(id) + "-" + std::to_string(i)},
                           {"goods_list", goodsList(counts[i])}});
    return {{"cat_id", id}, {"cat_name", "系列" + std::to_string(id)}, {"pic", ""}, {"list", classes}};
}

// The shop page pushed on a stack that stands in for the tab shell, on a screen of `width` points.
class ShopPage : public ClientTest {
protected:
    explicit ShopPage(double width = 375) {
        // The device screen size is process-wide, which is why the destructor resets it.
        kit::Device::current().setScreenSize({width, 667});
        window = std::make_shared<kit::Window>(kit::Rect(0, 0, width, 667));
        WeakDictionary::addObject(shell, "TabBarController");
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        // The shared int serves only as the observer's identity for this registration; each
        // LoginNeeded the page posts adds one to loginAsks.
        kit::NotificationCenter::defaultCenter().addObserver<LoginNeeded>(
            observer, [this](const LoginNeeded&) { ++loginAsks; });
        readShopData();
    }
    ~ShopPage() override {
        // Alerts still on screen are dismissed and the device reset, so the next test starts from
        // a bare screen.
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        kit::Device::current().reset();
    }

    // Opens shop `shopId`, with its goods answer scripted when one is given.
    void open(const std::string& shopId, std::optional<json> tree = std::nullopt,
              std::shared_ptr<CategoryModel> category = nullptr) {
        // Without a tree the goods answer is not scripted, so whatever the server gives by default
        // comes back.
        if (tree) app.server().script(kGoodsPath, ScriptedAnswer::withEnvelope(0, *tree));
        page->setShopId(shopId);
        // A null category means no preset, and the page picks its own series.
        page->setCateModel(std::move(category));
        shell->pushViewController(page, false);
        // The header's answers, then the goods; little time passes, so toasts are still up.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(app.waitForRequests());
            app.advance(0.1);
        }
    }
    // The server reads its shop data on the first shop call, seconds on a loaded machine. The goods
    // wait only for the promotion answer, so a slow header answer would let them in first and miss
    // the member series check: read the data before the page opens.
    void readShopData() {
        bool answered = false;
        NetWork::call(calls::kShopInfo, {.shop_id = "101"}, [&](const auto&) { answered = true; });
        ASSERT_TRUE(app.runUntil([&] { return answered; }, 60)) << "the shop's info answer";
        // Requests made while reading the data are cleared, so request counts in every test start
        // from zero.
        app.server().server().clearRequests();
    }
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }
    kit::CollectionView& grid() { return *page->collectionView(); }
    std::vector<std::string> sectionTitles() {
        std::vector<std::string> titles;
        for (int s = 0; s < grid().numberOfSections(); ++s) {
            auto classes = page->manger()->getAclssArrayWith(page->seriesId());
            // One title per grid section, taken from the manager's sub-categories of the page's
            // current series in order.
            titles.push_back(classes.at(std::size_t(s))->cat_name);
        }
        return titles;
    }
    std::vector<std::string> chipTitles() const {
        std::vector<std::string> titles;
        // Only Button subviews of the strip's scroll view count as chips, in subview order.
        for (auto& view : page->cateView()->scroView()->subviews())
            if (auto chip = std::dynamic_pointer_cast<kit::Button>(view))
                titles.push_back(chip->currentTitle());
        return titles;
    }
    // The toast texts are read from the HUDs over the stack's view, not over the page's.
    std::vector<std::string> toasts() const { return hudTexts(*shell->view()); }
    bool toastShown(const std::string& text) const {
        auto texts = toasts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::shared_ptr<GoodCell> firstCell() {
        return std::dynamic_pointer_cast<GoodCell>(grid().cellForItem({0, 0}));
    }
    std::size_t thrownCopies() {
        std::size_t n = 0;
        // Counts the grid subviews tagged as thrown copies, the images that fly from a cell to the
        // cart bar.
        for (auto& view : grid().subviews()) n += view->tag() == ShopDetailController::kThrownCopyTag;
        return n;
    }
    ShopCarView& bar() { return *page->shopCarView(); }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<StandInPage> root = std::make_shared<StandInPage>("首页");
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(root);
    std::shared_ptr<ShopDetailController> page = std::make_shared<ShopDetailController>();
    std::shared_ptr<int> observer = std::make_shared<int>();
    int loginAsks = 0;
};

TEST_F(ShopPage, TheFirstSeriesOrThePresetCategoryIsShownUnlessTheMemberSeriesIsClosed) {
    const json tree = {series(2, {1}), series(1, {2, 1}), series(3, {1, 1, 1})};
    struct Case {
        const char* name;
        std::string shop;  // 104 has the member series closed, 101 open
        std::optional<int> preset;
        std::string seriesId;
        std::vector<std::string> sections;
        bool toast;
    };
    // The tree lists series 2, 1, 3. Shop 104 stays on series 1 with the members-only toast, shop
    // 101 takes series 2, the first in the answer, and a preset category 3 wins even on shop 104,
    // with no toast.
    const Case cases[] = {
        {"closed: the starting series stays", "104", std::nullopt, "1", {"1-0", "1-1"}, true},
        {"open: the first series", "101", std::nullopt, "2", {"2-0"}, false},
        {"a home category", "104", 3, "3", {"3-0", "3-1", "3-2"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell->popToRootViewController(false);
        // Each case pops to the root and builds a fresh page, so no state carries over.
        page = std::make_shared<ShopDetailController>();
        std::shared_ptr<CategoryModel> category;
        if (c.preset)
            category = CategoryModel::initWithDictionary(json{{"cat_id", *c.preset}, {"cat_name", "坚果"}});
        open(c.shop, tree, category);
        EXPECT_EQ(page->seriesId(), c.seriesId);
        EXPECT_EQ(sectionTitles(), c.sections);
        EXPECT_EQ(chipTitles(), c.sections);
        EXPECT_EQ(toastShown("糖果巧克力系列仅对会员开放"), c.toast);
        // Three seconds let the toast and any pending work end before the next case.
        app.advance(3);
    }
}

// A score the stars cannot count (2^31 and beyond, as a text or a number) once ended the app as the
// header showed the shop's detail.
TEST_F(ShopPage, TheHeaderDrawsAnyScoreAsTheStarRuleGives) {
    struct Case {
        json score;
        Stars stars;
    };
    // Scores beyond the int range, as the texts "3e9" and "1e308" or as a number, give five stars;
    // a large negative number gives no score.
    const Case cases[] = {
        {"3e9", kFiveStars}, {3000000000, kFiveStars}, {"1e308", kFiveStars}, {-3000000000LL, kNoScore}};
    for (const auto& [score, stars] : cases) {
        SCOPED_TRACE(score.dump());
        shell->popToRootViewController(false);
        page = std::make_shared<ShopDetailController>();
        app.server().script("shop/get_info",
                            ScriptedAnswer::withEnvelope(
                                0, {{"shop_id", "101"}, {"shop_deliverscope", "3"}, {"score", score}}));
        open("101", json{series(1, {1})});
        EXPECT_EQ(shownScores(*page->headView()), std::vector<Stars>{stars});
    }
}

TEST_F(ShopPage, NothingOfTheGridExistsBeforeThePromotionAnswer) {
    app.server().script("shop/get_promotion", ScriptedAnswer::droppingConnection());
    open("101");
    // With the promotion connection dropped, no grid is built and the goods are never asked for.
    EXPECT_EQ(page->collectionView(), nullptr);
    EXPECT_EQ(requestsTo(kGoodsPath), 0u);
}

TEST_F(ShopPage, GridMetricsAndTheCartBarTip) {
    open("101", json{series(1, {3, 2})});
    auto& layout = dynamic_cast<kit::WaterfallLayout&>(*grid().collectionViewLayout());
    EXPECT_EQ(layout.metrics().columnCount, 2);
    EXPECT_EQ(layout.metrics().sectionInset, (kit::EdgeInsets{0, 10, 0, 10}));
    // 172.5 is (375 − 30) / 2 for the two columns.
    EXPECT_EQ(page->sizeForItem(grid(), {0, 0}), (kit::Size{172.5, 277.5}));
    EXPECT_EQ(page->heightForHeader(grid(), 0), 128 + 50 + 348);
    EXPECT_EQ(page->heightForHeader(grid(), 1), 40);
    EXPECT_EQ(page->heightForFooter(grid(), 0), 0);
    EXPECT_EQ(page->heightForFooter(grid(), 1), 36);
    // 80 is the cart bar's own height, as in the cart bar tests.
    EXPECT_EQ(page->shopCarView()->frame().y(), 667 - 80 - 64);
    EXPECT_EQ(page->shopCarView()->actLabel()->text(), "满20元免配送费");
    EXPECT_EQ(page->carView()->frame().height(), 128);
}

class NarrowShopPage : public ShopPage {
protected:
    NarrowShopPage() : ShopPage(320) {}
};

TEST_F(NarrowShopPage, AChipScrollsToItsSectionTitle) {
    open("101", json{series(1, {3, 5, 20})});
    // kFirstChipTag + 2 is the chip of the third sub-category, "1-2".
    auto chip = std::dynamic_pointer_cast<kit::Button>(
        page->cateView()->scroView()->viewWithTag(WaterCateGoryView::kFirstChipTag + 2));
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(qbtest::tap(*chip));
    app.advance(1);
    // 128 + 144 + 164 + (40 + 2 x 250 + 10) + (40 + 3 x 250 + 20)
    EXPECT_EQ(grid().contentOffset().y, 1796);
    page->scroWithIndex(0);
    app.advance(1);
    // Index 0 scrolls back to the first section title, just below the carousel, the header and the
    // 164 above the grid.
    EXPECT_EQ(grid().contentOffset().y, 128 + 144 + 164);
}

TEST_F(ShopPage, TheChipStripIsPinnedAboveTheLimit) {
    open("101", json{series(1, {20, 20})});
    const double limit = page->carView()->frame().height() + page->headView()->frame().height() + 164;
    const double home = page->seriView()->frame().maxY();
    struct Case {
        double offset;
        bool pinned;
    };
    // The same offsets run in order. At exactly the limit the strip keeps its state: pinned when
    // coming from above, unpinned when coming from below. When pinned it moves into the page's
    // view at y 0; otherwise it sits back in the grid just below the series view.
    for (const auto& [offset, pinned] : std::vector<Case>{
             {limit + 1, true}, {limit, true}, {limit - 1, false}, {limit, false}, {0, false}}) {
        grid().setContentOffset({0, offset});
        SCOPED_TRACE(offset);
        EXPECT_EQ(page->cateView()->superview(), pinned ? page->view().get() : &grid());
        EXPECT_EQ(page->cateView()->frame().y(), pinned ? 0 : home);
    }
}

TEST_F(ShopPage, ALoggedOutAddOnlyAsksForTheLogin) {
    open("101", json{series(1, {2})});
    // Logged out, the add button posts one LoginNeeded and changes nothing else: no cart request,
    // no throw, and the bar untouched.
    firstCell()->ButtonEvent();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(loginAsks, 1);
    EXPECT_EQ(requestsTo("cart/add"), 0u);
    EXPECT_EQ(thrownCopies(), 0u);
    EXPECT_TRUE(bar().countLabel()->isHidden());
    EXPECT_EQ(bar().priceLabel()->text(), "￥0.00");
}

TEST_F(ShopPage, ALoggedInAddThrowsTheCopyAndCountsTheItem) {
    logIn();
    open("101", json{series(1, {2})});
    // "cart/get_num" was asked twice while the page opened. The labels are then set by hand, so
    // the add counts on from what the bar shows: 2 and 12.30 become 3 and 15.80.
    EXPECT_EQ(requestsTo("cart/get_num"), 2u) << "on appearing and when the views are built";
    bar().countLabel()->setText("2");
    bar().priceLabel()->setText("￥12.30");

    firstCell()->ButtonEvent();
    EXPECT_EQ(thrownCopies(), 1u);
    auto copy = grid().viewWithTag(ShopDetailController::kThrownCopyTag);
    EXPECT_DOUBLE_EQ(copy->alpha(), 0.8);
    // The copy starts at the centre of the cart button, converted into grid coordinates, and at
    // 0.8 opacity.
    EXPECT_EQ(copy->layer().position(), bar().convertPoint(bar().bu()->frame().center(), &grid()));
    ASSERT_TRUE(app.waitForRequests());
    auto adds = app.server().requestsTo("cart/add");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].fields.at("shop_id"), "101");
    EXPECT_EQ(adds[0].fields.at("goods_id"), "1001");
    EXPECT_EQ(bar().countLabel()->text(), "3");
    EXPECT_EQ(bar().priceLabel()->text(), "￥15.80");
    // The add itself does not ask for the count again; it also records shop 101 and raises the
    // refresh flag on the shared user.
    EXPECT_EQ(requestsTo("cart/get_num"), 2u);
    EXPECT_EQ(User::shareInstance().lastShopId(), "101");
    EXPECT_TRUE(User::shareInstance().isRefresh());

    app.advance(0.7);
    EXPECT_EQ(thrownCopies(), 0u);

    // Taps 0.1 s apart give two copies. 0.65 s after the first tap only the second is left, and
    // 0.1 s later none, so each copy lasts more than 0.55 s and at most 0.65 s.
    firstCell()->ButtonEvent();
    app.advance(0.1);
    firstCell()->ButtonEvent();
    EXPECT_EQ(thrownCopies(), 2u);
    app.advance(0.55);
    EXPECT_EQ(thrownCopies(), 1u);
    app.advance(0.1);
    EXPECT_EQ(thrownCopies(), 0u);
}

TEST_F(ShopPage, AnAddCountsAsItIsSentWhateverTheAnswer) {
    logIn();
    open("101", json{series(1, {2})});
    bar().countLabel()->setText("2");
    bar().priceLabel()->setText("￥12.30");
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        const char* badge;
        const char* total;
    };
    // Refused and then dropped, the count still goes 2 → 3 → 4 and the total 12.30 → 15.80 →
    // 19.30, since each add is counted from the labels when it is sent.
    const Case cases[] = {{"refused", ScriptedAnswer::withError(40001, "商品已售罄"), "3", "￥15.80"},
                          {"dropped", ScriptedAnswer::droppingConnection(), "4", "￥19.30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.server().script("cart/add", c.answer);
        firstCell()->ButtonEvent();
        EXPECT_EQ(thrownCopies(), 1u) << "the throw starts at the tap";
        EXPECT_EQ(bar().countLabel()->text(), c.badge) << "counted as it is sent";
        EXPECT_EQ(bar().priceLabel()->text(), c.total);
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(bar().countLabel()->text(), c.badge) << "the answer is not read";
        EXPECT_EQ(bar().priceLabel()->text(), c.total);
        app.advance(1);
    }
}

// The server's count at or beyond the end of int once overflowed or wrapped as an add counted it.
TEST_F(ShopPage, AnAddCountsOnFromAnyCountTheServerGave) {
    logIn();
    // Counts past the 32-bit range keep counting by one. At the largest 64-bit value one more
    // cannot be held and the badge shows "0".
    const std::pair<json, const char*> cases[] = {
        {"2147483647", "2147483648"},
        {4294967296, "4294967297"},
        {"9223372036854775807", "0"},  // one more cannot be held
    };
    for (const auto& [count, badge] : cases) {
        SCOPED_TRACE(count.dump());
        shell->popToRootViewController(false);
        page = std::make_shared<ShopDetailController>();
        // The count answer is scripted for two requests, since the page asks twice while it opens.
        app.server().script("cart/get_num", ScriptedAnswer::withEnvelope(0, {{"num", count}, {"price", "1"}}),
                            2);
        open("101", json{series(1, {1})});
        ASSERT_EQ(bar().countLabel()->text(), ServerValue::text(count));
        // Scrolls the first cell into sight so the real add button can be tapped where it is
        // drawn.
        grid().setContentOffset({0, firstCell()->frame().y() - 100});  // the goods in sight
        EXPECT_TRUE(qbtest::tap(*firstCell()->addButton()));
        EXPECT_EQ(bar().countLabel()->text(), badge);
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
    }
}

TEST_F(ShopPage, AnAddBeforeAnyCountShowsOneAndThePrice) {
    logIn();
    // Both count answers hold an array and no counts, so the badge stays hidden.
    app.server().script("cart/get_num", ScriptedAnswer::withEnvelope(0, json::array()), 2);
    open("101", json{series(1, {2})});
    EXPECT_TRUE(bar().countLabel()->isHidden());
    // The add is posted as a notification with goods whose picture is empty, so no copy flies, yet
    // it is counted from nothing: 1 and ￥3.50.
    kit::NotificationCenter::defaultCenter().post(AddGood{Goods::initWithDictionary(goodsList(1)[0])});
    EXPECT_EQ(thrownCopies(), 0u) << "no picture, no throw";
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_FALSE(bar().countLabel()->isHidden());
    EXPECT_EQ(bar().countLabel()->text(), "1");
    EXPECT_EQ(bar().priceLabel()->text(), "￥3.50");
}

TEST_F(ShopPage, BackDependsOnThePageBelow) {
    logIn();
    struct Case {
        const char* name;
        std::shared_ptr<kit::ViewController> below;
        std::size_t cartReloads;
    };
    auto cart = std::make_shared<ShoppingCartController>();
    cart->setShop_id("101");
    cart->setIsShowHiddenBu(true);  // appearing, it asks nothing itself
    cart->loadViewIfNeeded();       // it opened the shop page, so it has been shown (its first load)
    const Case cases[] = {
        {"favourite shops", std::make_shared<MyShopViewController>(), 0},
        {"cart", cart, 1},
        {"any other", std::make_shared<StandInPage>("其他"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page = std::make_shared<ShopDetailController>();
        page->setShopId("101");
        shell->setViewControllers({root, c.below, page});
        settle();
        auto before = requestsTo("cart/get_info");
        page->back();
        settle();
        // Only the cart below reloads, with one "cart/get_info" request; each case ends with the
        // page below on top.
        EXPECT_EQ(requestsTo("cart/get_info") - before, c.cartReloads);
        EXPECT_EQ(shell->topViewController(), c.below);
    }
}

TEST_F(ShopPage, ALoginReloadsHeaderAndGoodsWithANewManager) {
    open("104", json{series(3, {1}), series(4, {2})});
    EXPECT_EQ(page->seriesId(), "3");
    auto first = page->manger();
    // Loading series 4 into the series view switches the page to it, so the reload must bring it
    // back.
    page->seriView()->loadData(*SeriesModel::initWithDictionary(series(4, {2})));
    EXPECT_EQ(page->seriesId(), "4");

    logIn();
    app.server().script(kGoodsPath, ScriptedAnswer::withEnvelope(0, json{series(3, {1}), series(4, {2})}));
    kit::NotificationCenter::defaultCenter().post(LoggedIn{});
    settle();
    // After LoggedIn, the header and the goods are each asked once more, a new manager takes the
    // tree, and the first series "3" is shown again.
    EXPECT_EQ(requestsTo("shop/get_info"), 2u);
    EXPECT_EQ(requestsTo(kGoodsPath), 2u);
    EXPECT_NE(page->manger(), first);
    EXPECT_EQ(page->seriesId(), "3");
}

TEST_F(ShopPage, AShopWithoutDeliveryShowsTheTapAnywhereAlert) {
    open("113");
    std::vector<std::string> titles;
    for (auto& alert : kit::Alert::visibleAlerts()) titles.push_back(alert->title());
    // Shop 113 shows exactly one alert, the pick-up-only one.
    EXPECT_EQ(titles, std::vector<std::string>{ShopHeadView::kPickUpOnlyTitle});
}

TEST_F(ShopPage, LoadMoreMovesToTheNextSeriesAndPullReloadsNothing) {
    open("101", json{series(1, {20}), series(2, {20}), series(3, {20})});
    auto requests = app.server().requests().size();
    // The pull ends between 0.9 s and 1.1 s after it starts and sends no request.
    page->refreshHeader()->beginRefreshing();
    app.advance(0.9);
    EXPECT_TRUE(page->refreshHeader()->isRefreshing());
    app.advance(0.2);
    EXPECT_FALSE(page->refreshHeader()->isRefreshing());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(app.server().requests().size(), requests);

    // Load more moves to the next series between 0.4 s and 0.6 s, stops the footer, and scrolls to
    // the given offset.
    page->loadMoreFooter()->beginRefreshing();
    app.advance(0.4);
    EXPECT_EQ(page->seriesId(), "1");
    app.advance(0.2);
    EXPECT_EQ(page->seriesId(), "2");
    EXPECT_FALSE(page->loadMoreFooter()->isRefreshing());
    EXPECT_EQ(grid().contentOffset().y, 128 + page->headView()->frame().height() + 164 - 64 - 40);
}

TEST_F(ShopPage, TheGoodsPageGetsTheEscapedAddress) {
    open("101", json{series(1, {2})});
    auto cell = firstCell();
    // Tapping a cell pushes the goods page with the shop id and the address goodsDetailAddress
    // builds from the cell's good.
    cell->tapEvent();
    auto detail = std::dynamic_pointer_cast<GoodDetailController>(shell->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->good()->shop_id, "101");
    EXPECT_EQ(detail->urlString(), goodsDetailAddress(*cell->good()));
    app.advance(1);  // the push's animation holds the stack until it ends
}

// The field's magnifier searches as the keyboard's search key does.
TEST_F(ShopPage, SearchNeedsAKeyword) {
    open("101", json{series(1, {2})});
    // With the field empty the magnifier only shows the empty-search toast and stays on the page.
    EXPECT_TRUE(qbtest::tap("搜索"));
    EXPECT_TRUE(toastShown(ShopDetailController::kEmptySearchText));
    EXPECT_EQ(shell->topViewController(), page);

    EXPECT_TRUE(qbtest::tap(*page->searchField()));
    EXPECT_TRUE(qbtest::type("薯片"));
    EXPECT_TRUE(qbtest::tap("搜索"));
    auto search = std::dynamic_pointer_cast<InShopSearchController>(shell->topViewController());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->searchString(), "薯片");
    EXPECT_EQ(search->shopId(), "101");
    // The search page gets the keyword, the shop id, and the page's own data manager, shared
    // rather than loaded again.
    EXPECT_EQ(search->dataManger(), page->manger());
    app.advance(1);
    EXPECT_TRUE(page->searchField()->isHidden()) << "other pages share the bar";
}

// The cart bar of the shop page and of its in-shop search leads to the shop's cart wherever it is
// tapped: its two buttons, and the bar itself (its total, its tip, the room above the dark strip).
// One tap opens one cart page.
TEST_F(ShopPage, EveryTapOnTheCartBarOpensTheShopsCart) {
    open("101", json{series(1, {2})});
    page->searchField()->setText("零食");
    // Returning from the field with a keyword pushes the in-shop search, whose cart bar is tested
    // first.
    ASSERT_EQ(page->textFieldShouldReturn(*page->searchField()), true);
    app.advance(1);
    auto search = std::dynamic_pointer_cast<InShopSearchController>(shell->topViewController());
    ASSERT_TRUE(search);
    auto middleOf = [](const kit::View& view) { return view.convertPoint(view.bounds().center(), nullptr); };
    struct Place {
        const char* name;
        std::function<kit::Point(const ShopCarView&)> point;  // on the screen
    };
    const Place places[] = {
        {"the cart button", [&](const ShopCarView& bar) { return middleOf(*bar.bu()); }},
        {"去结算", [&](const ShopCarView& bar) { return middleOf(*bar.checkoutButton()); }},
        {"the total", [&](const ShopCarView& bar) { return middleOf(*bar.priceLabel()); }},
        {"the tip", [&](const ShopCarView& bar) { return middleOf(*bar.actLabel()); }},
        {"above the strip",
         [](const ShopCarView& bar) {
             return bar.convertPoint({bar.bounds().width() / 2, 10}, nullptr);
         }},
    };
    // The search page is tried first while it is on top, and then the shop page after popping
    // back.
    for (const auto& [name, shown, bar] :
         {std::tuple<const char*, std::shared_ptr<kit::ViewController>, ShopCarView*>{
              "in-shop search", search, search->shopCarView().get()},
          {"shop page", page, page->shopCarView().get()}}) {
        while (shell->topViewController() != shown) shell->popViewController(false);
        settle();
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(name) + ", " + place.name);
            auto below = shell->viewControllers().size();
            EXPECT_TRUE(qbtest::tapAt(place.point(*bar)));
            settle();
            // Each tap must push exactly one cart page, for shop 101 and with the hidden-button
            // flag set; it is popped before the next place.
            ASSERT_EQ(shell->viewControllers().size(), below + 1) << "one cart page";
            auto cart = std::dynamic_pointer_cast<ShoppingCartController>(shell->topViewController());
            ASSERT_TRUE(cart);
            EXPECT_EQ(cart->shop_id(), "101");
            EXPECT_TRUE(cart->isShowHiddenBu());
            shell->popViewController(false);
            settle();
        }
    }
}

TEST_F(ShopPage, ReleaseIsLogged) {
    open("101", json{series(1, {2})});
    shell->popToRootViewController(false);
    // The page is popped and the fixture's pointer dropped; one second later the release line must
    // be in the log.
    page.reset();
    app.advance(1);
    EXPECT_TRUE(app.log().contains(ShopDetailController::kReleasedLog));
}

}  // namespace
}  // namespace qb
