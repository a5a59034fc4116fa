/*
 * Exercises the order detail page against a scripted server: each test scripts answers for the
 * detail path, then checks the header, the footer, the grouped goods rows, the bar title,
 * scrolling and refresh behaviour. The fixture's open() scripts the answer, sets the order number,
 * records every model the page announces, pushes the page without animation and settles, so checks
 * see a finished layout. Many tests skip the network and call resolvingResponseObject with a model
 * built from orderDetail(), which refills one page case after case. rows() reads names through the
 * page's own section and row counts, so it sees what the table would draw.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/orders/OrderDetailViewController.h"
#include "client/orders/OrderGoodsTableViewCell.h"
#include "kit/base/Dates.h"
#include "tests/client/ScoreStars.h"
#include "tests/client/orders/OrderDetailFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// Request path of the detail fetch; server scripts and request counts are keyed by it.
constexpr const char* kPath = "order/detail";

class OrderDetailPage : public CartFixture {
protected:
    // The zone test switches the kit time zone to UTC; setting it back here keeps the next test's
    // formatted times in the zone the default order's expected text uses.
    ~OrderDetailPage() override { kit::setTimeZoneName("Asia/Shanghai"); }

    // The page pushed alone over the stand-in home page, after its first answer.
    std::shared_ptr<OrderDetailViewController> open(const ScriptedAnswer& answer) {
        // The script must be in place before the push, because appearing sends the first request.
        app.server().script(kPath, answer);
        // Set before the page appears; the first test finds this value as the request's order_no
        // field.
        page->setOrder_no("2026121400017");
        // Each announced model is appended, so a test can count one announcement per accepted
        // answer.
        page->addGoodsManagerListener([this](const auto& order) { heard.push_back(order); });
        shell->pushViewController(page, false);
        // Tests read labels right after open() returns, so the answer must already be applied
        // here.
        settle();
        return page;
    }
    // Wraps the detail in a success envelope with code 0.
    std::shared_ptr<OrderDetailViewController> open(const json& detail = orderDetail()) {
        return open(ScriptedAnswer::withEnvelope(0, detail));
    }
    // The rows' (section, goods name) in table order.
    std::vector<std::pair<int, std::string>> rows() {
        std::vector<std::pair<int, std::string>> names;
        auto& table = *page->tableView();
        // Names come from the model's goodsArray indexed by the table's own counts, so a section
        // or row count larger than goodsArray would index past its end.
        for (int s = 0; s < page->numberOfSections(table); ++s)
            for (int r = 0; r < page->numberOfRows(table, s); ++r)
                names.emplace_back(
                    s, page->detailModel().goodsArray[std::size_t(s)][std::size_t(r)]->goods_name);
        return names;
    }
    void pull() {
        // Starting the header's refresh sends a new request; settle() lets its answer arrive.
        page->refreshHeader()->beginRefreshing();
        settle();
    }

    // Built with the fixture; tests that open more than once pop to root and make a new page
    // first.
    std::shared_ptr<OrderDetailViewController> page = std::make_shared<OrderDetailViewController>();
    std::vector<std::shared_ptr<OrderListModel>> heard;
};

TEST_F(OrderDetailPage, AnAnswerFillsHeaderRowsAndFooterAndTellsListeners) {
    // One open yields exactly one request and one announcement, and the announced model is the
    // page's own goodsManager.
    open();
    auto asked = app.server().requestsTo(kPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fields.at("order_no"), "2026121400017");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], page->goodsManager());

    auto& header = *page->headerView();
    EXPECT_EQ(header.orderNumLabel()->text(), "订单编号: 2026121400017");
    EXPECT_EQ(header.orderDateLabel()->text(), "下单时间: 2025-12-14 18:00:05");
    EXPECT_EQ(header.arriveDateLabel()->text(), "预计送达: 2026-12-15 09:00-10:00");
    EXPECT_EQ(header.sendShopLabel()->text(), "配送店铺: 科技园店");
    EXPECT_EQ(header.sendTypeLabel()->text(), "配送方式: 送货上门");
    EXPECT_EQ(header.leaveWordLabel()->text(), "备注信息: 放门口");
    EXPECT_EQ(header.shopPhoneLabel()->text(), "店铺电话: 0755-86001234");
    // The name and phone lines carry only ": " before the value.
    EXPECT_EQ(header.userNameLabel()->text(), ": 张三");
    EXPECT_EQ(header.userPhoneLabel()->text(), ": 13800138000");
    EXPECT_EQ(header.userAddressLabel()->text(), "收货地址: 深圳 南山区 科技园1号");
    // A delivered order's top band is 160 high; the pick-up test shows 140 once the arrival and
    // address lines hide.
    EXPECT_EQ(header.topBGView()->frame().height(), 160);
    EXPECT_EQ(page->tableView()->tableHeaderView(), page->headerView());
    EXPECT_EQ(page->tableView()->tableFooterView(), page->footerView());
    // The header's height ends exactly where its bottom band ends, so nothing is clipped or
    // padded.
    EXPECT_EQ(header.frame().height(), header.bottomBGView()->frame().maxY());

    auto& footer = *page->footerView();
    // The amounts as the server sent them.
    EXPECT_EQ(footer.goodsFeeLabel()->text(), "￥86.50");
    EXPECT_EQ(footer.postFeeLabel()->text(), "￥5.00");
    EXPECT_EQ(footer.discountFeeLabel()->text(), "-￥10");
    EXPECT_EQ(footer.paidFeeLabel()->text(), "￥81.5");
    EXPECT_EQ(footer.goodsCountLabel()->text(), "3件");
    EXPECT_EQ(footer.giftCountLabel()->text(), "1件");
    // The total of 4 is the 3 goods plus the 1 gift.
    EXPECT_EQ(footer.totalCountLabel()->text(), "4件");

    EXPECT_EQ(rows(), (std::vector<std::pair<int, std::string>>{{0, "乐事薯片"}, {0, "可乐"}}))
        << "no activity coupon: one section in the answer's order";
    // Without an activity coupon, section 0 gets no header band and no section headers are built.
    EXPECT_EQ(page->heightForHeader(*page->tableView(), 0), 0);
    EXPECT_TRUE(page->sectionHearders().empty());
}

TEST_F(OrderDetailPage, AloneItsBarNamesThePage) {
    open();
    shell->navigationBar()->layoutIfNeeded();
    // Alone, the page puts a label in the bar's title view; after layout it must have a nonzero
    // frame.
    auto title = std::dynamic_pointer_cast<kit::Label>(shell->navigationBar()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "订单详情");
    EXPECT_FALSE(title->frame().isEmpty());
}

TEST_F(OrderDetailPage, AddTimeIsShownInTheDeviceZoneToTheSecond) {
    // add_time may arrive as a number, a numeric string or null; null reads as time zero, and the
    // same instant shows 8 hours later in Shanghai than in UTC.
    struct Case {
        const char* zone;
        json addTime;
        const char* shown;
    };
    const Case kCases[] = {
        {"Asia/Shanghai", 1765706405, "2025-12-14 18:00:05"},
        {"UTC", "1765706405", "2025-12-14 10:00:05"},
        {"UTC", nullptr, "1970-01-01 00:00:00"},
    };
    for (const auto& c : kCases) {
        // The zone is set before resolving, because the model's add_time field itself is rewritten
        // with formatted text at that moment.
        kit::setTimeZoneName(c.zone);
        page->resolvingResponseObject(
            OrderListModel::initWithDictionary(orderDetail({{"add_time", c.addTime}})));
        EXPECT_EQ(page->goodsManager()->add_time, c.shown) << c.zone;
        EXPECT_EQ(page->headerView()->orderDateLabel()->text(), std::string("下单时间: ") + c.shown);
    }
}

// With a nonzero act_ticket ("1" or the number 5), lines with a gift go to section 0, each
// followed by its gift row, and plain lines go to section 1; with "0" or null there is one section
// in answer order and gifts get no row of their own.
TEST_F(OrderDetailPage, AnActivityCouponGroupsLinesWithGiftsFirst) {
    json gift = {{"goods_name", "赠品"}, {"price", "0.00"}, {"count", 1}};
    json withGift = {{"goods_name", "A"}, {"type", "1"}, {"price", "9"}, {"count", 1}, {"gift", gift}};
    json plain = {{"goods_name", "B"}, {"type", "1"}, {"price", "9"}, {"count", 1}};
    using Rows = std::vector<std::pair<int, std::string>>;
    struct Case {
        json actTicket;
        json lines;
        Rows rows;
        std::size_t sections;
    };
    // First case traced: plain, withGift, plain becomes section 0 = A then its gift, section 1 =
    // B, B. The third case shows section 0 kept even when no line has a gift.
    const Case kCases[] = {
        {"1", {plain, withGift, plain}, {{0, "A"}, {0, "赠品"}, {1, "B"}, {1, "B"}}, 2},
        {5, {withGift}, {{0, "A"}, {0, "赠品"}}, 2},
        {"1", {plain}, {{1, "B"}}, 2},
        {"0", {withGift, plain}, {{0, "A"}, {0, "B"}}, 1},
        {nullptr, {withGift}, {{0, "A"}}, 1},
    };
    for (const auto& c : kCases) {
        page->resolvingResponseObject(OrderListModel::initWithDictionary(
            orderDetail({{"act_ticket", c.actTicket}, {"goods_list", c.lines}})));
        EXPECT_EQ(rows(), c.rows) << c.actTicket.dump();
        EXPECT_EQ(page->detailModel().goodsArray.size(), c.sections);
    }
    // One gift line and a coupon leaves section 1 empty, which the header checks below rely on.
    page->resolvingResponseObject(
        OrderListModel::initWithDictionary(orderDetail({{"act_ticket", "1"}, {"goods_list", {withGift}}})));
    auto& table = *page->tableView();
    ASSERT_EQ(page->sectionHearders().size(), 2u);
    // The empty section still gets the full band height.
    EXPECT_EQ(page->heightForHeader(table, 1), OrderDetailViewController::kSectionHeaderHeight);
    auto label = [&](int section) {
        // The band's first subview is taken to be its label; static_pointer_cast does no type
        // check.
        return std::static_pointer_cast<kit::Label>(page->viewForHeader(table, section)->subviews().at(0));
    };
    EXPECT_EQ(label(0)->text(), "可享优惠商品");
    EXPECT_EQ(label(1)->text(), "满80送小熊饼干") << "the empty second group keeps its band";
}

// The name reads name(pungent)weight/unit when every part is present; an empty pungent or unit
// leaves just the name. A price that reads as zero, or no price, styles the row as a gift; "1e30"
// does not.
TEST_F(OrderDetailPage, GoodsRowsComposeTheNameAndStyleGifts) {
    struct Case {
        json line;
        std::string name;
        bool gift;
    };
    const Case kCases[] = {
        {{{"goods_name", "薯片"},
          {"goods_pungent", "微辣"},
          {"goods_weight", "500"},
          {"goods_unit", "g"},
          {"price", "5"}},
         "薯片(微辣)500/g",
         false},
        {{{"goods_name", "可乐"},
          {"goods_pungent", ""},
          {"goods_weight", "330"},
          {"goods_unit", ""},
          {"price", "0"}},
         "可乐",
         true},
        {{{"goods_name", "饼干"}, {"price", "0.00"}}, "饼干", true},
        {{{"goods_name", "糖"}}, "糖", true},
        {{{"goods_name", "金条"}, {"price", "1e30"}}, "金条", false},
    };
    // One cell is reused across all cases, so each setLayoutWithModel must overwrite everything
    // the previous case set.
    OrderGoodsTableViewCell cell;
    for (const auto& c : kCases) {
        cell.setLayoutWithModel(*OrderGoodsModel::initWithDictionary(c.line));
        EXPECT_EQ(cell.nameLabel()->text(), c.name);
        EXPECT_EQ(cell.card()->backgroundColor(),
                  c.gift ? kit::Color::rgb255(255, 250, 245) : kit::Color::whiteColor())
            << c.name;
    }
    // Count gets an "x" prefix and the price a currency sign with its text kept as sent.
    cell.setLayoutWithModel(*OrderGoodsModel::initWithDictionary(json{{"count", 3}, {"price", "2.5"}}));
    EXPECT_EQ(cell.countLabel()->text(), "x3");
    EXPECT_EQ(cell.priceLabel()->text(), "￥2.5");
}

TEST_F(OrderDetailPage, APickUpOrderHasNoArrivalLineAndNoAddress) {
    // deliver_type "1" is the pick-up case; an empty user_messge shows the kNoRemarks text instead
    // of an empty line.
    open(orderDetail({{"deliver_type", "1"}, {"user_messge", ""}}));
    auto& header = *page->headerView();
    EXPECT_TRUE(header.arriveDateLabel()->isHidden());
    EXPECT_TRUE(header.userAddressLabel()->isHidden());
    EXPECT_EQ(header.topBGView()->frame().height(), 140);
    // With the arrival line hidden, the shop line moves up to y 50.
    EXPECT_EQ(header.sendShopLabel()->frame().minY(), 50) << "the lines close up";
    EXPECT_EQ(header.middleBGView()->frame().height(), 55) << "5 below the phone line";
    EXPECT_EQ(header.leaveWordLabel()->text(), OrderDetailTableHeaderView::kNoRemarks);
    EXPECT_EQ(header.sendTypeLabel()->text(), "配送方式: 到店自提");
    EXPECT_EQ(header.userNameLabel()->frame().minX(), 71);
}

TEST_F(OrderDetailPage, FooterCountsGiftsAndShowsARatingOnlyWhenThereIsOne) {
    // Counting traced: type "1" and 1 are goods, 2 + 1 = 3; type "0" lines and every line's gift
    // are gifts, 3 + 1 = 4; type "7" with 9 is ignored; total 3 + 4 = 7. Counts are read from
    // strings and numbers alike.
    json lines = {{{"type", "1"}, {"count", "2"}, {"gift", {{"count", "1"}}}},
                  {{"type", "0"}, {"count", 3}},
                  {{"type", 1}, {"count", "1"}},
                  {{"type", "7"}, {"count", "9"}}};
    struct Case {
        json score;
        bool rated;
    };
    // Only a nonzero score shows the rating; "0", null and "" hide it.
    const Case kCases[] = {{"4.5", true}, {4, true}, {"0", false}, {nullptr, false}, {"", false}};
    for (const auto& c : kCases) {
        page->resolvingResponseObject(
            OrderListModel::initWithDictionary(orderDetail({{"goods_list", lines}, {"score", c.score}})));
        auto& footer = *page->footerView();
        EXPECT_EQ(footer.goodsCountLabel()->text(), "3件");
        EXPECT_EQ(footer.giftCountLabel()->text(), "4件");
        EXPECT_EQ(footer.totalCountLabel()->text(), "7件");
        EXPECT_EQ(!footer.scoreView()->isHidden(), c.rated) << c.score.dump();
        // The footer ends at spacingView2 either way; with a rating, that spacer sits below the
        // score view.
        EXPECT_EQ(footer.frame().height(), footer.spacingView2()->frame().maxY());
        if (c.rated) {
            EXPECT_GT(footer.spacingView2()->frame().minY(), footer.scoreView()->frame().maxY());
        }
    }
}

// A score the stars cannot count (2^31 and beyond, as a text or a number) once ended the app as the
// footer laid out the rating.
TEST_F(OrderDetailPage, TheRatingDrawsAnyScoreAsTheStarRuleGives) {
    struct Case {
        json score;
        Stars stars;
    };
    // Beyond 2^31 upward, as text or number, gives five stars; far below zero gives no score; 4.5
    // gives four stars of one image and a fifth of another.
    const Case cases[] = {{"3e9", kFiveStars},
                          {3000000000, kFiveStars},
                          {"1e308", kFiveStars},
                          {"-3e9", kNoScore},
                          {"4.5", {"score-pre", "score-pre", "score-pre", "score-pre", "score-ko"}}};
    for (const auto& [score, stars] : cases) {
        // Each case starts from a fresh page so the footer is built by a first answer, not a
        // refill.
        shell->popToRootViewController(false);
        page = std::make_shared<OrderDetailViewController>();
        open(orderDetail({{"score", score}}));
        EXPECT_EQ(shownScores(*page->footerView()), std::vector<Stars>{stars}) << score.dump();
    }
}

// A count, or a sum of counts, too large to hold reads as 0: never a crash, never a wrapped total.
TEST_F(OrderDetailPage, FooterCountsThatCannotBeHeldShowAsZero) {
    // The largest signed 64-bit value, as text.
    const json kHuge = "9223372036854775807";
    struct Case {
        const char* name;
        json lines;
        std::vector<std::string> counts;  // goods, gifts, all
    };
    // A single huge count shows as is, but adding anything to it overflows and shows 0; two huge
    // goods lines overflow the goods sum itself. A 20-digit count cannot be read and shows 0. The
    // huge amounts in the answer must not stop layout either.
    const std::vector<Case> cases = {
        {"goods and gifts",
         {{{"type", "1"}, {"count", kHuge}}, {{"type", "0"}, {"count", "1"}}},
         {"9223372036854775807件", "1件", "0件"}},
        {"a line and its gift",
         {{{"type", "1"}, {"count", kHuge}, {"gift", {{"count", kHuge}}}}},
         {"9223372036854775807件", "9223372036854775807件", "0件"}},
        {"two goods lines",
         {{{"type", "1"}, {"count", kHuge}}, {{"type", "1"}, {"count", 1}}},
         {"0件", "0件", "0件"}},
        {"a count beyond any number",
         {{{"type", "1"}, {"count", "99999999999999999999"}}},
         {"0件", "0件", "0件"}},
    };
    for (const auto& c : cases) {
        open(orderDetail({{"goods_list", c.lines}, {"goods_amount", "1e30"}, {"total_amount", "-1e30"}}));
        auto& footer = *page->footerView();
        EXPECT_EQ((std::vector<std::string>{footer.goodsCountLabel()->text(), footer.giftCountLabel()->text(),
                                            footer.totalCountLabel()->text()}),
                  c.counts)
            << c.name;
        // The first case uses the fixture's page; later ones need a fresh page pushed from root.
        shell->popToRootViewController(false);
        page = std::make_shared<OrderDetailViewController>();
    }
}

TEST_F(OrderDetailPage, TheShopPhoneOffersTheRecordsNumberAndNothingWithoutOne) {
    open(orderDetail({{"shop_phone", "0755-86001234"}}));
    // With a phone, a tap on the header raises an alert titled with that number; with an empty
    // one, no alert is raised.
    page->headerView()->tapEvent();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "0755-86001234");
    alert()->dismiss(0, false);

    page->resolvingResponseObject(OrderListModel::initWithDictionary(orderDetail({{"shop_phone", ""}})));
    page->headerView()->tapEvent();
    EXPECT_FALSE(alert());
}

TEST_F(OrderDetailPage, EmbeddedTheBandsScrollAwayAloneTheyStay) {
    open(orderDetail({{"act_ticket", "1"}}));
    auto& table = *page->tableView();
    struct Case {
        double offset;
        double inset;
    };
    // These run in order on one table: offsets up to 30 pull the inset up by the offset, larger
    // ones stop at -30, -5 right after 50 leaves -30, and 0 restores 0.
    const Case kEmbedded[] = {{10, -10}, {30, -30}, {50, -30}, {-5, -30}, {0, 0}};
    auto screen = page->view()->frame();

    // Alone, the inset is zeroed first and must stay 0 at any offset.
    table.setContentInset({});
    for (const auto& c : {Case{10, 0}, Case{50, 0}, Case{-5, 0}}) {
        table.setContentOffset({0, c.offset});
        page->didScroll(table);
        EXPECT_EQ(table.contentInset().top, c.inset) << "alone, offset " << c.offset;
    }
    // Giving the page the height it has inside the info page is what switches didScroll to the
    // embedded behaviour.
    page->view()->setFrame({0, 64, screen.width(), 667 - OrderDetailViewController::kEmbeddedRoom});
    for (const auto& c : kEmbedded) {
        table.setContentOffset({0, c.offset});
        page->didScroll(table);
        EXPECT_EQ(table.contentInset().top, c.inset) << "embedded, offset " << c.offset;
    }
}

TEST_F(OrderDetailPage, APullFetchesAgainAndEndsWhateverTheAnswer) {
    open();
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool replaces;
    };
    // An error code, a null or list body and a dropped connection all keep the old model; only an
    // object replaces it and announces once.
    const Case kCases[] = {
        {"error code", ScriptedAnswer::withError(40001, "订单不存在"), false},
        {"null", ScriptedAnswer::withEnvelope(0, nullptr), false},
        {"a list", ScriptedAnswer::withEnvelope(0, json::array({orderDetail()})), false},
        {"dropped", ScriptedAnswer::droppingConnection(), false},
        {"an order", ScriptedAnswer::withEnvelope(0, orderDetail({{"shop_name", "新店"}})), true},
    };
    for (const auto& c : kCases) {
        auto before = page->goodsManager();
        auto heardBefore = heard.size();
        app.server().script(kPath, c.answer);
        pull();
        // Every case must end the refresh, whatever the answer.
        EXPECT_FALSE(page->refreshHeader()->isRefreshing()) << c.name;
        EXPECT_EQ(page->goodsManager() != before, c.replaces) << c.name;
        EXPECT_EQ(heard.size(), heardBefore + (c.replaces ? 1 : 0)) << c.name;
        if (c.replaces) {
            EXPECT_EQ(page->headerView()->sendShopLabel()->text(), "配送店铺: 新店");
        }
        // Moves the app clock 4 s on before the next case.
        app.advance(4);
    }
    // One request from open() plus one per pulled case: 1 + 5 = 6.
    EXPECT_EQ(app.server().requestsTo(kPath).size(), 6u);
}

TEST_F(OrderDetailPage, AnErrorCodeToastsAndLeavesThePageEmpty) {
    open(ScriptedAnswer::withError(40001, "订单不存在"));
    // The server's message is toasted; no model, no table header and zero sections remain.
    EXPECT_TRUE(toastShown("订单不存在"));
    EXPECT_FALSE(page->goodsManager());
    EXPECT_FALSE(page->tableView()->tableHeaderView());
    EXPECT_EQ(page->numberOfSections(*page->tableView()), 0);
}

TEST_F(OrderDetailPage, ADroppedConnectionShowsTheOverlayAndReloadAsksAgain) {
    open(ScriptedAnswer::droppingConnection());
    ASSERT_TRUE(page->noNetWorkView());
    EXPECT_FALSE(page->goodsManager());
    // The overlay's first subview must be the reload button.
    auto reload = std::dynamic_pointer_cast<kit::Button>(page->noNetWorkView()->subviews().at(0));
    ASSERT_TRUE(reload);
    app.server().script(kPath, ScriptedAnswer::withEnvelope(0, orderDetail()));
    EXPECT_TRUE(qbtest::tap(*reload));
    // A tap re-asks, so the count reaches 2; the answer fills the page and removes the overlay.
    settle();
    EXPECT_EQ(app.server().requestsTo(kPath).size(), 2u);
    EXPECT_TRUE(page->goodsManager());
    EXPECT_FALSE(page->noNetWorkView());
}

TEST_F(OrderDetailPage, AppearingAsksOnlyUntilAnAnswerArrived) {
    // A text body is no order, so the page still has no model and asks again on its next
    // appearance.
    open(ScriptedAnswer::withEnvelope(0, "text"));
    auto appear = [&](const json& answer) {
        app.server().script(kPath, ScriptedAnswer::withEnvelope(0, answer));
        // Pushing another page over it and popping makes the detail page appear again.
        shell->pushViewController(std::make_shared<StandInPage>("上层"), false);
        shell->popViewController(false);
        settle();
    };
    appear(orderDetail());
    EXPECT_EQ(app.server().requestsTo(kPath).size(), 2u);
    EXPECT_TRUE(page->goodsManager());
    appear(orderDetail());
    EXPECT_EQ(app.server().requestsTo(kPath).size(), 2u) << "after an order only a pull asks";
}

}  // namespace
}  // namespace qb
