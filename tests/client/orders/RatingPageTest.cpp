/*
 * Tests CommendViewController, the rating page, for an order with status 8 and score "0". open
 * scripts the score/get_option answer, hands the page the order, pushes it above another page and
 * settles. submit scripts the score/add answer, taps submit and returns the fields of the last
 * request sent. Tests check that the page builds only from a tag list, how the order time shows,
 * how tags are laid out in pairs, and which score and tag fields are sent. They also check that an
 * accepted answer stores the score on the shared order, posts CommentFinished and pops the page,
 * even after the customer left.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/data/NotificationNames.h"
#include "client/orders/CommendViewController.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Label.h"
#include "tests/client/orders/OrderDetailFixture.h"
#include "tests/client/orders/OrdersFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

constexpr const char* kOptions = "score/get_option";
constexpr const char* kAdd = "score/add";

class RatingPage : public OrdersFixture {
protected:
    // The model is set before the push, so the options request the page sends once shown can carry
    // the order number.
    void open(const json& tags = json::array({"送货快", "服务热情", "包装完好"})) {
        app.server().script(kOptions, ScriptedAnswer::withEnvelope(0, {{"tag", tags}}));
        page->setModel(order);
        // Another page sits below the rating page, so closing it has a page to return to and the
        // stack size can be checked afterwards.
        shell->pushViewController(std::make_shared<StandInPage>("我的订单"), false);
        shell->pushViewController(page, false);
        settle();
    }
    void tapTag(const std::string& text) { EXPECT_TRUE(qbtest::tap(text)); }
    // The fields of the rating sent, after tapping submit.
    demo::FieldMap submit(const ScriptedAnswer& answer = ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}})) {
        app.server().script(kAdd, answer);
        EXPECT_TRUE(qbtest::tap(*page->submitButton()));
        settle();
        auto sent = app.server().requestsTo(kAdd);
        // An empty map means no score/add request was sent.
        return sent.empty() ? demo::FieldMap{} : sent.back().fields;
    }

    // A completed, unrated order. Tests read a stored score back from this shared record.
    std::shared_ptr<OrderListModel> order =
        OrderListModel::initWithDictionary(orderDetail({{"order_status", 8}, {"score", "0"}}));
    std::shared_ptr<CommendViewController> page = std::make_shared<CommendViewController>();
};

TEST_F(RatingPage, AsksForTheOrdersTagsAndBuildsThePage) {
    open();
    auto asked = app.server().requestsTo(kOptions);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fields.at("order_no"), "2026121400017");
    ASSERT_TRUE(page->scoreView());
    // With no star tapped the score starts at "5", with that score's word beside the stars.
    EXPECT_EQ(page->scoreView()->score(), "5");
    EXPECT_EQ(page->scoreView()->wordLabel()->text(), "很满意");
    EXPECT_EQ(page->scoreView()->frame().size, (kit::Size{280, 40}));
    EXPECT_EQ(page->submitButton()->titleForState(kit::ControlState::Normal), "提交评价");
}

// The list holds the server's seconds; a page read "1765706405" as the order's time.
TEST_F(RatingPage, TheOrderTimeIsShownAsADate) {
    // Seconds as a number are shown as a formatted date and time, and text already in that form
    // passes through. Null, and seconds too large for a whole number or the calendar, give empty
    // text.
    const std::pair<json, std::string> cases[] = {
        {1765706405, "2025-12-14 18:00:05"},
        {"2025-12-14 18:00:05", "2025-12-14 18:00:05"},
        {nullptr, ""},
        // Seconds beyond what the calendar or a whole number holds are no time.
        {"9223372036854775807", ""},
        {std::string(400, '9'), ""},
    };
    for (const auto& [sent, shown] : cases) {
        SCOPED_TRACE(sent.dump());
        order = OrderListModel::initWithDictionary(orderDetail({{"order_status", 8}, {"add_time", sent}}));
        // A fresh page per case, with a pop back to root after it, so each case reads its own
        // order.
        page = std::make_shared<CommendViewController>();
        open();
        std::vector<std::string> texts;
        // Only direct subview labels are collected, in subview order, so the third and fourth are
        // the time caption and its value.
        for (const auto& view : page->contentView()->subviews())
            if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) texts.push_back(label->text());
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(texts[2], "下单时间");
        EXPECT_EQ(texts[3], shown);
        shell->popToRootViewController(false);
    }
}

// A tag list under another key, a single text under tag, and an array as data each leave
// contentView unset.
TEST_F(RatingPage, AnAnswerWithoutATagListLeavesThePageEmpty) {
    for (const json& data : {json{{"tags", json::array()}}, json{{"tag", "送货快"}}, json::array()}) {
        app.server().script(kOptions, ScriptedAnswer::withEnvelope(0, data));
        auto empty = std::make_shared<CommendViewController>();
        empty->setModel(order);
        shell->pushViewController(empty, false);
        settle();
        EXPECT_FALSE(empty->contentView()) << data;
        shell->popViewController(false);
        settle();
    }
}

// Tags go two to a row, 40 points per row. Three tags sit in rows at 0, 0 and 40, and the area is
// 80 high, while no tags leave it 20 high. The second button starts 20 points after the first, and
// submit sits 20 points below the tags.
TEST_F(RatingPage, TagRowsGoInPairsAndSizeTheArea) {
    struct Case {
        json tags;
        double height;
        std::vector<double> rowsY;
    };
    const std::vector<Case> cases = {{json::array(), 20, {}},
                                     {json::array({"送货快", "服务热情", "包装完好"}), 80, {0, 0, 40}}};
    for (const auto& c : cases) {
        page = std::make_shared<CommendViewController>();
        open(c.tags);
        const auto& tags = *page->tagView();
        EXPECT_EQ(tags.frame().height(), c.height);
        ASSERT_EQ(tags.buttons().size(), c.rowsY.size());
        for (std::size_t i = 0; i < c.rowsY.size(); ++i)
            EXPECT_EQ(tags.buttons()[i]->frame().minY(), c.rowsY[i]);
        if (tags.buttons().size() > 1) {
            EXPECT_EQ(tags.buttons()[1]->frame().minX(), tags.buttons()[0]->frame().maxX() + 20);
        }
        EXPECT_EQ(page->submitButton()->frame().minY(), tags.frame().maxY() + 20)
            << "the button under the tags";
        shell->popToRootViewController(false);
        settle();
    }
}

// Each tap toggles a tag, and the chosen ones are sent comma-joined in the order they were chosen;
// with none chosen, tag is left out. A tag is matched as a whole, so letting go of "快" keeps "很快".
// content is always "1".
TEST_F(RatingPage, FieldsSent) {
    struct Case {
        const char* name;
        json tags;
        std::vector<std::string> taps;
        int star;  // 0: untouched
        std::string score;
        std::optional<std::string> tag;
    };
    const std::vector<Case> cases = {
        {"untouched", json::array({"送货快", "服务热情"}), {}, 0, "5", std::nullopt},
        {"star 2", json::array({"送货快"}), {}, 2, "2", std::nullopt},
        {"A, B, then A again",
         json::array({"送货快", "服务热情"}),
         {"送货快", "服务热情", "送货快"},
         0,
         "5",
         "服务热情"},
        {"all unchosen",
         json::array({"送货快", "服务热情"}),
         {"送货快", "服务热情", "服务热情", "送货快"},
         0,
         "5",
         std::nullopt},
        // One tag's text inside another's: each is chosen and let go as a whole.
        {"B in A, B then A", json::array({"快", "很快"}), {"很快", "快"}, 0, "5", "很快,快"},
        {"B in A, A let go", json::array({"快", "很快"}), {"很快", "快", "快"}, 0, "5", "很快"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page = std::make_shared<CommendViewController>();
        // order is shared across cases, so its score is reset before each.
        order->score = "0";
        open(c.tags);
        if (c.star) {
            // stars() is zero-based, so star n is index n - 1. Tapping star 2 sends score "2".
            EXPECT_TRUE(qbtest::tap(*page->scoreView()->stars().at(std::size_t(c.star - 1))));
            EXPECT_EQ(page->scoreView()->wordLabel()->text(), "不满意");
        }
        for (const auto& tap : c.taps) tapTag(tap);
        auto fields = submit();
        EXPECT_EQ(fields.at("order_no"), "2026121400017");
        EXPECT_EQ(fields.at("score"), c.score);
        EXPECT_EQ(fields.at("content"), "1");
        EXPECT_EQ(fields.contains("tag") ? std::optional<std::string>(fields.at("tag")) : std::nullopt,
                  c.tag);
        shell->popToRootViewController(false);
        settle();
    }
}

// A refused answer leaves order->score unchanged, posts nothing and keeps the page open. After the
// fourth star is tapped (index 3), an accepted answer stores "4" on the shared order, posts
// CommentFinished once and pops the page.
TEST_F(RatingPage, AcceptedTheScoreIsStoredTheListHearsAndThePageCloses) {
    int heard = 0;
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<CommentFinished>(
        token, [&](const CommentFinished&) { ++heard; });
    open();
    EXPECT_TRUE(qbtest::tap(*page->scoreView()->stars()[3]));
    submit(ScriptedAnswer::withError(10005, "该订单已评价"));
    EXPECT_EQ(order->score, "0") << "refused: nothing changes";
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(shell->topViewController(), page);

    submit(ScriptedAnswer::withEnvelope(0, {{"msg", "whatever"}}));
    EXPECT_EQ(order->score, "4") << "any answer with code 0 is taken as accepted";
    EXPECT_EQ(heard, 1);
    EXPECT_NE(shell->topViewController(), page);
}

TEST_F(RatingPage, AnAnswerAfterTheCustomerLeftIsStillStored) {
    int heard = 0;
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<CommentFinished>(
        token, [&](const CommentFinished&) { ++heard; });
    open();
    app.server().script(kAdd, ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}));
    EXPECT_TRUE(qbtest::tap(*page->submitButton()));
    shell->popViewController(false);
    // The test drops its last reference to the page before the answer is let through by settle.
    page.reset();
    settle();
    EXPECT_EQ(order->score, "5");
    EXPECT_EQ(heard, 1);
    // Only the rating page was popped, so the root and the page beneath it remain.
    EXPECT_EQ(shell->viewControllers().size(), 2u) << "nothing else is popped";
}

}  // namespace
}  // namespace qb
