/*
 * Tests checkout on the demo server. Carts are filled through cart/add and cart/edit,
 * order/confirm prices them and order/add places them, and the resulting orders, carts, coupons
 * and last address are read back. The cases cover cents arithmetic for goods, fees, activity gifts
 * and coupon discounts per shop; booking hours and payment styles; refusals that leave cart and
 * coupons unchanged; and an order seen by its customer only. Many tests reset the server and log
 * in again for each case, so every case starts from the seeded data.
 */
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

// Goods of shop 101: 1001 (6.50) and 1004 (4.90) are in its gift activity, 1011 (5.00) and 1020
// (10.20) are not. The shop's activity coupon 7101 takes 10.00 off from 80.00 of goods; the shop
// delivers for 3.00, free from 20.00 of goods.
constexpr const char* kActivityShop = "101";
constexpr const char* kActivityTicket = "7101";

using Lines = std::vector<std::pair<std::string, int>>;  // goods id, count

class Orders : public qbtest::ShopData {
protected:
    // The cart line ids, joined with ",", of these goods put into the shop's cart.
    std::string fill(const std::string& shopId, const Lines& lines) {
        // Each goods gets its own cart line, added and then edited to the count. The line ids are
        // the JSON values' text joined by commas: two lines give "a,b".
        std::string cartIds;
        for (const auto& [goodsId, count] : lines) {
            auto cartId =
                call("cart/add", {{"shop_id", shopId}, {"goods_id", goodsId}}, session.headers())["cart_id"];
            call("cart/edit", {{"cart_id", cartId.dump()}, {"count", std::to_string(count)}},
                 session.headers());
            cartIds += (cartIds.empty() ? "" : ",") + cartId.dump();
        }
        return cartIds;
    }
    // Returns the data of the confirmation, for priced fields.
    json confirm(demo::FieldMap fields) { return call("order/confirm", fields, session.headers()); }
    // Returns the full answer, so that codes and messages of refusals can be checked.
    qbtest::DemoServerFixture::Answer place(const demo::FieldMap& fields) {
        return demo.post("order/add", fields, session.headers());
    }
    // A delivery order of the cart lines, paid on delivery, to the customer's first address.
    demo::FieldMap delivery(const std::string& shopId, const std::string& cartIds) {
        // pay_type 40 places the order in state 1. The blank book_time is sent as a single space.
        return {{"shop_id", shopId},   {"cart_ids", cartIds}, {"address_id", firstAddressId()},
                {"deliver_type", "0"}, {"pay_type", "40"},    {"book_time", " "}};
    }
    std::string firstAddressId() {
        // The first address's id is sent as the JSON value's text, the form both address_id and
        // the cart line ids take.
        return call("address/get_list", {}, session.headers())[0]["addressid"].dump();
    }
    // Finds an unused coupon by its price text, such as "10.00". When none matches, "" is
    // returned.
    std::string couponId(const char* price) {
        for (const auto& coupon : call("coupon/get_list", {{"status", "0"}}, session.headers()))
            if (coupon["ticket_price"] == price) return coupon["ticket_id"];
        return "";
    }
    json detail(const std::string& orderNo) {
        return call("order/detail", {{"order_no", orderNo}}, session.headers());
    }

    // Reassigned by tests that reset the server, and by the test that switches customer.
    qbtest::DemoServerFixture::Session session = demo.login();
};

// The fee is the shop's own (105 delivers free, 102 charges 4.00 whatever the amount); the gifts come
// with the activity whatever the amount, the coupon's discount from its start price.
TEST_F(Orders, ConfirmSumsInCents) {
    struct Case {
        const char* name;
        std::string shopId;
        Lines lines;
        std::string actTicket, deliverType;
        std::string goods, postFee, discount, total;
        json giftGoods;
        std::string tips;
    };
    // Expected gift lists have one entry whose count is the total of gifts.
    const auto noGifts = json::array();
    const std::string freeFrom20 = "满20元免配送费";
    // A row a case reads better than a field a line.
    // clang-format off
    const std::vector<Case> cases = {
        {"small order pays the shop's fee", "101", {{"1011", 2}}, "", "", "10.00", "3.00", "0.00", "13.00", noGifts,
         freeFrom20},
        {"pick-up pays no fee", "101", {{"1011", 2}}, "", "1", "10.00", "3.00", "0.00", "10.00", noGifts, freeFrom20},
        {"19.90 still pays", "101", {{"1011", 3}, {"1004", 1}}, "", "", "19.90", "3.00", "0.00", "22.90", noGifts,
         freeFrom20},
        {"20.00 is free", "101", {{"1011", 4}}, "", "", "20.00", "0.00", "0.00", "20.00", noGifts, freeFrom20},
        {"activity at 80.00", "101", {{"1001", 10}, {"1011", 3}}, kActivityTicket, "", "80.00", "0.00", "10.00",
         "70.00", json::array({{{"count", "5"}}}), freeFrom20},
        {"activity below 80.00 keeps its gifts", "101", {{"1001", 10}, {"1011", 2}}, kActivityTicket, "", "75.00",
         "0.00", "0.00", "75.00", json::array({{{"count", "5"}}}), freeFrom20},
        {"activity declined", "101", {{"1001", 10}, {"1011", 3}}, "", "", "80.00", "0.00", "0.00", "80.00", noGifts,
         freeFrom20},
        {"another shop's coupon", "101", {{"1001", 10}, {"1011", 3}}, "7105", "", "80.00", "0.00", "0.00", "80.00",
         noGifts, freeFrom20},
        {"odd items earn no gift for the last", "101", {{"1001", 3}, {"1004", 3}, {"1011", 12}}, kActivityTicket, "",
         "94.20", "0.00", "10.00", "84.20", json::array({{{"count", "2"}}}), freeFrom20},
        {"coupon with a higher start", "105", {{"1037", 3}}, "7105", "", "89.70", "0.00", "0.00", "89.70",
         json::array({{{"count", "1"}}}), ""},
        {"reaching it", "105", {{"1037", 4}}, "7105", "", "119.60", "0.00", "20.00", "99.60",
         json::array({{{"count", "2"}}}), ""},
        {"an activity without a coupon", "102", {{"1004", 2}}, "", "", "9.80", "4.00", "0.00", "13.80",
         json::array({{{"count", "1"}}}), ""},
        {"its fee past 20.00 too", "102", {{"1004", 5}}, "", "", "24.50", "4.00", "0.00", "28.50",
         json::array({{{"count", "2"}}}), ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The reset and fresh login keep the lines of one case out of the next.
        demo.server().reset();
        session = demo.login();
        demo::FieldMap fields = {
            {"shop_id", c.shopId}, {"cart_ids", fill(c.shopId, c.lines)}, {"address_id", "0"}};
        // Without act_ticket the activity is declined: no gifts are granted even at 80.00.
        if (!c.actTicket.empty()) fields["act_ticket"] = c.actTicket;
        if (!c.deliverType.empty()) fields["deliver_type"] = c.deliverType;
        auto answer = confirm(fields);
        EXPECT_EQ(answer["goods_amount"], c.goods) << c.name;
        EXPECT_EQ(answer["post_fee"], c.postFee) << c.name;
        EXPECT_EQ(answer["discount"], c.discount) << c.name;
        EXPECT_EQ(answer["total_amount"], c.total) << c.name;
        EXPECT_EQ(answer["tips"], c.tips) << c.name;
        // The sizes are asserted before indexing, so a short list stops the test instead of
        // reading past its end.
        ASSERT_EQ(answer["gift_goods"].size(), c.giftGoods.size()) << c.name;
        for (std::size_t i = 0; i < c.giftGoods.size(); ++i) {
            EXPECT_EQ(answer["gift_goods"][i]["count"], c.giftGoods[i]["count"]) << c.name;
            EXPECT_EQ(answer["gift_goods"][i]["price"], "0") << c.name;
        }
        ASSERT_EQ(answer["goods_list"].size(), c.lines.size()) << c.name;
        // The goods lines keep the cart's order and counts.
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(answer["goods_list"][i]["count"], std::to_string(c.lines[i].second)) << c.name;
    }
}

// What the shop's page and cart bar say of delivery is what its orders charge: the fee,
// and free delivery only where the shop promises it, from the amount it names.
TEST_F(Orders, ShopsChargeTheFeeTheirPagesShow) {
    struct Case {
        std::string shopId;
        std::string tip;    // the cart bar's, "" where the shop promises no free delivery
        int freeFromItems;  // of the shop's first item that reach the free delivery; 0: never free
    };
    const std::vector<Case> cases = {{"101", "满20元免配送费", 4},
                                     {"108", "满20元免配送费", 0},
                                     {"102", "", 0},
                                     {"104", "", 0},
                                     {"105", "", 0}};
    for (const auto& c : cases) {
        demo.server().reset();
        session = demo.login();
        auto info = call("shop/get_info", {{"shop_id", c.shopId}});
        // The page's fee is compared as a number, since the text on the page and the
        // confirmation's "3.00" may differ in form.
        auto fee = std::stod(info["shop_post_fee"].get<std::string>());
        auto tip = info["post_tip"]["tip"].get<std::string>();
        // Only a tip about the delivery fee counts; any other tip is treated as none.
        EXPECT_EQ(tip.find("配送费") != std::string::npos ? tip : "", c.tip) << c.shopId;

        std::string item;
        // The shop's first goods that is not out of stock, across all series and groups.
        for (const auto& series : call("goods/shop_goods", {{"shop_id", c.shopId}}))
            for (const auto& group : series["list"])
                for (const auto& goods : group["goods_list"])
                    if (item.empty() && goods["goods_stockout"] == "0") item = goods["goods_id"];
        auto small = confirm({{"shop_id", c.shopId}, {"cart_ids", fill(c.shopId, {{item, 1}})}});
        EXPECT_DOUBLE_EQ(std::stod(small["post_fee"].get<std::string>()), fee) << c.shopId;
        EXPECT_EQ(small["tips"], c.tip) << c.shopId;
        // freeFromItems 0 skips the large order. Shop 101 reaches 20.00 with 4 items, and its fee
        // drops to 0.00.
        if (c.freeFromItems > 0) {
            auto large =
                confirm({{"shop_id", c.shopId}, {"cart_ids", fill(c.shopId, {{item, c.freeFromItems}})}});
            EXPECT_EQ(large["post_fee"], "0.00") << c.shopId;
        }
    }
}

// The cart's gift lines are what the order grants: below the coupon's start price, above it, and in a
// shop whose activity has no coupon. The order names the coupon as the cart page does while it is chosen.
TEST_F(Orders, TheOrderGrantsTheGiftsTheCartShows) {
    struct Case {
        const char* name;
        std::string shopId;
        Lines lines;
        std::string actTicket;
        int gifts;
    };
    // 2 × 1001 earns 1 gift. 13 × 6.50 = 84.50 reaches 80.00, and 13 items earn 6 gifts, with the
    // last one earning none.
    const std::vector<Case> cases = {
        {"below 80.00", kActivityShop, {{"1001", 2}, {"1011", 1}}, kActivityTicket, 1},
        {"from 80.00", kActivityShop, {{"1001", 13}}, kActivityTicket, 6},
        {"an activity without a coupon", "102", {{"1004", 3}}, "", 1},
    };
    for (const auto& c : cases) {
        demo.server().reset();
        session = demo.login();
        auto fields = delivery(c.shopId, fill(c.shopId, c.lines));
        int cartGifts = 0;
        auto cart = call("cart/get_info", {{"shop_id", c.shopId}}, session.headers());
        // Cart lines without a gift_new object add nothing.
        for (const auto& line : cart["goods_list"])
            if (line["gift_new"].is_object())
                cartGifts += std::stoi(line["gift_new"]["count"].get<std::string>());
        EXPECT_EQ(cartGifts, c.gifts) << c.name;
        // The coupon is chosen only after the cart was read, so the cart's gifts do not depend on
        // it.
        if (!c.actTicket.empty()) fields["act_ticket"] = c.actTicket;
        auto placed = place(fields);
        ASSERT_EQ(placed.code(), demo::Ok) << c.name << " " << placed.body;
        auto order = detail(placed.data()["order_no"]);
        EXPECT_EQ(order["gift_num"], std::to_string(cartGifts)) << c.name;
        // act_ticket must not be "0" even in shop 102, where no coupon is sent.
        EXPECT_NE(order["act_ticket"], "0") << c.name << ": the detail groups the lines by the activity";
    }
}

// A remark of 1,000 Chinese characters makes a form of about 10 KB, past the library's own cap.
TEST_F(Orders, ALongRemarkIsTaken) {
    std::string remark;
    // 1,000 characters of three UTF-8 bytes each: 3,000 bytes of remark text.
    for (int i = 0; i < 1000; ++i) remark += "请";
    auto fields = delivery(kActivityShop, fill(kActivityShop, {{"1011", 1}}));
    fields["message"] = remark;
    auto placed = place(fields);
    ASSERT_EQ(placed.status, 200);
    ASSERT_EQ(placed.code(), demo::Ok) << placed.body;
    // The remark comes back exactly as sent.
    EXPECT_EQ(detail(placed.data()["order_no"])["user_messge"], remark);
}

TEST_F(Orders, ShopsHaveTheirHoursAndPaymentStyles) {
    struct Case {
        std::string shopId, goodsId;
        std::size_t slots;
        std::string first, last, payStatus;
    };
    const std::vector<Case> cases = {
        {"101", "1011", 12, "09:00-10:00", "20:00-21:00", "1"},
        {"106", "1052", 8, "18:00-19:00", "01:00-02:00", "1"},   // past midnight
        {"104", "1023", 12, "09:00-10:00", "20:00-21:00", "0"},  // cash on delivery only
    };
    for (const auto& c : cases) {
        // Only the shop and the cart lines are sent; hours and payment style come from the shop.
        auto answer = confirm({{"shop_id", c.shopId}, {"cart_ids", fill(c.shopId, {{c.goodsId, 1}})}});
        const auto& slots = answer["book_hour"];
        ASSERT_EQ(slots.size(), c.slots) << c.shopId;
        EXPECT_EQ(slots.front(), c.first) << c.shopId;
        EXPECT_EQ(slots.back(), c.last) << c.shopId;
        EXPECT_EQ(answer["pay_status"], c.payStatus) << c.shopId;
    }
}

TEST_F(Orders, OffersTheCouponsTheGoodsReach) {
    struct Case {
        int count;  // of 1011 at 5.00; the customer's usable 10.00 coupon starts at 30.00
        std::size_t offered;
    };
    // 5 × 5.00 = 25.00 stays below the coupon's 30.00 start and gets no coupon; 6 × 5.00 = 30.00
    // reaches it and gets one.
    for (auto [count, offered] : std::vector<Case>{{5, 0}, {6, 1}}) {
        demo.server().reset();
        session = demo.login();
        auto tickets =
            confirm({{"shop_id", "101"}, {"cart_ids", fill("101", {{"1011", count}})}})["ticket_list"];
        ASSERT_TRUE(tickets.is_array());
        ASSERT_EQ(tickets.size(), offered) << count;
        if (offered) {
            EXPECT_EQ(tickets[0]["ticket_price"], "10.00");
        }
    }
}

TEST_F(Orders, PlacingEmptiesTheLinesAndSpendsTheCoupon) {
    // 6 × 5.00 = 30.00, which reaches the start of the 10.00 coupon.
    auto cartIds = fill(kActivityShop, {{"1011", 6}});
    // A separate line that is not ordered, expected to stay in the cart.
    auto kept = fill(kActivityShop, {{"1020", 1}});
    auto coupon = couponId("10.00");
    auto fields = delivery(kActivityShop, cartIds);
    fields["ticket_id"] = coupon;
    auto answer = place(fields);
    ASSERT_EQ(answer.code(), demo::Ok) << answer.body;
    EXPECT_TRUE(answer.data()["order_no"].is_string());
    // vshop_id is the shop's id while the shop is not yet a favourite.
    EXPECT_EQ(answer.data()["vshop_id"], kActivityShop);
    const auto& share = answer.data()["share"];
    EXPECT_TRUE(share["title"].is_string() && share["content"].is_string());
    EXPECT_TRUE(share["url"].get<std::string>().starts_with("http://")) << share;

    auto cart = call("cart/get_info", {{"shop_id", kActivityShop}}, session.headers());
    ASSERT_EQ(cart["goods_list"].size(), 1u) << "only the line not ordered stays";
    // kept is a single line id, so it compares with the text of the remaining line's id.
    EXPECT_EQ(cart["goods_list"][0]["cart_id"].dump(), kept);
    auto held = call("coupon/get_list", {{"status", "0"}}, session.headers());
    auto spent = std::ranges::find_if(held, [&](const json& each) { return each["ticket_id"] == coupon; });
    ASSERT_NE(spent, held.end());
    // The spent coupon is still listed among the unused-status query's results, but with status
    // "1".
    EXPECT_EQ((*spent)["status"], "1") << "in use";
}

TEST_F(Orders, OffersTheFavouriteAndTheShareOnlyWhereTheyApply) {
    call("shop/favorite_add", {{"shop_id", kActivityShop}}, session.headers());
    auto answer = place(delivery(kActivityShop, fill(kActivityShop, {{"1011", 1}})));
    // vshop_id is "0" once the shop is already a favourite.
    EXPECT_EQ(answer.data()["vshop_id"], "0") << "already a favourite";
    answer = place(delivery("103", fill("103", {{"1011", 1}})));
    EXPECT_EQ(answer.data()["vshop_id"], "103");
    EXPECT_FALSE(answer.data().contains("share")) << "no activity in shop 103";
}

TEST_F(Orders, RefusalsChangeNothing) {
    auto other = demo.login("13900000000");
    // A line in another customer's cart, used to check that lines are matched to the caller.
    auto foreignLine =
        call("cart/add", {{"shop_id", kActivityShop}, {"goods_id", "1011"}}, other.headers())["cart_id"]
            .dump();
    // Placed first, so the same line later counts as already ordered.
    auto ordered = fill(kActivityShop, {{"1004", 1}});
    ASSERT_EQ(place(delivery(kActivityShop, ordered)).code(), demo::Ok);
    auto cartIds = fill(kActivityShop, {{"1011", 2}});
    auto fields = delivery(kActivityShop, cartIds);
    // Copies the valid fields and overrides only the keys given, so each case changes one thing.
    auto with = [&](std::vector<std::pair<std::string, std::string>> changes) {
        auto changed = fields;
        for (auto& [key, value] : changes) changed[key] = value;
        return changed;
    };
    struct Case {
        const char* name;
        demo::FieldMap fields;
        const char* msg;
    };
    const std::vector<Case> cases = {
        {"ordered before", with({{"cart_ids", ordered}}), "该商品已下单"},
        {"with one ordered before", with({{"cart_ids", cartIds + "," + ordered}}), "该商品已下单"},
        {"another customer's line", with({{"cart_ids", foreignLine}}), "购物车中没有该商品"},
        {"another shop's line", with({{"shop_id", "108"}}), "购物车中没有该商品"},
        {"not a list of ids", with({{"cart_ids", cartIds + ",x"}}), "购物车商品错误"},
        {"coupon used before", with({{"ticket_id", couponId("30.00")}}), "优惠券不可用"},
        {"coupon below its start", with({{"ticket_id", couponId("10.00")}}), "优惠券不可用"},
        {"no such coupon", with({{"ticket_id", "999"}}), "优惠券不可用"},
        {"pick-up without a name",
         with({{"deliver_type", "1"}, {"address_id", "0"}, {"telphone", "13800000000"}}), "请输入您的姓名"},
        {"pick-up without a phone",
         with({{"deliver_type", "1"}, {"address_id", "0"}, {"user_name", "王小明"}}), "请输入您的电话"},
        {"delivery without an address", with({{"address_id", "0"}}), "请选择收货地址"},
        {"another customer's address", with({{"address_id", "999"}}), "请选择收货地址"},
        {"wallet where the shop takes cash only", with({{"shop_id", "104"}, {"pay_type", "20"}}),
         "本店不支持支付宝支付"},
        {"unknown payment style", with({{"pay_type", "30"}}), "支付方式错误"},
    };
    for (const auto& c : cases) {
        auto answer = place(c.fields);
        EXPECT_EQ(answer.code(), demo::BadField) << c.name;
        // The exact message is checked, so a refusal for some other reason fails the case.
        EXPECT_EQ(answer.data()["msg"], c.msg) << c.name;
    }
    // After every refusal the lines are still in the cart at 10.00, and the unchanged fields then
    // place the order.
    EXPECT_EQ(confirm({{"shop_id", kActivityShop}, {"cart_ids", cartIds}})["goods_amount"], "10.00")
        << "the lines are still in the cart";
    EXPECT_EQ(place(fields).code(), demo::Ok);
}

// The app starts from the last address: the one the customer last checked out with or ordered to.
TEST_F(Orders, TheAddressOfTheLastConfirmationOrOrderIsTheLastAddress) {
    auto addresses = call("address/get_list", {}, session.headers());
    auto idOf = [&](std::size_t index) { return addresses[index]["addressid"].dump(); };
    // "" when the last address is null.
    auto last = [&] {
        auto address = call("address/get_last", {}, session.headers());
        return address.is_null() ? std::string() : address["addressid"].dump();
    };
    EXPECT_EQ(last(), "") << "nothing used yet";
    auto cartIds = fill(kActivityShop, {{"1011", 1}});
    struct Case {
        const char* name;
        const char* path;
        std::string addressId;
        const char* payType;
        int code;
        std::string last;
    };
    // The cases run in order, and the last address carries over between them. A confirmation sets
    // it. A pick-up, another customer's address or a refused order leaves it. A placed order
    // replaces it.
    const std::vector<Case> cases = {
        {"a confirmation", "order/confirm", idOf(2), "40", demo::Ok, idOf(2)},
        {"a confirmation for pick-up", "order/confirm", "0", "40", demo::Ok, idOf(2)},
        {"another customer's address", "order/confirm", "999", "40", demo::Ok, idOf(2)},
        {"a refused order", "order/add", idOf(3), "30", demo::BadField, idOf(2)},
        {"an order", "order/add", idOf(1), "40", demo::Ok, idOf(1)},
    };
    for (const auto& c : cases) {
        auto fields = delivery(kActivityShop, cartIds);
        fields["address_id"] = c.addressId;
        fields["pay_type"] = c.payType;
        EXPECT_EQ(demo.post(c.path, fields, session.headers()).code(), c.code) << c.name;
        EXPECT_EQ(last(), c.last) << c.name;
    }
}

TEST_F(Orders, StateFollowsThePaymentStyle) {
    struct Case {
        const char* payType;
        int status;
        const char* text;
    };
    // Paid on delivery (40) the order starts new in state 1; paid by wallet (20) it starts in
    // state 9, awaiting payment.
    for (const auto& c : std::vector<Case>{{"40", 1, "新订单"}, {"20", 9, "待支付"}}) {
        auto fields = delivery(kActivityShop, fill(kActivityShop, {{"1011", 1}}));
        fields["pay_type"] = c.payType;
        auto order = detail(place(fields).data()["order_no"]);
        EXPECT_EQ(order["order_status"], c.status) << c.payType;
        EXPECT_EQ(order["order_status_description"], c.text) << c.payType;
        EXPECT_EQ(order["pay_type"], c.payType);
    }
}

TEST_F(Orders, DetailOfAnActivityOrder) {
    // 3 × 6.50 + 14 × 5.00 = 89.50. The activity takes 10.00 off from 80.00 and the coupon another
    // 10.00, giving a discount of 20.00 and a total of 69.50. The 3 activity items earn 1 gift: 17
    // goods, 18 items in all.
    auto fields = delivery(kActivityShop, fill(kActivityShop, {{"1001", 3}, {"1011", 14}}));
    for (auto& [key, value] : demo::FieldMap{{"act_ticket", kActivityTicket},
                                             {"ticket_id", couponId("10.00")},
                                             {"message", "  放门口 "},
                                             {"book_time", "今天 18:00-19:00"}})
        fields[key] = value;
    auto before = std::chrono::system_clock::now();
    auto order = detail(place(fields).data()["order_no"]);

    for (auto key : {"mobile",      "province",     "order_id",     "user_id",
                     "user_name",   "address",      "city",         "total_quantity",
                     "district",    "order_no",     "total_paid",   "order_status_description",
                     "add_time",    "shop_id",      "goods_amount", "shop_name",
                     "book_time",   "total_amount", "post_fee",     "discount",
                     "user_messge", "deliver_type", "shop_phone",   "score",
                     "goods_num",   "gift_num",     "pay_status",   "pay_type",
                     "pay_time",    "act_ticket",   "act_tips"})
        EXPECT_TRUE(order[key].is_string()) << key << " in " << order;
    EXPECT_TRUE(order["order_status"].is_number());
    // add_time is in seconds and must be within 5 of the time before placing.
    EXPECT_NEAR(std::stoll(order["add_time"].get<std::string>()),
                std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count(), 5);
    const json expected = {{"goods_amount", "89.50"},
                           {"post_fee", "0.00"},
                           {"discount", "20.00"},
                           {"total_amount", "69.50"},
                           {"total_paid", "0.00"},
                           {"deliver_type", "0"},
                           {"goods_num", "17"},
                           {"gift_num", "1"},
                           {"total_quantity", "18"},
                           {"act_ticket", "7101"},
                           {"act_tips", "以下商品不参加活动"},
                           {"book_time", "今天 18:00-19:00"},
                           {"user_messge", "  放门口 "},
                           {"shop_name", "王府井零食铺"},
                           {"shop_phone", "010-65128834"},
                           {"user_id", session.userId}};
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(order[key], value) << key;

    const auto& lines = order["goods_list"];
    ASSERT_EQ(lines.size(), 3u);
    struct Line {
        const char* goodsId;
        const char* count;
        bool gift;
    };
    // Activity goods split into a line of 2 that carries the gift and a line of 1 for the odd item
    // left over; goods outside the activity follow.
    const std::vector<Line> expectedLines = {
        {"1001", "2", true}, {"1001", "1", false}, {"1011", "14", false}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["goods_id"], expectedLines[i].goodsId) << i;
        EXPECT_EQ(lines[i]["count"], expectedLines[i].count) << i;
        EXPECT_EQ(lines[i]["type"], "1") << i;
        EXPECT_EQ(lines[i]["order_no"], order["order_no"]) << i;
        EXPECT_EQ(lines[i]["gift"].is_object(), expectedLines[i].gift) << i;
    }
    const auto& gift = lines[0]["gift"];
    EXPECT_EQ(gift["price"], "0");
    EXPECT_EQ(gift["type"], "0");
    EXPECT_EQ(gift["count"], "1");
    EXPECT_EQ(gift["goods_name"], "酸梅汤");
}

TEST_F(Orders, APickUpNamesItsConsignee) {
    struct Case {
        const char* name;
        demo::FieldMap fields;
        const char* userName;
        const char* mobile;
    };
    // A typed-in consignee, or, when an address is given, the name and phone of that address.
    const std::vector<Case> cases = {
        {"typed in",
         {{"address_id", "0"}, {"user_name", "李雷"}, {"telphone", "13912345678"}},
         "李雷",
         "13912345678"},
        {"from the address", {{"address_id", firstAddressId()}}, "王小明", "13800138000"},
    };
    for (const auto& c : cases) {
        auto fields = delivery(kActivityShop, fill(kActivityShop, {{"1011", 2}}));
        fields["deliver_type"] = "1";
        for (const auto& [key, value] : c.fields) fields[key] = value;
        auto order = detail(place(fields).data()["order_no"]);
        const json expected = {{"deliver_type", "1"}, {"user_name", c.userName}, {"mobile", c.mobile},
                               {"post_fee", "0.00"},  {"total_amount", "10.00"}, {"book_time", ""}};
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(order[key], value) << c.name << ": " << key;
    }
}

TEST_F(Orders, OnlyTheCustomerSeesTheirOrder) {
    auto orderNo = place(delivery(kActivityShop, fill(kActivityShop, {{"1011", 1}}))).data()["order_no"];
    EXPECT_EQ(detail(orderNo)["order_no"], orderNo);
    auto owner = session;
    session = demo.login("13900000000");
    auto answer = demo.post("order/detail", {{"order_no", orderNo}}, session.headers());
    // Another customer is told the order does not exist, rather than that it is someone else's.
    EXPECT_EQ(answer.code(), demo::BadField);
    EXPECT_EQ(answer.data()["msg"], "订单不存在");
    // Without session headers, each of these paths is refused as an expired session.
    for (auto path : {"order/detail", "order/confirm", "order/add"})
        EXPECT_EQ(demo.post(path, {{"order_no", orderNo}}).code(), demo::SessionExpired) << path;
}

}  // namespace
