/*
 * Tests the order list, the state-changing actions, the status log and the rating through the demo
 * server's HTTP API. A new login comes with seven seeded orders spread over several states.
 * seedOrders leaves exactly the count asked for, and setOrderStatus forces a state, so each action
 * can be tried from each state on a fresh order.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

// The order list, the state changes, the status log and the rating of the demo server.
class OrderList : public qbtest::ShopData {
protected:
    // By default the list asks for goods lines and pages of 10.
    qbtest::AnswerJson list(demo::FieldMap fields = {{"goods_visible", "1"}, {"page_num", "10"}}) {
        return call("order/get_list", fields, session.headers());
    }
    qbtest::DemoServerFixture::Answer act(const std::string& path, const std::string& orderNo,
                                          demo::FieldMap fields = {}) {
        // order_no is always set, overwriting any value in the given fields.
        fields["order_no"] = orderNo;
        return demo.post(path, fields, session.headers());
    }
    // The number of the customer's first order in the state.
    std::string orderIn(int status) {
        for (const auto& order : list())
            if (order["order_status"] == status) return order["order_no"];
        // When no order is in the state, the failure is recorded without stopping the test and ""
        // is returned, so later calls run against an empty order number.
        ADD_FAILURE() << "no order in state " << status;
        return "";
    }
    qbtest::AnswerJson statusOf(const std::string& orderNo) {
        // Only the order_status field of the detail is returned.
        return call("order/detail", {{"order_no", orderNo}}, session.headers())["order_status"];
    }

    qbtest::DemoServerFixture::Session session = demo.login();
};

TEST_F(OrderList, ANewCustomerFindsOrdersInEveryStateNewestFirstWithRealGoods) {
    auto orders = list();
    ASSERT_EQ(orders.size(), 7u);
    std::set<int> states;
    // The starting bounds lie above any id and time, so the first comparison always passes. After
    // that, ids and add times must strictly decrease: newest first, with no two orders sharing a
    // time.
    long long lastId = 1 << 30;
    long long lastTime = 1LL << 40;
    for (const auto& order : orders) {
        states.insert(order["order_status"].get<int>());
        auto id = std::stoll(order["order_id"].get<std::string>());
        auto time = std::stoll(order["add_time"].get<std::string>());
        EXPECT_LT(id, lastId);
        EXPECT_LT(time, lastTime);
        lastId = id;
        lastTime = time;
        ASSERT_FALSE(order["goods_list"].empty());
        for (const auto& line : order["goods_list"]) {
            EXPECT_FALSE(line["goods_name"].get<std::string>().empty());
            EXPECT_TRUE(line["goods_pic"].get<std::string>().starts_with("http://127.0.0.1:")) << line;
        }
    }
    EXPECT_EQ(states, (std::set<int>{1, 2, 5, 6, 8, 9}));
    int rated = 0, unrated = 0;
    for (const auto& order : orders)
        if (order["order_status"] == 8) (order["score"] == "0" ? unrated : rated)++;
    EXPECT_EQ(rated, 1);
    EXPECT_EQ(unrated, 1);
    // Without goods_visible the lines are left out of each order.
    EXPECT_FALSE(list({{"page_num", "10"}})[0].contains("goods_list")) << "goods only when asked for";
}

TEST_F(OrderList, PagesFollowTheCursorAndEndInNull) {
    // With 23 orders and pages of 10, the pages hold 10, 10 and 3, and a fourth request returns
    // null.
    demo.server().seedOrders(session.userId, 23);
    std::vector<std::string> ids;
    std::string cursor;
    for (int page = 0; page < 4; ++page) {
        demo::FieldMap fields = {{"goods_visible", "1"}, {"page_num", "10"}};
        // The cursor is the last order_id of the previous page; the first page is asked for
        // without one.
        if (!cursor.empty()) fields["order_id"] = cursor;
        auto orders = list(fields);
        if (page == 3) {
            EXPECT_TRUE(orders.is_null()) << orders;
            break;
        }
        ASSERT_TRUE(orders.is_array());
        EXPECT_EQ(orders.size(), page < 2 ? 10u : 3u);
        for (const auto& order : orders) ids.push_back(order["order_id"]);
        cursor = ids.back();
    }
    // 23 distinct ids across the pages means no order was repeated or skipped.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 23u);
    // A cursor below every id returns null, just as an empty list does.
    EXPECT_TRUE(list({{"order_id", "1"}, {"page_num", "10"}}).is_null()) << "the cursor of an empty list";

    demo.server().seedOrders(session.userId, 0);
    EXPECT_TRUE(list().is_null()) << "no orders at all";
}

TEST_F(OrderList, ActionsMoveAllowedStatesOnlyAndAnswerOk) {
    struct Case {
        const char* path;
        int from;
        std::optional<int> to;  // none: the order is gone
    };
    const std::vector<Case> allowed = {{"order/cancel", 1, 6},
                                       {"order/cancel", 9, 6},
                                       {"order/complete", 5, 8},
                                       {"order/del", 6, std::nullopt},
                                       {"order/del", 8, std::nullopt}};
    for (const auto& c : allowed) {
        // Each case reseeds a single order, so list()[0] is always the order under test.
        demo.server().seedOrders(session.userId, 1);
        auto orderNo = list()[0]["order_no"].get<std::string>();
        ASSERT_TRUE(demo.server().setOrderStatus(session.userId, orderNo, c.from));
        auto answer = act(c.path, orderNo);
        ASSERT_EQ(answer.code(), 0) << c.path << " from " << c.from << ": " << answer.body;
        EXPECT_EQ(answer.data(), (json{{"msg", "ok"}}));
        if (c.to)
            EXPECT_EQ(statusOf(orderNo), *c.to) << c.path;
        else
            EXPECT_TRUE(list().is_null()) << c.path << " from " << c.from;
    }

    // Each action paired with the states it must refuse. The order's state must stay as it was,
    // and a message must explain the refusal.
    const std::vector<std::pair<const char*, std::vector<int>>> refused = {
        {"order/cancel", {2, 5, 6, 8}}, {"order/complete", {1, 2, 6, 8, 9}}, {"order/del", {1, 2, 5, 9}}};
    for (const auto& [path, states] : refused) {
        for (int status : states) {
            demo.server().seedOrders(session.userId, 1);
            auto orderNo = list()[0]["order_no"].get<std::string>();
            ASSERT_TRUE(demo.server().setOrderStatus(session.userId, orderNo, status));
            auto answer = act(path, orderNo);
            EXPECT_EQ(answer.code(), demo::EnvelopeCode::WrongState) << path << " from " << status;
            EXPECT_FALSE(answer.data().value("msg", "").empty());
            EXPECT_EQ(statusOf(orderNo), status);
        }
    }
    auto other = demo.login("13900000000");
    auto theirs = demo.post("order/get_list", {{"page_num", "10"}}, other.headers()).data()[0]["order_no"];
    // Only a non-zero code is required here, not a particular refusal code.
    EXPECT_NE(act("order/cancel", theirs).code(), 0) << "another customer's order";
}

TEST_F(OrderList, StatusLogHasEachChangeNewestFirst) {
    auto orderNo = orderIn(8);
    auto log = call("order/status_log", {{"order_no", orderNo}}, session.headers());
    // A completed seed order has four log entries, newest first.
    ASSERT_EQ(log.size(), 4u) << log;
    std::vector<std::string> titles;
    for (const auto& entry : log) titles.push_back(entry["log_info"]);
    EXPECT_EQ(titles, (std::vector<std::string>{"订单已完成", "订单已发货", "商家已接单", "订单已提交"}));
    EXPECT_GT(std::stoll(log[0]["add_time"].get<std::string>()),
              std::stoll(log[3]["add_time"].get<std::string>()));
    for (auto key : {"log_id", "order_no", "oper_type", "log_desc"})
        EXPECT_TRUE(log[0][key].is_string()) << key;

    auto newOrder = orderIn(1);
    ASSERT_EQ(act("order/cancel", newOrder).code(), 0);
    log = call("order/status_log", {{"order_no", newOrder}}, session.headers());
    // A cancelled new order has two entries, the cancellation first.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["log_info"], "订单已取消");
}

TEST_F(OrderList, ARatingTakesACompletedUnratedOrderOnce) {
    auto orderNo = std::string();
    for (const auto& order : list())
        if (order["order_status"] == 8 && order["score"] == "0") orderNo = order["order_no"];
    ASSERT_FALSE(orderNo.empty());
    auto options = call("score/get_option", {{"order_no", orderNo}}, session.headers());
    ASSERT_TRUE(options["tag"].is_array());
    EXPECT_FALSE(options["tag"].empty());

    // 0 and 6 are out of range, "x" is not a number and "4.5" is not whole, so only whole scores
    // from 1 to 5 pass.
    for (auto score : {"0", "6", "x", "4.5"})
        EXPECT_EQ(act("score/add", orderNo, {{"score", score}, {"content", "1"}}).code(),
                  demo::EnvelopeCode::BadField)
            << score;
    auto accepted = act("score/add", orderNo, {{"score", "4"}, {"content", "1"}, {"tag", "送货快,包装完好"}});
    ASSERT_EQ(accepted.code(), 0) << accepted.body;
    EXPECT_EQ(accepted.data(), (json{{"msg", "ok"}}));
    EXPECT_EQ(call("order/detail", {{"order_no", orderNo}}, session.headers())["score"], "4");
    // A second rating is refused as the wrong state, not as a bad field.
    EXPECT_EQ(act("score/add", orderNo, {{"score", "5"}}).code(), demo::EnvelopeCode::WrongState)
        << "rated once";
    EXPECT_EQ(act("score/add", orderIn(1), {{"score", "5"}}).code(), demo::EnvelopeCode::WrongState)
        << "not completed";
}

// Every score is taken alike, with a review as long as a customer may write one (the library's 8 KB
// form cap once answered such a rating 413); a second rating is refused whatever it says.
TEST_F(OrderList, EveryScoreRatesACompletedOrderOnceWhateverTheReviewsLength) {
    demo.server().seedOrders(session.userId, 5);
    std::string review;
    // 1,000 characters of three UTF-8 bytes each.
    for (int i = 0; i < 1000; ++i) review += "好";
    int score = 0;
    for (const auto& order : list()) {
        std::string orderNo = order["order_no"];
        auto given = std::to_string(++score);
        ASSERT_TRUE(demo.server().setOrderStatus(session.userId, orderNo, 8));
        auto answer = act("score/add", orderNo, {{"score", given}, {"content", review}});
        // The HTTP status is checked apart from the envelope code, so that a refusal at the HTTP
        // level shows up as such.
        EXPECT_EQ(answer.status, 200) << given;
        EXPECT_EQ(answer.code(), 0) << given << " " << answer.body;
        // Every later rating is refused: low, high, and the same score again.
        for (const std::string& again : {std::string("1"), std::string("5"), given})
            EXPECT_EQ(act("score/add", orderNo, {{"score", again}, {"content", "1"}}).code(),
                      demo::EnvelopeCode::WrongState)
                << given << " then " << again;
        EXPECT_EQ(call("order/detail", {{"order_no", orderNo}}, session.headers())["score"], given);
    }
    // Five orders rated with scores 1 to 5, so the list held exactly the five seeded orders.
    EXPECT_EQ(score, 5);
}

TEST_F(OrderList, AnOrderPlacedComesFirstAfterTheSeeds) {
    auto cartId = call("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, session.headers())["cart_id"];
    // The address id is sent as the JSON value's text.
    auto addressId = call("address/get_list", {}, session.headers())[0]["addressid"].dump();
    auto placed = call("order/add",
                       {{"shop_id", "101"},
                        {"cart_ids", cartId.dump()},
                        {"address_id", addressId},
                        {"deliver_type", "0"},
                        {"pay_type", "20"},
                        {"book_time", " "}},
                       session.headers());
    auto orders = list();
    // Seven seed orders plus the one just placed.
    ASSERT_EQ(orders.size(), 8u);
    EXPECT_EQ(orders[0]["order_no"], placed["order_no"]);
    // Paid with pay_type 20, the order starts in state 9.
    EXPECT_EQ(orders[0]["order_status"], 9);
    auto log = call("order/status_log", {{"order_no", placed["order_no"]}}, session.headers());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["log_info"], "订单已提交");
}

}  // namespace
