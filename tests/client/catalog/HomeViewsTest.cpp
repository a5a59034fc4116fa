/*
 * Unit tests for home page views built on their own, with no page around them: the guess-you-like
 * row and its distance text, the score stars, the shop strip and the paged category grid. The
 * fixture restores the shared User before and after each test, so a row built without a saved
 * position reads the same every time. Each test feeds model records as JSON, the way the views
 * receive them, and reads back labels, frames and the ids handed to callbacks.
 */
#include <limits>

#include <gtest/gtest.h>

#include "client/catalog/GuessYouLikeCell.h"
#include "client/catalog/SeriesBackView.h"
#include "client/catalog/SeriesBu.h"
#include "client/catalog/ShopQueueView.h"
#include "client/catalog/ShopScoreView.h"
#include "client/data/User.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "tests/client/ScoreStars.h"

namespace qb {
namespace {

using nlohmann::json;

class HomeViews : public ::testing::Test {
protected:
    HomeViews() { User::shareInstance().restore(); }
    ~HomeViews() override { User::shareInstance().restore(); }
};

TEST_F(HomeViews, GuessYouLikeDistanceIsCutThenRoundedByItsOwnRule) {
    struct Case {
        double metres;
        const char* text;
    };
    // The table pins each text exactly, including the steps just past 1050 and 1150, so any change
    // to the formatter's arithmetic shows up here. Up to 1000 the fraction is dropped, so 999.9
    // reads 999m.
    for (const auto& [metres, text] : std::vector<Case>{{0, "0m"},
                                                        {999.9, "999m"},
                                                        {1000, "1000m"},
                                                        {1049, "1.0km"},
                                                        {1050.9, "1.1km"},
                                                        {1051, "1.2km"},
                                                        {1150, "1.1km"},
                                                        {1151, "1.3km"},
                                                        {1299, "1.4km"},
                                                        {12345, "12.3km"}})
        EXPECT_EQ(GuessYouLikeCell::distanceText(metres), text) << metres;
}

TEST_F(HomeViews, GuessYouLikeRowShowsKindTermsAndZeroWithoutAFix) {
    struct Case {
        json kind;
        const char* badge;
    };
    // The kind arrives as text, as a number or as null, and null gets the same badge as "0". With
    // the User restored there is no position, so the distance reads 0m.
    for (const auto& [kind, badge] :
         std::vector<Case>{{"1", "VIP网店"}, {2, "普通店铺"}, {"0", "代售点"}, {nullptr, "代售点"}}) {
        GuessYouLikeCell cell;
        cell.loadData(ShopModel::initWithDictionary(json{{"shop_isvip", kind},
                                                         {"shop_name", "小店"},
                                                         {"shop_baiduy", "39.9"},
                                                         {"shop_updeliverfee", "20"},
                                                         {"shop_deliverfee", "3"}}));
        EXPECT_EQ(cell.isVipLabel()->text(), badge) << kind.dump();
        EXPECT_EQ(cell.disLabel()->text(), "0m");
        EXPECT_EQ(cell.priceLabel()->text(), "满20元起送\n配送费3元");
    }
}

TEST_F(HomeViews, ScoreShowsFullHalfAndEmptyStars) {
    struct Case {
        json score;
        Stars stars;
    };
    // "score-pre" is a full star, "score-ko" a half and "score-nor" an empty one. 3.3 gives three
    // full stars and a half, 3.02 gives three full stars, and 0.3 is the lowest score here that
    // still shows a half.
    const std::vector<Case> cases = {
        {"3.7", {"score-pre", "score-pre", "score-pre", "score-pre", "score-nor"}},
        {3.3, {"score-pre", "score-pre", "score-pre", "score-ko", "score-nor"}},
        {"3.02", {"score-pre", "score-pre", "score-pre", "score-nor", "score-nor"}},
        {"5", kFiveStars},
        {"0.3", {"score-ko", "score-nor", "score-nor", "score-nor", "score-nor"}},
        {"0.2", kNoScore},
        {nullptr, kNoScore},
        // Past five every star is full, however far past, as a text or a number; far below 0.3, or
        // no number at all, is no score.
        {"5.7", kFiveStars},
        {"3e9", kFiveStars},
        {3000000000, kFiveStars},
        {1e300, kFiveStars},
        {std::numeric_limits<double>::infinity(), kFiveStars},
        {"-3e9", kNoScore},
        {-3000000000LL, kNoScore},
        {-1e300, kNoScore},
        {std::numeric_limits<double>::quiet_NaN(), kNoScore},
        {"inf", kNoScore},
        {"abc", kNoScore},
        {json::array({4}), kNoScore},
    };
    for (const auto& [score, stars] : cases) {
        ShopScoreView view(kit::Rect(0, 0, 100, 15));
        view.setScore(score);
        EXPECT_EQ(shownStars(view), stars) << score.dump();
    }
    // Star 3 of a 100 x 15 view sits at 3 x 100 / 5 = 60, and each star is 15 square, the view's
    // height.
    ShopScoreView view(kit::Rect(0, 0, 100, 15));
    view.setScore("2");
    EXPECT_EQ(view.subviews().at(3)->frame(), kit::Rect(60, 0, 15, 15)) << "star k at k x width / 5, h x h";
}

TEST_F(HomeViews, ShopStripTilesAndItsEmptyPicture) {
    auto strip = ShopQueueView::initWithFrame();
    strip->loadData({});
    EXPECT_FALSE(strip->isScrollEnabled());
    // An empty list leaves a single subview, the empty picture, and turns scrolling off.
    ASSERT_EQ(strip->subviews().size(), 1u);

    std::vector<std::shared_ptr<ShopModel>> shops;
    for (const char* kind : {"1", "3", "2"})
        shops.push_back(
            ShopModel::initWithDictionary(json{{"shop_isvip", kind}, {"shop_id", kind}, {"score", "4"}}));
    strip->loadData(shops);
    EXPECT_TRUE(strip->isScrollEnabled());
    EXPECT_EQ(strip->contentSize().width, 420) << "(120 + 15) x 3 + 15 on a 750-pixel screen";
    std::vector<std::string> handed;
    strip->setBlock([&](const std::shared_ptr<ShopModel>& shop) { handed.push_back(shop->shop_id); });
    // Tags follow the list order from 100, so tag 101 is the kind-3 shop and only the first and
    // third tiles reach the block.
    for (int tag : {100, 101, 102}) strip->tapEvent(tag);
    EXPECT_EQ(handed, (std::vector<std::string>{"1", "2"})) << "a pick-up point's tile hands nothing over";
}

TEST_F(HomeViews, CategoryGridPagesByEightAndHandsOverTheIntegerId) {
    std::vector<std::shared_ptr<CategoryModel>> categories;
    // The ninth id is the text "007", which shows the grid hands over its integer value as "7" and
    // not the raw text.
    for (int i = 1; i <= 9; ++i)
        categories.push_back(CategoryModel::initWithDictionary(
            json{{"cat_id", i == 9 ? json("007") : json(i)}, {"cat_name", "类"}}));
    auto grid = SeriesBackView::initWithFrame();
    grid->setdata(categories);
    double screen = kit::Screen::main().bounds().width();
    EXPECT_EQ(grid->scroView()->contentSize().width, 2 * screen);
    auto buttons = grid->scroView()->subviews();
    ASSERT_EQ(buttons.size(), 9u);
    // A page holds eight buttons, four to a row, so button 5 starts the second row at y 88 and
    // button 8 opens the second page, one screen width to the right.
    EXPECT_EQ(buttons[8]->frame().origin, (kit::Point{20 + screen, 6})) << "the ninth opens the second page";
    EXPECT_EQ(buttons[5]->frame().y(), 88) << "second row";
    std::vector<std::string> clicked;
    grid->setClickBlock([&](const std::string& id) { clicked.push_back(id); });
    std::static_pointer_cast<SeriesBu>(buttons[8])->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(clicked, std::vector<std::string>{"7"});
    // Loading an empty list removes every button.
    grid->setdata({});
    EXPECT_TRUE(grid->scroView()->subviews().empty());
}

}  // namespace
}  // namespace qb
