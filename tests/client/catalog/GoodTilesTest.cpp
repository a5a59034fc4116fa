/*
 * Checks the goods tiles and the section header: what each tile shows for an item, where it lays
 * out its labels, how it draws, and what its taps report. Each test builds one GoodCell sized as
 * the shop page's tile and feeds it Goods from goods(), which lays a test's fields over a fixed
 * item. Because the same tile is loaded again and again, the tests also show whether a reused tile
 * clears what the previous item set. TilesPage stands in as the delegate and records each call as
 * a short string, and toasts are read from the HUDs on the shell's view.
 */
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "client/catalog/GoodCell.h"
#include "client/catalog/GoodSectionFooter.h"
#include "client/catalog/GoodSectionHeader.h"
#include "client/catalog/SearchGoodCell.h"
#include "client/core/WeakDictionary.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Device.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/net/ImageLoader.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ViewController.h"
#include "tests/client/ClientTest.h"

namespace qb {

namespace {

using nlohmann::json;

// Each call becomes one entry in heard, e.g. "add 7", "detail 7" or "shop 12"; copy keeps the
// image view that came with the last add.
class TilesPage : public FallCellDelegate, public SearchGoodCellDelegate {
public:
    std::vector<std::string> heard;
    std::shared_ptr<kit::ImageView> copy;

    void addGood(const std::shared_ptr<Goods>& good,
                 const std::shared_ptr<kit::ImageView>& andImageView) override {
        heard.push_back("add " + good->goods_id);
        copy = andImageView;
    }
    void showGoodDetail(const std::shared_ptr<Goods>& good) override {
        heard.push_back("detail " + good->goods_id);
    }
    void toShopDetail(const std::shared_ptr<Goods>& good) override {
        heard.push_back("shop " + good->shop_id);
    }
};

// update replaces or adds top-level keys, so goods({{"goods_price", "6.50"}}) is the base item
// with only its price changed, and an empty or null value is set as given.
std::shared_ptr<Goods> goods(json fields = json::object()) {
    json item = {{"goods_id", "7"},       {"goods_name", "薯片"},
                 {"goods_price", "9.90"}, {"goods_original_price", "9.90"},
                 {"goods_stockout", "0"}, {"goods_type", "1"},
                 {"shop_id", "12"},       {"shop_name", "南门店"}};
    item.update(fields);
    return Goods::initWithDictionary(item);
}

class GoodTilesTest : public ClientTest {
protected:
    GoodTilesTest() {
        // The shell is registered under the key "TabBarController"; toasts() reads the HUDs on
        // that shell's view.
        WeakDictionary::addObject(shell, "TabBarController");
        // page receives the cell's delegate calls, and its heard list starts empty in each test.
        cell->setDelegate(page);
    }
    // The shop page's tile: half the screen less 15 wide, 90 taller than wide.
    static kit::Rect shopTile() {
        // E.g. a 375-point screen gives a tile 172.5 wide and 277.5 tall.
        double w = screenWidth() / 2 - 15;
        return {0, 0, w, screenWidth() / 2 + 90};
    }
    static double screenWidth() { return kit::Screen::main().bounds().width(); }
    std::vector<std::string> toasts() const { return hudTexts(*shell->view()); }

    std::shared_ptr<kit::ViewController> shell = std::make_shared<kit::ViewController>();
    std::shared_ptr<TilesPage> page = std::make_shared<TilesPage>();
    // Built once per test and reused by every case that loads another item into it.
    std::shared_ptr<GoodCell> cell = std::make_shared<GoodCell>(shopTile());
};

TEST_F(GoodTilesTest, TextsFollowTheItemAlsoInAReusedTile) {
    struct Case {
        const char* name;
        json fields;
        std::string title, weight;
    };
    const Case cases[] = {
        {"weight and unit",
         {{"goods_weight", "500g"}, {"goods_unit", "袋"}, {"goods_pungent", "微辣"}},
         "薯片(微辣)",
         "500g/袋"},
        {"unit alone", {{"goods_unit", "袋"}}, "薯片", "/袋"},
        {"neither", {{"goods_pungent", ""}}, "薯片", ""},
        {"null values",
         {{"goods_weight", nullptr}, {"goods_unit", nullptr}, {"goods_pungent", nullptr}},
         "薯片",
         ""},
    };
    for (const auto& c : cases) {  // one tile for all: each case reuses it
        SCOPED_TRACE(c.name);
        // Each load must replace both labels: after "500g/袋" the unit-only case must show "/袋",
        // and the later cases must then show no weight at all.
        cell->loadData(goods(c.fields));
        EXPECT_EQ(cell->nameLabel()->text(), c.title);
        EXPECT_EQ(cell->weightLabel()->text(), c.weight);
        // The price label is ￥ followed by goods_price, the same in every case.
        EXPECT_EQ(cell->priceLabel()->text(), "￥9.90");
    }
}

TEST_F(GoodTilesTest, ListPriceIsStruckThroughOnlyAboveThePrice) {
    // A 12.00 list price above the 9.90 price shows under the price label, narrower than it, with
    // the strike line across its whole width at its vertical centre.
    cell->loadData(goods({{"goods_original_price", "12.00"}}));
    const auto& listPrice = *cell->originalPriceLabel();
    EXPECT_EQ(listPrice.text(), "￥12.00");
    EXPECT_FALSE(listPrice.isHidden());
    EXPECT_EQ(y(listPrice), bottom(*cell->priceLabel()));
    EXPECT_LT(width(listPrice), width(*cell->priceLabel())) << "sized to fit";
    const auto& line = *cell->strikeLine();
    EXPECT_FALSE(line.isHidden());
    EXPECT_EQ(x(line), x(listPrice));
    EXPECT_EQ(width(line), width(listPrice));
    EXPECT_EQ(y(line), centerY(listPrice));

    // The prices are compared as amounts, not text: "12" equals "12.00" and 15.5 is above it, so
    // in each case the list price and line hide again on the reused tile.
    for (const char* price : {"12.00", "12", "15.5"}) {
        SCOPED_TRACE(price);
        cell->loadData(goods({{"goods_original_price", "12.00"}, {"goods_price", price}}));
        EXPECT_TRUE(listPrice.isHidden());
        EXPECT_TRUE(line.isHidden());
    }
}

// The first and last pixel rows, inside a box given in points, holding pixels darker than the
// lightest grey of the tile (its shop strip); {-1, -1} when none.
std::pair<int, int> inkedRows(const kit::CairoCanvas& canvas, const kit::Rect& box) {
    std::pair<int, int> rows{-1, -1};
    double s = canvas.scale();
    for (int y = int(std::floor(box.minY() * s)); y < int(std::ceil(box.maxY() * s)); ++y)
        for (int x = int(std::floor(box.minX() * s)); x < int(std::ceil(box.maxX() * s)); ++x) {
            if ((canvas.pixel(x, y) >> 24) >= 0xD0) continue;
            if (rows.first < 0) rows.first = y;
            rows.second = y;
            break;
        }
    return rows;
}

// The struck-through list price is drawn whole in its 17-point label, at each scale the host draws
// at: its characters' ink is as tall as the same text drawn alone and ends above the label's bottom.
// So too in the global search's tile, whose shop strip begins 2 points above the label's bottom.
TEST_F(GoodTilesTest, ListPriceIsDrawnWhole) {
    double w = screenWidth() / 2 - 15;
    auto searchTile = std::make_shared<SearchGoodCell>(kit::Rect(0, 0, w, screenWidth() / 2 + 110));
    // The search tile is passed as a GoodCell, so both tiles go through the same labels and
    // drawing.
    for (const std::shared_ptr<GoodCell>& tile : {cell, std::shared_ptr<GoodCell>(searchTile)}) {
        tile->loadData(goods({{"goods_price", "6.50"}, {"goods_original_price", "7.00"}}));
        const kit::Label& listPrice = *tile->originalPriceLabel();
        // Every scale below relies on the 17-point label, so the test stops here otherwise.
        ASSERT_EQ(height(listPrice), 17);
        // The label's bounds in the tile's coordinates form the box searched on the tile's
        // drawing.
        kit::Rect box = listPrice.convertRect(listPrice.bounds(), tile.get());
        for (double scale : {1.0, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", tile height " << height(*tile));
            // The reference is the same text, font and colour drawn alone on a white 60 × 20
            // canvas at this scale; its inked rows give the height the label's text should have.
            kit::CairoCanvas alone({60, 20}, scale);
            alone.clear(kit::Color::whiteColor());
            kit::TextStyle style;
            style.font = listPrice.font();
            style.color = listPrice.textColor();
            alone.drawText(listPrice.text(), {0, 0, 60, 20}, style);
            auto [top, bottom] = inkedRows(alone, {0, 0, 60, 20});
            kit::CairoCanvas canvas(tile->bounds().size, scale);
            canvas.clear(kit::Color::whiteColor());
            tile->drawHierarchy(canvas);
            auto [tileTop, tileBottom] = inkedRows(canvas, box);
            EXPECT_NEAR(tileBottom - tileTop, bottom - top, 1) << "as tall as the text alone";
            // The last inked row must come before the label's last pixel row less one: at scale 2
            // with the label ending at y 200, tileBottom must be below 399.
            EXPECT_LT(tileBottom, int(box.maxY() * scale) - 1) << "ends above the label's bottom";
        }
    }
}

TEST_F(GoodTilesTest, ActivityLabelsShowWhatTheItemHas) {
    // Both activity names are padded with a space on each side; the first sits at x 10 right under
    // the name label, and the second 5 points after the first.
    cell->loadData(goods({{"act_name", "满20减5"}, {"secondary_names", "第二件半价"}}));
    const auto& first = *cell->actLabel();
    const auto& second = *cell->secondActLabel();
    EXPECT_EQ(first.text(), " 满20减5 ");
    EXPECT_FALSE(first.isHidden());
    EXPECT_EQ(viewOrigin(first), (kit::Point{10, bottom(*cell->nameLabel())}));
    EXPECT_EQ(second.text(), " 第二件半价 ");
    EXPECT_FALSE(second.isHidden());
    EXPECT_EQ(x(second), right(first) + 5);

    // Reloading with one name at a time shows that the first label follows act_name alone.
    cell->loadData(goods({{"act_name", "满20减5"}}));
    EXPECT_FALSE(first.isHidden());
    EXPECT_TRUE(second.isHidden());
    cell->loadData(goods({{"secondary_names", "第二件半价"}}));
    EXPECT_TRUE(first.isHidden());
    EXPECT_TRUE(second.isHidden()) << "no second label without the first";
}

TEST_F(GoodTilesTest, SecondActivityIsCutOnTheSmallScreens) {
    const json item = {{"act_name", "满减"}, {"secondary_names", "第二件半价再送一包小鱼干"}};
    // Each mode pairs a pixel size with whether the second label is cut to 75 points; the 750 ×
    // 1334 mode gives it more.
    const std::pair<kit::Device::Dimensions, bool> screens[] = {
        {{640, 1136}, true}, {{640, 960}, true}, {{750, 1334}, false}};
    for (auto [mode, cut] : screens) {
        // Width and height are packed into one number for the trace, e.g. 6401136.
        SCOPED_TRACE(mode.width * 10000 + mode.height);
        kit::Device::current().setCurrentModeSize(mode);
        cell->loadData(goods(item));
        if (cut)
            EXPECT_EQ(width(*cell->secondActLabel()), 75);
        else
            EXPECT_GT(width(*cell->secondActLabel()), 75);
    }
    // Clearing the mode puts the device back for the tests that follow.
    kit::Device::current().setCurrentModeSize(std::nullopt);
}

TEST_F(GoodTilesTest, RestockingItemOnlyShowsTheToast) {
    // stockout "2" shows the restocking label 50 points in from the picture's right and 25 up from
    // its bottom, 40 wide and as tall as the activity label.
    cell->loadData(goods({{"goods_stockout", "2"}}));
    EXPECT_FALSE(cell->restockingLabel()->isHidden());
    EXPECT_EQ(cell->restockingLabel()->frame(),
              kit::Rect(right(*cell->picture()) - 50, bottom(*cell->picture()) - 25, 40,
                        height(*cell->actLabel())));
    // The add button only shows the toast: the delegate hears nothing, and after 3.5 seconds the
    // toast is gone.
    cell->addButton()->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(toasts(), std::vector<std::string>{"补货中 敬请期待"});
    EXPECT_TRUE(page->heard.empty());
    app.advance(3.5);
    EXPECT_TRUE(toasts().empty());

    // Reloading the tile with an item in stock hides the label again.
    cell->loadData(goods({{"goods_stockout", "0"}}));
    EXPECT_TRUE(cell->restockingLabel()->isHidden());
}

TEST_F(GoodTilesTest, TapsReachTheDelegateWithAPictureCopyForTheThrow) {
    cell->loadData(goods());
    // tapEvent reports the detail. The add button then reports the add with a copy of the picture,
    // placed in the content view at the picture's frame, adding one subview and no toast.
    cell->tapEvent();
    const auto subviews = cell->contentView()->subviews().size();
    cell->addButton()->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(page->heard, (std::vector<std::string>{"detail 7", "add 7"}));
    ASSERT_TRUE(page->copy);
    EXPECT_EQ(page->copy->superview(), cell->contentView().get());
    EXPECT_EQ(page->copy->frame(), cell->picture()->frame());
    EXPECT_EQ(cell->contentView()->subviews().size(), subviews + 1);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(GoodTilesTest, AReusedTileNeverShowsThePreviousPicture) {
    const std::string shown = "http://127.0.0.1:9/shown.png";
    // The red 4 × 4 image sits in the loader's memory cache, so the first load shows it at once.
    kit::ImageLoader::shared().memoryCache().put(shown, kit::Image::filled({4, 4}, kit::Color::red()));
    cell->loadData(goods({{"goods_pic", shown}}));
    const kit::Image placeholder = packageImage("默认图片");
    // Compares the size and centre pixel with the packaged placeholder.
    auto showsPlaceholder = [&] {
        const kit::Image shownNow = cell->picture()->image();
        int x = placeholder.pixelWidth() / 2, y = placeholder.pixelHeight() / 2;
        return shownNow.size() == placeholder.size() && shownNow.pixel(x, y) == placeholder.pixel(x, y);
    };
    EXPECT_EQ(cell->picture()->image().pixel(0, 0), 0xff0000ffu);
    // The next item's picture points at /missing.png on the test server; the tile must show the
    // placeholder at once, and still after that request is answered.
    cell->loadData(goods({{"goods_pic", app.serverAddress() + "/missing.png"}}));
    EXPECT_TRUE(showsPlaceholder()) << "the placeholder at once";
    ASSERT_TRUE(app.waitForRequests());
    app.advance(1);
    EXPECT_TRUE(showsPlaceholder());
}

TEST_F(GoodTilesTest, SearchTileHasTheShopStripOnlyAtTheGlobalHeight) {
    double w = screenWidth() / 2 - 15;
    // The two heights differ by 15, and only the global height, width / 2 + 110, gets a shop
    // strip.
    auto global = std::make_shared<SearchGoodCell>(kit::Rect(0, 0, w, screenWidth() / 2 + 110));
    auto inShop = std::make_shared<SearchGoodCell>(kit::Rect(0, 0, w, screenWidth() / 2 + 95));
    global->setDelegated(page);

    ASSERT_TRUE(global->shopStrip());
    // The strip is inset 5 points on each side and starts 25 above the tile's bottom, 20 tall; the
    // add button is hidden and sits 70 above the bottom.
    EXPECT_EQ(global->shopStrip()->frame(), kit::Rect(5, screenWidth() / 2 + 85, w - 10, 20));
    EXPECT_TRUE(global->addButton()->isHidden());
    EXPECT_EQ(y(*global->addButton()), screenWidth() / 2 + 110 - 70);
    EXPECT_EQ(height(*global->infoPanel()), 125);
    global->loadData(goods());
    EXPECT_EQ(global->shopNameLabel()->text(), "南门店");
    // toShopDetail reports the item's shop, 12.
    global->toShopDetail();
    EXPECT_EQ(page->heard, std::vector<std::string>{"shop 12"});

    // Without the strip the add button shows and the info panel is 20 shorter, 105 against 125;
    // loading an item into it is only run, with no check on the result.
    EXPECT_FALSE(inShop->shopStrip());
    EXPECT_FALSE(inShop->addButton()->isHidden());
    EXPECT_EQ(height(*inShop->infoPanel()), 105);
    inShop->loadData(goods());
}

TEST_F(GoodTilesTest, SectionHeaderCentresItsTitleBetweenTheLines) {
    // The header is 40 tall and as wide as the screen.
    auto header = std::make_shared<GoodSectionHeader>(kit::Rect(0, 0, screenWidth(), 40));
    header->loadData(ClassModel::initWithDictionary(json{{"cat_name", "膨化食品"}}));
    const auto& title = *header->titleLabel();
    EXPECT_EQ(title.text(), "膨化食品");
    EXPECT_DOUBLE_EQ(centerX(title), screenWidth() / 2);
    EXPECT_EQ(height(title), 40);
    double lineWidth = (screenWidth() - width(title) - 40) / 2;
    EXPECT_EQ(header->leftLine()->frame().x(), 10);
    EXPECT_DOUBLE_EQ(width(*header->leftLine()), lineWidth);
    EXPECT_DOUBLE_EQ(x(*header->rightLine()), right(title) + 10);
    EXPECT_DOUBLE_EQ(width(*header->rightLine()), lineWidth);

    // In a 500-point first header the title drops to 500 - 40 = 460 and both lines follow its
    // centre; once isFirst is unset it returns to the top, with the lines' centre at 20.
    header->setFrame({0, 0, screenWidth(), 500});
    header->setIsFirst(true);
    EXPECT_EQ(y(title), 460) << "the first section's title sits at the bottom of its tall header";
    EXPECT_EQ(centerY(*header->leftLine()), centerY(title));
    EXPECT_EQ(centerY(*header->rightLine()), centerY(title));
    header->setIsFirst(false);
    EXPECT_EQ(y(title), 0);
    EXPECT_EQ(centerY(*header->rightLine()), 20);
}

}  // namespace

}  // namespace qb
