/*
 * Checks how OrderListModel::initWithDictionary turns a JSON dictionary into an order record.
 * Status and delivery type map to fixed display text, numbers become decimal text, and null or
 * missing keys leave fields empty. Each goods_list element becomes an OrderGoodsModel line with an
 * optional gift. Input that is not a dictionary yields an empty record rather than a failure. The
 * last test drives OrderManager: modelWithObject replaces the held list and calls its completion,
 * and loadData holds the very records it is given.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/orders/OrderManager.h"

namespace qb {
namespace {

using nlohmann::json;

// Each case feeds one order_status value. A number, or a text that starts with digits ("9x", or
// 9.7 cut to 9), picks that status. A code with no text row (3, 0, -1), a text not starting with a
// digit, or null leaves the status unset and the description empty.
TEST(OrderRecord, StatusPicksItsRowOrNothing) {
    struct Case {
        json value;
        std::optional<int> status;
        std::string description;
    };
    const std::vector<Case> cases = {
        {9, 9, "待支付"},       {"9", 9, "待支付"},
        {9.7, 9, "待支付"},     {"9x", 9, "待支付"},
        {"1", 1, "新订单"},     {2, 2, "待发货"},
        {"5", 5, "已发货"},     {6, 6, "已取消"},
        {8, 8, "已完成"},       {3, std::nullopt, ""},
        {0, std::nullopt, ""},  {"x9", std::nullopt, ""},
        {-1, std::nullopt, ""}, {nullptr, std::nullopt, ""},
    };
    // Each failure message carries the dumped JSON value, so a failing case names its input.
    for (const auto& c : cases) {
        auto order = OrderListModel::initWithDictionary(json{{"order_status", c.value}});
        EXPECT_EQ(order->order_status, c.status) << c.value.dump();
        EXPECT_EQ(order->order_status_description, c.description) << c.value.dump();
    }
}

// The incoming order_status_description is never read. With the unknown status 3 the text stays
// empty although the dictionary carries one, and with status 8 the dictionary's "x" is replaced by
// status 8's own text.
TEST(OrderRecord, StatusTextComesOnlyFromTheStatus) {
    auto order =
        OrderListModel::initWithDictionary(json{{"order_status", 3}, {"order_status_description", "已完成"}});
    EXPECT_FALSE(order->order_status);
    EXPECT_EQ(order->order_status_description, "");
    order = OrderListModel::initWithDictionary(json{{"order_status", 8}, {"order_status_description", "x"}});
    EXPECT_EQ(order->order_status, 8);
    EXPECT_EQ(order->order_status_description, "已完成");
}

// deliver_type holds display text, not the code. 1 as a number or as text picks one text. 0, and
// any text that does not read as 1 ("abc", ""), pick the other. 2 and null leave it empty.
TEST(OrderRecord, DeliverTypeKeepsItsDisplayText) {
    struct Case {
        json value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, "到店自提"},  {"1", "到店自提"}, {0, "送货上门"}, {"abc", "送货上门"},
        {"", "送货上门"}, {2, ""},           {nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderListModel::initWithDictionary(json{{"deliver_type", c.value}})->deliver_type, c.text)
            << c.value.dump();
}

// Numbers are stored as decimal text: the 11-digit order_no keeps every digit and 5.5 stays "5.5".
// Text passes through unchanged, null gives an empty field, and a key the record has no field for
// is ignored.
TEST(OrderRecord, TextFieldsHoldNumbersAsDecimalText) {
    auto order = OrderListModel::initWithDictionary(json{{"order_no", 20261214001},
                                                         {"score", 4},
                                                         {"total_amount", "76.00"},
                                                         {"pay_type", 20},
                                                         {"discount", 5.5},
                                                         {"user_messge", nullptr},
                                                         {"no_such_field", "x"}});
    EXPECT_EQ(order->order_no, "20261214001");
    EXPECT_EQ(order->score, "4");
    EXPECT_EQ(order->total_amount, "76.00");
    EXPECT_EQ(order->pay_type, "20");
    EXPECT_EQ(order->discount, "5.5");
    EXPECT_EQ(order->user_messge, "");
}

// A null score stays empty rather than becoming "0" or "null".
TEST(OrderRecord, NullLeavesTheFieldEmpty) {
    EXPECT_EQ(OrderListModel::initWithDictionary(json{{"score", nullptr}})->score, "");
    EXPECT_EQ(OrderListModel::initWithDictionary(json{{"score", 5}})->score, "5");
}

// goods_list keeps one line per array element, and the element that is not a dictionary becomes an
// empty line. count and price keep their text form in .text. A gift dictionary becomes a nested
// line that reports itself as a gift, while an empty gift array gives no gift.
TEST(OrderRecord, GoodsListBecomesLinesWithTheirGifts) {
    json gift = {{"goods_name", "薯片"}, {"price", "0"}, {"count", 1}};
    auto order = OrderListModel::initWithDictionary(
        json{{"goods_list",
              {{{"goods_name", "可乐"}, {"count", 2}, {"price", 3.5}, {"type", "1"}, {"gift", gift}},
               "not a line",
               {{"goods_name", "饼干"}, {"gift", json::array()}, {"detail_id", nullptr}}}}});
    ASSERT_EQ(order->goods_list.size(), 3u);
    const auto& first = *order->goods_list[0];
    EXPECT_EQ(first.goods_name, "可乐");
    EXPECT_EQ(first.count.text, "2");
    EXPECT_EQ(first.price.text, "3.5");
    ASSERT_TRUE(first.hasGift());
    EXPECT_EQ(first.gift->goods_name, "薯片");
    EXPECT_TRUE(first.gift->isGift());
    EXPECT_EQ(order->goods_list[1]->goods_name, "");
    EXPECT_FALSE(order->goods_list[2]->hasGift());

    // A null goods_list and an empty one both give no lines.
    EXPECT_TRUE(OrderListModel::initWithDictionary(json{{"goods_list", nullptr}})->goods_list.empty());
    EXPECT_TRUE(OrderListModel::initWithDictionary(json{{"goods_list", json::array()}})->goods_list.empty());
}

// An array, a string, null or a number each yield an empty order and an empty goods line, so
// callers can pass any JSON value without checking its type.
TEST(OrderRecord, NonDictionaryGivesAnEmptyRecord) {
    for (const json& value : {json::array({{{"order_no", "1"}}}), json("order"), json(nullptr), json(7)}) {
        auto order = OrderListModel::initWithDictionary(value);
        EXPECT_EQ(order->order_no, "") << value.dump();
        EXPECT_FALSE(order->order_status);
        EXPECT_TRUE(order->goods_list.empty());
        EXPECT_EQ(OrderGoodsModel::initWithDictionary(value)->goods_name, "");
    }
}

// modelWithObject replaces the held list rather than appending to it. Its completion runs once per
// call, including the call with an empty list.
TEST(OrderManagerList, ReplacesItsListAndAlwaysFinishes) {
    OrderManager manager;
    int finished = 0;
    manager.modelWithObject(
        readAnswer<OrderManager::Orders>(json::array({{{"order_no", "a"}}, {{"order_no", "b"}}})),
        [&] { ++finished; });
    ASSERT_EQ(manager.orderLists().size(), 2u);
    EXPECT_EQ(manager.orderLists()[1]->order_no, "b");

    // kept holds the shared pointers of the first list, so clearing the manager does not free
    // those records.
    auto kept = manager.orderLists();
    manager.modelWithObject({}, [&] { ++finished; });
    EXPECT_TRUE(manager.orderLists().empty());
    EXPECT_EQ(finished, 2);

    // loadData keeps the same record objects: a change made through kept[0] after the call shows
    // in orderLists().
    manager.loadData(kept);
    kept[0]->score = "5";
    EXPECT_EQ(manager.orderLists()[0]->score, "5");
}

}  // namespace
}  // namespace qb
