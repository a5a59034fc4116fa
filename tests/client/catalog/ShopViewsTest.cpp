/*
 * Tests the shop page's header, series panel, goods data manager, category chip strip and cart bar
 * against a scripted server and a fake device. A base fixture builds headers from a default shop
 * dictionary with per-test overrides, counts login requests posted through the notification centre
 * and dismisses leftover alerts. Two derived fixtures add a goods load that feeds the series
 * panel, and a chip strip placed on a 320-point window. Server answers are scripted before the
 * call that sends the request, and each test waits for requests before it checks what the views
 * and the delegate spy recorded. A final test draws the stacked views and checks two pixels.
 */
#include <gtest/gtest.h>

#include "client/catalog/DetailSeriView.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopCarView.h"
#include "client/catalog/ShopDetailDataManger.h"
#include "client/catalog/ShopHeadView.h"
#include "client/catalog/WaterCateGoryView.h"
#include "client/core/TopButton.h"
#include "client/data/NotificationNames.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/SetRect.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// The shop page as the header sees it: what it was asked, in order.
struct PageSpy : locationDelegate {
    // Records the shop id, so a test can tell which model the header passed along.
    void locationWith(const std::shared_ptr<ShopInfoModel>& model) override {
        calls.push_back("locationWith " + model->shop_id);
    }
    void requestData() override { calls.push_back("requestData"); }
    void setAct() override { calls.push_back("setAct"); }
    // Kept in call order; a test that cannot rely on the order sorts the list first.
    std::vector<std::string> calls;
};

// Returns a full shop dictionary with every value a string. The changes are merged with update, so
// a key in changes replaces the default value, even with null, and a new key is added.
json shopInfo(json changes = json::object()) {
    json info = {{"shop_id", "8"},
                 {"shop_name", "惠民超市"},
                 {"shop_isvip", "1"},
                 {"shop_opentime", "8:00"},
                 {"shop_delivertime", "9:00"},
                 {"shop_deliverscope", "3"},
                 {"shop_updeliverfee", "20"},
                 {"shop_post_fee", "5"},
                 {"shop_orderphone1", "010-1"},
                 {"shop_orderphone2", "138"},
                 {"shop_address", "大街1号"},
                 {"shop_ordercount", "12"},
                 {"score", "4"},
                 {"is_fav", "0"}};
    info.update(changes);
    return info;
}

// Base fixture. It registers for LoginNeeded in the constructor, so every test starts at a count
// of zero and counts each login request the header makes.
class ShopViews : public ClientTest {
protected:
    ShopViews() {
        // Observers are registered against the observer pointer held by the fixture, which lives
        // as long as the test.
        kit::NotificationCenter::defaultCenter().addObserver<LoginNeeded>(
            observer, [this](const LoginNeeded&) { ++loginAsks; });
    }
    // Dismisses any alert still on screen, so one test's alerts never reach the next test's
    // alertTitles.
    ~ShopViews() override {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }
    // Counts the requests the scripted server has received for path.
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }
    // Builds a header as the shop page would after a detail load. The model is set first and then
    // passed to loadData, which fills the labels, the score stars and the favourite button from
    // it.
    std::shared_ptr<ShopHeadView> loadedHeader(json changes = json::object()) {
        auto header = ShopHeadView::initWithFrame();
        header->setShopInfoModel(ShopInfoModel::initWithDictionary(shopInfo(std::move(changes))));
        header->loadData(*header->shopInfoModel());
        return header;
    }

    std::shared_ptr<int> observer = std::make_shared<int>();
    int loginAsks = 0;
};

// Titles of the alerts shown now, in the order visibleAlerts lists them; empty when none are
// shown.
std::vector<std::string> alertTitles() {
    std::vector<std::string> titles;
    for (auto& alert : kit::Alert::visibleAlerts()) titles.push_back(alert->title());
    return titles;
}

// Each case checks how shop_isvip and is_fav are read. The string "1" marks a VIP shop, while the
// number 2, the string "3" and null do not. is_fav counts as favourite for both "1" and 1, which
// gives tag 100; "0" and null give tag 0.
TEST_F(ShopViews, HeaderShowsTheDetailKindAndFavouriteState) {
    struct Case {
        json changes;
        const char* kind;
        const char* favourite;
        bool isFavourite;
        int tag;
    };
    for (const auto& [changes, kind, favourite, isFavourite, tag] : std::vector<Case>{
             {{{"shop_isvip", "1"}, {"is_fav", "1"}}, "VIP店铺", "已收藏", true, 100},
             {{{"shop_isvip", 2}, {"is_fav", 1}}, "普通店铺", "已收藏", true, 100},
             {{{"shop_isvip", "3"}, {"is_fav", "0"}}, "普通店铺", "立即收藏", false, 0},
             {{{"shop_isvip", nullptr}, {"is_fav", nullptr}}, "普通店铺", "立即收藏", false, 0}}) {
        auto header = loadedHeader(changes);
        EXPECT_EQ(header->kindLabel()->text(), kind) << changes.dump();
        EXPECT_EQ(header->favouriteButton()->currentTitle(), favourite) << changes.dump();
        EXPECT_EQ(header->isFavourite(), isFavourite) << changes.dump();
        EXPECT_EQ(header->favouriteButton()->tag(), tag) << changes.dump();
    }
    // The default dictionary drives the text checks. The info label joins the hours, the scope,
    // the minimum order, the fee printed with two decimals (5 becomes 5.00), both phone numbers,
    // the address and the order count.
    auto header = loadedHeader();
    EXPECT_EQ(header->nameLabel()->text(), "惠民超市");
    EXPECT_EQ(header->infoLabel()->text(),
              "营业时间: 8:00  配送时间: 9:00\n配送范围: 3公里   20起送  配送费  5.00\n订购电话: 010-1 "
              "138\n地址:大街1号\n已售:12单");
    // Five children in the score view. A second load must still leave five, not ten, so the
    // earlier stars are not kept beside the new ones.
    EXPECT_EQ(header->scoreView()->subviews().size(), 5u);
    header->loadData(*header->shopInfoModel());
    EXPECT_EQ(header->scoreView()->subviews().size(), 5u) << "a second load replaces the stars";
    // Both labels take their width from the header's bounds. For a 375-wide header the name label
    // would be 220 wide and the info label 295.
    EXPECT_EQ(header->nameLabel()->frame(), kit::Rect(145, 10, header->bounds().width() - 155, 20));
    EXPECT_EQ(header->infoLabel()->frame(), kit::Rect(75, 25, header->bounds().width() - 80, 114));
}

// The string "0", the number 0 and "0.5" all raise the pick-up-only alert, while "3" raises none.
// The alert is dismissed after each case, so the next case starts with no alerts.
TEST_F(ShopViews, ADeliveryScopeOfZeroSaysPickUpOnly) {
    for (const auto& [scope, alerted] :
         std::vector<std::pair<json, bool>>{{"0", true}, {0, true}, {"3", false}, {"0.5", true}}) {
        loadedHeader({{"shop_deliverscope", scope}});
        EXPECT_EQ(alertTitles(),
                  alerted ? std::vector<std::string>{"本店暂时仅支持到店自提"} : std::vector<std::string>{})
            << scope.dump();
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }
}

// One requestWith sends both the detail request and the promotion request for the same shop id.
// The delegate's calls are sorted because the two answers may arrive in either order.
TEST_F(ShopViews, HeaderLoadsDetailThenPromotionAndGrowsForANotice) {
    auto page = std::make_shared<PageSpy>();
    auto carousel = CarouselView::initWithFrame({});
    auto header = ShopHeadView::initWithFrame();
    header->setDelegate(page);
    header->setCarView(carousel);
    app.server().script("shop/get_info", ScriptedAnswer::withEnvelope(0, shopInfo()));
    app.server().script("shop/get_promotion",
                        ScriptedAnswer::withEnvelope(0, {{"txt", "满30减5"}, {"img", "/pic/p.png"}}));
    header->requestWith("8");
    ASSERT_TRUE(app.waitForRequests());

    EXPECT_EQ(app.server().lastRequestTo("shop/get_info").field("shop_id"), "8");
    EXPECT_EQ(app.server().lastRequestTo("shop/get_promotion").field("shop_id"), "8");
    std::sort(page->calls.begin(), page->calls.end());
    EXPECT_EQ(page->calls, (std::vector<std::string>{"requestData", "setAct"}));
    // A promotion with text makes the header taller and moves its content down by 30 to make room
    // for the notice. The promotion image becomes the carousel's single entry.
    EXPECT_EQ(header->bounds().height(), ShopHeadView::kHeightWithNotice);
    EXPECT_EQ(header->contentView()->frame().y(), 30);
    ASSERT_TRUE(header->notice());
    EXPECT_EQ(header->notice()->label()->text(), "满30减5");
    ASSERT_EQ(carousel->dataArray().size(), 1u);
    EXPECT_EQ(carousel->dataArray()[0].pic, "/pic/p.png");

    // Second round: the detail answer is not an object, so the earlier model and its name stay and
    // setAct is not called. The promotion still triggers requestData, but the header keeps the
    // notice from the first round with its first text.
    auto first = header->notice();
    page->calls.clear();
    app.server().script("shop/get_info", ScriptedAnswer::withEnvelope(0, "not a shop"));
    app.server().script("shop/get_promotion", ScriptedAnswer::withEnvelope(0, {{"txt", "另一条"}}));
    header->requestWith("8");
    ASSERT_TRUE(app.waitForRequests());
    ASSERT_EQ(header->notice(), first) << "a later notice text does not replace the first";
    EXPECT_EQ(header->notice()->label()->text(), "满30减5");
    EXPECT_EQ(page->calls, std::vector<std::string>{"requestData"}) << "no detail, no tip";
    EXPECT_EQ(header->nameLabel()->text(), "惠民超市");
}

// An empty promotion array leaves the header at kHeight with no notice, yet requestData still
// reaches the delegate.
TEST_F(ShopViews, PromotionWithoutTextKeepsTheHeaderShortAndStillLoadsTheGoods) {
    auto page = std::make_shared<PageSpy>();
    auto header = ShopHeadView::initWithFrame();
    header->setDelegate(page);
    app.server().script("shop/get_promotion", ScriptedAnswer::withEnvelope(0, json::array()));
    header->requestWith("8");
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(header->bounds().height(), ShopHeadView::kHeight);
    EXPECT_FALSE(header->notice());
    EXPECT_NE(std::find(page->calls.begin(), page->calls.end(), "requestData"), page->calls.end());
}

// The favourite button does nothing before a detail is loaded and asks for a login when no user is
// logged in. Otherwise it flips only when the server answers with success.
TEST_F(ShopViews, FavouriteButtonChangesOnlyAfterTheServerAgrees) {
    auto header = ShopHeadView::initWithFrame();
    {
        // The first header is shown in its own window, which closes at the end of this block.
        qbtest::ShownWindow screen;
        screen.show(header);
        EXPECT_TRUE(qbtest::tap(*header->favouriteButton()));
    }
    EXPECT_EQ(loginAsks, 0) << "no detail yet: nothing";

    // With is_fav "1" but no login, a tap posts one LoginNeeded and sends no removal request.
    header = loadedHeader({{"is_fav", "1"}});
    qbtest::ShownWindow screen;
    screen.show(header);
    EXPECT_TRUE(qbtest::tap(*header->favouriteButton()));
    EXPECT_EQ(loginAsks, 1);
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(requestsTo("shop/favorite_del"), 0u);

    // Observers for the two favourite notifications are added after logIn. Each records what it
    // receives, so the test can check that a refused request posts nothing.
    logIn();
    std::vector<std::string> dropped;
    kit::NotificationCenter::defaultCenter().addObserver<ShopUnfavourited>(
        observer, [&](const ShopUnfavourited& removed) { dropped.push_back(removed.shopId); });
    std::vector<std::shared_ptr<ShopInfoModel>> kept;
    kit::NotificationCenter::defaultCenter().addObserver<ShopFavourited>(
        observer, [&](const ShopFavourited& favourited) { kept.push_back(favourited.shop); });
    app.server().script("shop/favorite_del", ScriptedAnswer::withError(40001, "取消失败"));
    header->shoreShop();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(header->favouriteButton()->currentTitle(), "已收藏") << "refused: unchanged";
    EXPECT_EQ(header->favouriteButton()->tag(), 100);
    EXPECT_TRUE(dropped.empty());

    // The shop is a favourite, so shoreShop sends favorite_del. On success the button shows the
    // not-favourite title with tag 0, and ShopUnfavourited carries shop id 8.
    app.server().script("shop/favorite_del", ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}));
    header->shoreShop();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(app.server().lastRequestTo("shop/favorite_del").field("shop_id"), "8");
    EXPECT_EQ(header->favouriteButton()->currentTitle(), "立即收藏");
    EXPECT_FALSE(header->isFavourite());
    EXPECT_EQ(header->favouriteButton()->tag(), 0);
    EXPECT_EQ(dropped, std::vector<std::string>{"8"});

    // The shop is no longer a favourite, so the same call now sends favorite_add. ShopFavourited
    // carries the header's own model object, compared by pointer.
    app.server().script("shop/favorite_add", ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}));
    header->shoreShop();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(header->favouriteButton()->currentTitle(), "已收藏");
    EXPECT_TRUE(header->isFavourite());
    EXPECT_EQ(header->favouriteButton()->tag(), 100);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], header->shopInfoModel());
}

TEST_F(ShopViews, TheRouteButtonTakesItsTapsOverTheCallZone) {
    auto header = loadedHeader();
    auto& button = *header->navigateButton();
    // The button's centre is converted into header coordinates. hitTest must return the button
    // itself there, not any other view under that point.
    kit::Point middle = button.convertPoint({button.bounds().midX(), button.bounds().midY()}, header.get());
    EXPECT_EQ(header->hitTest(middle), header->navigateButton());
}

// Without a detail, the route action and both call actions do nothing: no delegate call and no
// alert.
TEST_F(ShopViews, RouteAndCallsNeedTheDetailAndItsNumbers) {
    auto page = std::make_shared<PageSpy>();
    auto header = ShopHeadView::initWithFrame();
    header->setDelegate(page);
    header->locationEvent();
    header->callPhone();
    header->callNumber();
    EXPECT_TRUE(page->calls.empty());
    EXPECT_TRUE(alertTitles().empty());

    // With an empty second phone number, callNumber stays silent. callPhone shows an alert titled
    // with the first number, and confirming it opens a tel URL. The delegate is set again because
    // loadedHeader makes a new header.
    header = loadedHeader({{"shop_orderphone2", ""}});
    header->setDelegate(page);
    qbtest::ShownWindow screen;
    screen.show(header);
    EXPECT_TRUE(qbtest::tap(*header->navigateButton()));
    EXPECT_EQ(page->calls, std::vector<std::string>{"locationWith 8"});
    header->callNumber();
    EXPECT_TRUE(alertTitles().empty()) << "no second number";
    header->callPhone();
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"010-1"});
    EXPECT_TRUE(kit::Alert::visibleAlerts().front()->clickButtonWithTitle("确定"));
    EXPECT_EQ(kit::Application::shared().openedURLs(), std::vector<std::string>{"tel://010-1"});
}

// Series 1 (two sub-categories), 2 (none), 3 (one), as the goods answer lists them.
json goodsTree() {
    // Builds n sub-categories with integer son_cat_id 0 to n-1 and empty goods lists.
    auto classes = [](int n) {
        json list = json::array();
        for (int i = 0; i < n; ++i)
            list.push_back(
                {{"son_cat_id", i}, {"cat_name", "类" + std::to_string(i)}, {"goods_list", json::array()}});
        return list;
    };
    // Series 2's cat_id is a string while the others are integers, so lookups must accept both
    // forms.
    return json::array({{{"cat_id", 1}, {"cat_name", "零食"}, {"list", classes(2)}},
                        {{"cat_id", "2"}, {"cat_name", "会员"}, {"list", json::array()}},
                        {{"cat_id", 3}, {"cat_name", "饮料"}, {"list", classes(1)}}});
}

// Fixture that loads goods into a data manager for shop 8, hands the resulting series to a
// DetailSeriView and records each id passed to the click block.
class SeriesPanel : public ShopViews {
protected:
    // The answer must be scripted before refreshWithCompelete sends the request. The panel keeps
    // the manager, which next uses to skip series without sub-categories. A missing series list
    // becomes an empty one.
    void load(const json& tree) {
        manger = ShopDetailDataManger::initWithShopId("8");
        app.server().script("goods/shop_goods", ScriptedAnswer::withEnvelope(0, tree));
        manger->refreshWithCompelete([this] { ++completions; });
        ASSERT_TRUE(app.waitForRequests());
        panel->setManger(manger);
        panel->setdata(manger->getSeries().value_or(ShopDetailDataManger::SeriesList{}));
        panel->setClickBlock([this](const std::string& id) { clicks.push_back(id); });
    }
    // Titles of series buttons whose title colour is red, which is how the panel marks the
    // selected series.
    std::vector<std::string> highlighted() const {
        std::vector<std::string> titles;
        for (auto& view : panel->scroView()->subviews())
            if (auto button = std::dynamic_pointer_cast<SeriesBu>(view);
                button && button->currentTitleColor() == kit::Color::red())
                titles.push_back(button->currentTitle());
        return titles;
    }
    // Selects through a model that holds only cat_id, as an integer.
    void select(int id) { panel->loadData(*SeriesModel::initWithDictionary(json{{"cat_id", id}})); }

    std::shared_ptr<DetailSeriView> panel = DetailSeriView::initWithFrame();
    std::shared_ptr<ShopDetailDataManger> manger;
    std::vector<std::string> clicks;
    int completions = 0;
};

// The goods request asks for the whole shop, with cat_id and son_cat_id both 0. Sub-category
// lookup parses the id as an integer, so "01" finds series 1; the unknown "9" and the empty id
// return nothing.
TEST_F(SeriesPanel, GoodsLoadKeepsTheLastTreeAndLooksSubCategoriesUpByIntegerId) {
    load(goodsTree());
    EXPECT_EQ(completions, 1);
    auto sent = app.server().lastRequestTo("goods/shop_goods");
    EXPECT_EQ(sent.field("shop_id"), "8");
    EXPECT_EQ(sent.field("cat_id"), "0");
    EXPECT_EQ(sent.field("son_cat_id"), "0");
    EXPECT_EQ(manger->getAclssArrayWith("01").size(), 2u);
    EXPECT_EQ(manger->getAclssArrayWith("3").size(), 1u);
    EXPECT_TRUE(manger->getAclssArrayWith("9").empty());
    EXPECT_TRUE(manger->getAclssArrayWith("").empty());

    // A later empty answer still runs the completion but does not clear the three-series tree from
    // the first load.
    app.server().script("goods/shop_goods", ScriptedAnswer::withEnvelope(0, json::array()));
    manger->refreshWithCompelete([this] { ++completions; });
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(completions, 2) << "the completion runs for an empty answer too";
    EXPECT_EQ(manger->getSeries()->size(), 3u) << "and the tree stays";
}

// Goods of a series are joined in sub-category order: 11 gives a and b, 12 gives nothing, 13 gives
// c. A series missing from the tree gives an empty list.
TEST_F(SeriesPanel, ASeriesGoodsComeSubCategoryAfterSubCategory) {
    auto category = [](const std::string& id, const std::vector<std::string>& goods) {
        json list = json::array();
        for (const auto& g : goods) list.push_back({{"goods_id", g}});
        return json{{"son_cat_id", id}, {"goods_list", list}};
    };
    load(json::array({{{"cat_id", 1},
                       {"list", {category("11", {"a", "b"}), category("12", {}), category("13", {"c"})}}}}));
    std::vector<std::string> ids;
    for (const auto& goods : manger->getDataWithSeries("1")) ids.push_back(goods->goods_id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(manger->getDataWithSeries("2").empty());
}

// Selecting runs the click block with the series id and turns that button's title red. A
// CategoryModel with the string id "2" selects too. Selecting id 7, which has no button, neither
// clicks nor changes the selected button, which keeps tag 2.
TEST_F(SeriesPanel, SelectingClicksThenHighlightsEvenWhatThePageRefuses) {
    load(goodsTree());
    EXPECT_EQ(panel->scroView()->subviews().size(), 3u);
    select(3);
    EXPECT_EQ(clicks, std::vector<std::string>{"3"});
    EXPECT_EQ(highlighted(), std::vector<std::string>{"饮料"});
    panel->loadData(*CategoryModel::initWithDictionary(json{{"cat_id", "2"}}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(highlighted(), std::vector<std::string>{"会员"});
    ASSERT_TRUE(panel->selectedButton());
    EXPECT_EQ(panel->selectedButton()->tag(), 2);
    select(7);
    EXPECT_EQ(clicks.size(), 2u) << "no button: nothing";
    EXPECT_EQ(panel->selectedButton()->tag(), 2);
}

// From series 1, next skips series 2 because it has no sub-categories and clicks 3, then wraps to
// 1 and highlights it. Once the manager is cleared nothing is skipped, so series 2 is clicked.
TEST_F(SeriesPanel, NextSkipsSeriesWithoutSubCategoriesAndWraps) {
    load(goodsTree());
    select(1);
    clicks.clear();
    panel->next();
    EXPECT_EQ(clicks, std::vector<std::string>{"3"}) << "series 2 has none";
    panel->next();
    EXPECT_EQ(clicks, (std::vector<std::string>{"3", "1"})) << "wraps to the first";
    EXPECT_EQ(highlighted(), std::vector<std::string>{"零食"});

    panel->setManger({});
    panel->next();
    EXPECT_EQ(clicks, (std::vector<std::string>{"3", "1", "2"}))
        << "without the goods manager the next one is clicked";
}

// With series 3 emptied, the only series with sub-categories is the selected one. The round ends
// back on it and clicks it again.
TEST_F(SeriesPanel, NextStopsAfterOneRound) {
    json tree = goodsTree();
    tree[2]["list"] = json::array();
    load(tree);
    select(1);
    clicks.clear();
    panel->next();
    EXPECT_EQ(clicks, std::vector<std::string>{"1"}) << "only the selected series has goods: clicked again";

    // load builds a new manager from the changed tree, so the emptied series 1 takes effect. With
    // every series empty, next clicks nothing and the selection and highlight stay on series 1.
    tree[0]["list"] = json::array();
    load(tree);
    select(1);
    clicks.clear();
    panel->next();
    EXPECT_TRUE(clicks.empty()) << "no series with goods: nothing clicked";
    ASSERT_TRUE(panel->selectedButton());
    EXPECT_EQ(panel->selectedButton()->tag(), 1);
    EXPECT_EQ(highlighted(), std::vector<std::string>{"零食"});
}

// Sub-category models that hold only a name, used by the chip strip.
std::vector<std::shared_ptr<ClassModel>> classes(int n) {
    std::vector<std::shared_ptr<ClassModel>> list;
    for (int i = 0; i < n; ++i)
        list.push_back(ClassModel::initWithDictionary(json{{"cat_name", "类" + std::to_string(i)}}));
    return list;
}

// Fixture that sets the device screen to 320 by 568 before the strip is made, so the strip is
// sized for that width. The strip sits in a visible window and records the index passed to its
// block.
class ChipStrip : public ShopViews {
protected:
    ChipStrip() {
        kit::Device::current().setScreenSize({320, 568});
        strip = WaterCateGoryView::initWithFrame();
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        strip->setBlock([this](int index) { taps.push_back(index); });
        window->addSubview(strip);
    }
    // Restores the device, so the screen size does not carry into later tests.
    ~ChipStrip() override { kit::Device::current().reset(); }
    // Chips are tagged kFirstChipTag plus their index; the cast yields null when no VipBu has that
    // tag.
    std::shared_ptr<VipBu> chip(int index) const {
        return std::dynamic_pointer_cast<VipBu>(
            strip->scroView()->viewWithTag(WaterCateGoryView::kFirstChipTag + index));
    }
    // Indexes of every chip that reports itself highlighted, in subview order.
    std::vector<int> lit() const {
        std::vector<int> found;
        for (auto& view : strip->scroView()->subviews())
            if (auto each = std::dynamic_pointer_cast<VipBu>(view); each && each->isHight())
                found.push_back(each->tag() - WaterCateGoryView::kFirstChipTag);
        return found;
    }
    // Reads the content offset only after the action and one app.advance, so the value checked is
    // where the strip ends up.
    double offsetAfter(const std::function<void()>& action) {
        action();
        app.advance(1);
        return strip->scroView()->contentOffset().x;
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 320, 568));
    std::shared_ptr<WaterCateGoryView> strip;  // made on the 320-pt screen
    std::vector<int> taps;
};

// Chip i sits at x = 10 + 90i with width 80, so chip 2 starts at 190 and three chips need 10 + 270
// = 280 of content. The first chip is highlighted with the green title and the others are grey. A
// tap reports its index and moves the highlight; setBuHightWithIndex moves the highlight without
// calling the block.
TEST_F(ChipStrip, ChipsAreLaidOutInARowWithTheFirstHighlighted) {
    strip->loadData(classes(3));
    ASSERT_EQ(strip->scroView()->subviews().size(), 3u);
    EXPECT_EQ(chip(2)->frame(), kit::Rect(190, 10, 80, 30));
    EXPECT_EQ(chip(2)->currentTitle(), "类2");
    EXPECT_EQ(strip->scroView()->contentSize(), (kit::Size{280, 10}));
    EXPECT_EQ(lit(), std::vector<int>{0});
    EXPECT_EQ(chip(0)->currentTitleColor(), colorWithHexString("39ac69"));
    EXPECT_EQ(chip(1)->currentTitleColor(), colorWithHexString("666666"));

    EXPECT_TRUE(qbtest::tap(*chip(2)));
    EXPECT_EQ(taps, std::vector<int>{2});
    EXPECT_EQ(lit(), std::vector<int>{2});
    strip->setBuHightWithIndex(1);
    EXPECT_EQ(lit(), std::vector<int>{1});
    EXPECT_EQ(taps.size(), 1u) << "following the grid tells nobody";
}

// Loading an empty list after three chips replaces them all with one placeholder chip in the first
// slot, and that chip ignores taps.
TEST_F(ChipStrip, AnEmptyListShowsOneInertChip) {
    strip->loadData(classes(3));
    strip->loadData({});
    ASSERT_EQ(strip->scroView()->subviews().size(), 1u);
    auto none = std::dynamic_pointer_cast<VipBu>(strip->scroView()->subviews()[0]);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->currentTitle(), "暂无");
    EXPECT_EQ(none->frame(), kit::Rect(10, 10, 80, 30));
    EXPECT_TRUE(qbtest::tap(*none));
    EXPECT_TRUE(taps.empty());
}

// A tap scrolls so the chip's centre sits at the screen middle, 160 on a 320 screen, held between
// 0 and the content width minus 320. With 8 chips the content is 10 + 8 × 90 = 730, so the largest
// offset is 410. Chip 3's centre is 280 + 40 = 320.
TEST_F(ChipStrip, ATappedChipIsCentredWithinTheContent) {
    struct Case {
        int chips, tapped;
        double startOffset, offset;
    };
    for (const auto& [chips, tapped, startOffset, offset] : std::vector<Case>{
             {8, 6, 250, 410},  // scrolled until it shows: 590 - 160 = 430, capped at 730 - 320
             {8, 3, 0, 160},    // 320 - 160
             {8, 0, 0, 0},      // left of the middle at the start: stays
             {8, 1, 100, 0},    // 40 + 100 - 160 < 0: back to the start
             {3, 2, 0, 0},      // the content fits the screen: no scroll
         }) {
        strip->loadData(classes(chips));
        strip->scroView()->setContentOffset({startOffset, 0});
        EXPECT_EQ(offsetAfter([&, tapped = tapped] { EXPECT_TRUE(qbtest::tap(*chip(tapped))); }), offset)
            << chips << " chips, chip " << tapped << " from " << startOffset;
    }
}

// Posting ResetToZero acts like a tap on chip 0. The block receives 0, the highlight returns to
// chip 0 and the strip scrolls back to offset 0.
TEST_F(ChipStrip, ResetToZeroTapsTheFirstChip) {
    strip->loadData(classes(8));
    strip->scroView()->setContentOffset({250, 0});  // a swipe brings chip 6 into sight
    EXPECT_TRUE(qbtest::tap(*chip(6)));
    app.advance(1);
    kit::NotificationCenter::defaultCenter().post(ResetToZero{});
    app.advance(1);
    EXPECT_EQ(taps, (std::vector<int>{6, 0}));
    EXPECT_EQ(lit(), std::vector<int>{0});
    EXPECT_EQ(strip->scroView()->contentOffset().x, 0);

    // No app.advance follows this post, so the block must run as soon as the notification is
    // posted.
    strip->loadData({});
    kit::NotificationCenter::defaultCenter().post(ResetToZero{});
    EXPECT_EQ(taps, (std::vector<int>{6, 0, -100}))
        << "the lone chip has no tag: the page treats it as the first section";
}

// followGrid uses the grid's offset to decide whether the strip is pinned to the top of the page
// or sits in the grid at home. The cases run in order on one strip because the result at exactly
// the limit depends on where the strip already is: a pinned strip stays pinned, and a strip in the
// grid stays there.
TEST_F(ChipStrip, PinsAboveTheLimitAndReturnsBelowIt) {
    auto page = std::make_shared<kit::View>(window->bounds());
    auto grid = std::make_shared<kit::ScrollView>(page->bounds());
    grid->setContentSize({320, 3000});
    page->addSubview(grid);
    grid->addSubview(strip);
    // The limit and the strip's home y inside the grid are both 436.
    const double limit = 436, home = 436;
    setY(*strip, home);
    struct Case {
        double offset;
        kit::View* parent;
        double y;
    };
    for (const auto& [offset, parent, y] :
         std::vector<Case>{{437, page.get(), 0},
                           {436, page.get(), 0},  // at the limit: stays pinned
                           {435, grid.get(), home},
                           {436, grid.get(), home},  // and stays in the grid
                           {900, page.get(), 0}}) {
        grid->setContentOffset({0, offset});
        strip->followGrid(*grid, limit, *page, home);
        EXPECT_EQ(strip->superview(), parent) << offset;
        EXPECT_EQ(strip->frame().y(), y) << offset;
    }
    // While pinned, the strip is the page's last subview, so it is drawn above the grid.
    EXPECT_EQ(page->subviews().back(), strip) << "pinned on top";
}

// The shop page's views stacked as the page shows them, drawn as the host draws the screen. With
// QB_SHOP_SHOT set to a file name the picture is written there.
TEST_F(ShopViews, ShotOfHeaderPanelStripAndCartBar) {
    // A 375 by 667 screen for the picture; the device is reset at the end.
    kit::Device::current().setScreenSize({375, 667});
    auto window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    window->setBackgroundColor(colorWithHexString("ececec"));
    window->makeKeyAndVisible();

    auto header = loadedHeader({{"is_fav", "1"}, {"score", "3.5"}});
    // Any alert left from loading is dismissed, so none is drawn over the views.
    for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    window->addSubview(header);
    auto panel = DetailSeriView::initWithFrame();
    std::vector<std::shared_ptr<SeriesModel>> series;
    // Eight series numbered 1 to 8 in list order. The second one is then selected, so its button
    // is highlighted.
    for (const char* name : {"零食", "饮料", "酒水", "日用", "生鲜", "粮油", "冷饮", "会员"})
        series.push_back(
            SeriesModel::initWithDictionary(json{{"cat_id", series.size() + 1}, {"cat_name", name}}));
    panel->setBackgroundColor(kit::Color::whiteColor());
    panel->setdata(series);
    panel->loadData(*series[1]);
    // Views are stacked top to bottom, each one's y set to the bottom of the view above. The cart
    // bar sits at the screen's bottom edge.
    setY(*panel, bottom(*header));
    window->addSubview(panel);
    auto strip = WaterCateGoryView::initWithFrame();
    strip->loadData(classes(5));
    setY(*strip, bottom(*panel));
    window->addSubview(strip);
    auto bar = ShopCarView::initWithFrame();
    bar->addGood(*Goods::initWithDictionary(json{{"goods_price", "12.30"}}));
    bar->actLabel()->setText("满30元免配送费");
    setY(*bar, 667 - ShopCarView::kHeight);
    window->addSubview(bar);
    app.advance(1);

    // Drawn at scale 2, so the point (x, y) is read from pixel (2x, 2y). Pixels compare as RGBA
    // words with alpha last.
    kit::CairoCanvas canvas({375, 667}, 2);
    canvas.clear(kit::Color::black());
    kit::Application::shared().draw(canvas);
    if (const char* file = std::getenv("QB_SHOP_SHOT")) {
        EXPECT_TRUE(canvas.writePNG(file));
    }
    EXPECT_EQ(canvas.pixel(200 * 2, 662 * 2), 0x282828ffu) << "the bar's dark strip";
    EXPECT_EQ(canvas.pixel(5 * 2, 200 * 2), 0xffffffffu) << "the white panel";
    // Hides the window and resets the device, so this test's screen does not carry over.
    window->setHidden(true);
    kit::Device::current().reset();
}

}  // namespace
}  // namespace qb
