#include <gtest/gtest.h>

#include "client/cart/CreateOrderController.h"
#include "client/cart/OrderSucessController.h"
#include "client/cart/ShoppingCartController.h"
#include "client/core/AddressModel.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"
#include "tests/client/cart/OrderChooserFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

json coupons(int count) {
    auto list = json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"ticket_id", std::to_string(30 + i)},
                        {"act_name", "满减券" + std::to_string(i)},
                        {"discount_price", "50"}});
    return list;
}

class CreateOrder : public OrderChooserFixture {
protected:
    CreateOrder() { setAddressId("12"); }

    static void setAddressId(std::optional<std::string> id) {
        json fields{{"username", "张三"},
                    {"phone", "13800000000"},
                    {"district", "东城区"},
                    {"address", "王府井大街1号"}};
        if (id) fields["addressid"] = *id;
        User::shareInstance().setAddressModel(AddressModel::initWithDictionary(fields));
    }
    // The confirmation of slots 09:00-10:00 to 20:00-21:00: 45.50 of goods, 5.00 fee, 3.00 off.
    static json answer() {
        return {{"book_hour", slots(9, 20)},
                {"ticket_list", coupons(3)},
                {"tips", "满200元免配送费"},
                {"pay_status", 1},
                {"goods_amount", "45.5"},
                {"post_fee", "5.00"},
                {"discount", 3},
                {"goods_list", {{{"count", 2}}, {{"count", "3"}}}},
                {"gift_goods", {{{"count", 1}}}},
                {"total_amount", "47.5"}};
    }
    // The order page of shop 101's lines 7,9,12, pushed and given its scripted confirmation.
    std::shared_ptr<CreateOrderController> open(std::optional<json> confirmation = answer(),
                                                std::optional<std::string> actId = std::nullopt) {
        if (confirmation)
            app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, *confirmation));
        auto page = std::make_shared<CreateOrderController>();
        page->setModel(ShopCarModel::initWithDictionary(json{{"shop_id", "101"}}));
        page->setCartIds("7,9,12");
        page->setActId(std::move(actId));
        shell->pushViewController(cart, false);
        shell->pushViewController(page, false);
        EXPECT_TRUE(app.waitForRequests());
        return page;
    }
    std::vector<std::string> summary(const CreateOrderController& page) {
        std::vector<std::string> lines;
        for (int tag = OrderInfoCell::GoodsTag; tag <= OrderInfoCell::CountTag; ++tag)
            lines.push_back(page.orderInfoCell()->value(OrderInfoCell::Tag(tag)).text());
        return lines;
    }
    static void choose(CreateOrderController& page, int modeTag) {
        page.selectTimeView()->button(modeTag).sendActions(kit::ControlEvent::TouchUpInside);
    }
    // The chooser's first row of slots, made as the table makes it.
    static SelectTimeCell& firstSlotRow(CreateOrderController& page) {
        auto& table = *page.selectTimeView()->tableView();
        table.reloadData();
        return static_cast<SelectTimeCell&>(*table.cellForRow({0, 0}));
    }
    static void tapCoupon(CreateOrderController& page, int row) {
        auto& list = *page.couponView();
        list.didSelectRow(*list.tableView(), {0, row});
    }
    void submit(CreateOrderController& page) {
        page.subOrderView()->submitButton()->sendActions(kit::ControlEvent::TouchUpInside);
        ASSERT_TRUE(app.waitForRequests());
    }
    std::vector<demo::ReceivedRequest> orders() { return app.server().requestsTo("order/add"); }

    std::shared_ptr<ShoppingCartController> cart = std::make_shared<ShoppingCartController>();
};

TEST_F(CreateOrder, TheConfirmationAsksForTheAddressOrPickUp) {
    struct Case {
        std::optional<std::string> addressId;
        std::optional<std::string> actId;
        json sent;
    };
    const std::vector<Case> cases = {
        {"12", std::nullopt, {{"address_id", "12"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}}},
        {"12",
         "55",
         {{"address_id", "12"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"act_ticket", "55"}}},
        {"0",
         std::nullopt,
         {{"address_id", "0"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"deliver_type", "1"}}},
        {"",
         std::nullopt,
         {{"address_id", "0"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"deliver_type", "1"}}},
        {std::nullopt,
         std::nullopt,
         {{"address_id", "0"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"deliver_type", "1"}}},
    };
    for (const auto& c : cases) {
        setAddressId(c.addressId);
        auto page = open(answer(), c.actId);
        auto fields = app.server().requestsTo("order/confirm").back().fields;
        fields.erase("sign");
        EXPECT_EQ(json(fields), c.sent) << c.addressId.value_or("none");
        bool pickUpOnly = c.sent.contains("deliver_type");
        EXPECT_EQ(page->phoneAndNameCell() != nullptr, pickUpOnly);
        EXPECT_EQ(page->addressCell() != nullptr, !pickUpOnly);
        EXPECT_EQ(page->isPickUp(), pickUpOnly);
        EXPECT_EQ(page->payAndPeiSongCell()->dateLabel()->text(), pickUpOnly ? "到店自提" : "今天 即时送货");
        shell->popToRootViewController(false);
    }
}

TEST_F(CreateOrder, NoAmountIsShownBeforeTheServerPricedTheOrder) {
    app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, nullptr));
    auto page = open(std::nullopt);
    EXPECT_EQ(page->subOrderView()->priceLabel()->text(), "应付金额：");
    EXPECT_EQ(summary(*page), std::vector<std::string>(5, ""));
    choose(*page, SelectTimeView::kPickUpTag);
    EXPECT_EQ(page->subOrderView()->priceLabel()->text(), "应付金额：");
}

TEST_F(CreateOrder, TheSummaryAndTheBarAgreeInWholeCents) {
    struct Case {
        const char* name;
        json goods;
        bool pickUp;
        bool coupon;
        std::vector<std::string> lines;
        const char* bar;
    };
    const std::vector<Case> cases = {
        {"delivery",
         "45.5",
         false,
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共6件"},
         "应付金额：￥47.50 "},
        {"pick-up",
         "45.5",
         true,
         false,
         {"45.50元", "-￥0.00元", "-￥3.00元", "￥42.50元", "共6件"},
         "应付金额：￥42.50 "},
        {"pick-up and a coupon of 50",
         "45.5",
         true,
         true,
         {"45.50元", "-￥0.00元", "-￥53.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"200.00 with a tip",
         "200",
         false,
         false,
         {"200.00元", "￥5.00元", "-￥3.00元", "￥202.00元", "共6件"},
         "应付金额：￥202.00 "},
        {"200.01 with a tip",
         "200.01",
         false,
         false,
         {"200.01元", "满200元免配送费", "-￥3.00元", "￥202.01元", "共6件"},
         "应付金额：￥202.01 "},
        {"200.50 picked up",
         "200.5",
         true,
         false,
         {"200.50元", "满200元免配送费", "-￥3.00元", "￥197.50元", "共6件"},
         "应付金额：￥197.50 "},
        {"0.1 + 0.2",
         "0.3",
         false,
         false,
         {"0.30元", "￥5.00元", "-￥3.00元", "￥2.30元", "共6件"},
         "应付金额：￥2.30 "},
    };
    for (const auto& c : cases) {
        auto confirmation = answer();
        confirmation["goods_amount"] = c.goods;
        auto page = open(confirmation);
        if (c.pickUp) choose(*page, SelectTimeView::kPickUpTag);
        if (c.coupon) tapCoupon(*page, 0);
        EXPECT_EQ(summary(*page), c.lines) << c.name;
        EXPECT_EQ(page->subOrderView()->priceLabel()->text(), c.bar) << c.name;
        shell->popToRootViewController(false);
    }
}

// An amount the money reader refuses, and a sum or count too large to hold, read as 0: never a crash,
// never a wrapped-around total.
TEST_F(CreateOrder, AmountsAndCountsThatCannotBeHeldShowAsZero) {
    struct Case {
        const char* name;
        json changes;
        bool pickUp;
        std::vector<std::string> lines;
        const char* bar;
    };
    const json kHugeCount = "9223372036854775807";
    const std::vector<Case> cases = {
        {"amounts beyond the range",
         {{"goods_amount", "1e30"}, {"discount", "-1e30"}, {"post_fee", "0"}},
         false,
         {"0.00元", "￥0.00元", "-￥0.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"a payable amount beyond the range",
         {{"goods_amount", "92233720368547758.07"}, {"discount", "-1"}},
         false,
         {"92233720368547758.07元", "满200元免配送费", "-￥-1.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"a fee beyond the range",
         {{"post_fee", "1e30"}},
         false,
         {"45.50元", "￥0.00元", "-￥3.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"the same fee, picked up",
         {{"post_fee", "1e30"}},
         true,
         {"45.50元", "-￥0.00元", "-￥3.00元", "￥42.50元", "共6件"},
         "应付金额：￥42.50 "},
        {"pieces beyond the range",
         {{"goods_list", {{{"count", kHugeCount}}, {{"count", 9223372036854775807LL}}}}},
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共0件"},
         "应付金额：￥47.50 "},
        {"goods and gifts beyond the range",
         {{"goods_list", {{{"count", kHugeCount}}}}},
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共0件"},
         "应付金额：￥47.50 "},
        {"the largest number of pieces",
         {{"goods_list", {{{"count", "9223372036854775806"}}}}},
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共9223372036854775807件"},
         "应付金额：￥47.50 "},
    };
    for (const auto& c : cases) {
        auto confirmation = answer();
        confirmation.update(c.changes);
        auto page = open(confirmation);
        if (c.pickUp) choose(*page, SelectTimeView::kPickUpTag);
        EXPECT_EQ(summary(*page), c.lines) << c.name;
        EXPECT_EQ(page->subOrderView()->priceLabel()->text(), c.bar) << c.name;
        shell->popToRootViewController(false);
    }
}

TEST_F(CreateOrder, PiecesCountGoodsAndGiftsWhenTheyAreLists) {
    auto confirmation = answer();
    confirmation.erase("gift_goods");
    auto page = open(confirmation);
    EXPECT_EQ(page->orderInfoCell()->value(OrderInfoCell::CountTag).text(), "共5件");
}

TEST_F(CreateOrder, TheCouponRowFollowsTheChoiceAndANewList) {
    auto none = answer();
    none["ticket_list"] = json::array();
    auto page = open(none);
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "");
    EXPECT_TRUE(page->couponView()->emptyNotice());

    auto three = answer();
    page->loadData(three);
    EXPECT_FALSE(page->couponView()->emptyNotice());
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "还有3张现金券未使用");
    tapCoupon(*page, 1);
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "满减券2");
    EXPECT_EQ(page->subOrderView()->priceLabel()->text(), "应付金额：￥0.00 ");
    tapCoupon(*page, 0);
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "满减券1");
    EXPECT_FALSE(page->couponView()->canUserDataArray()[1]->isSelect);

    auto chosen = page->chosenCoupon();

    // A new answer replaces the offered coupons and leaves the choice as it was.
    auto others = answer();
    others["ticket_list"] = {{{"ticket_id", "77"}, {"act_name", "新券"}, {"discount_price", "5"}}};
    page->loadData(others);
    ASSERT_EQ(page->couponView()->canUserDataArray().size(), 1u);
    EXPECT_FALSE(page->couponView()->canUserDataArray()[0]->isSelect);
    EXPECT_EQ(page->chosenCoupon(), chosen);
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "满减券1");

    // An empty one shows the notice over the list and changes nothing else.
    page->loadData(none);
    EXPECT_TRUE(page->couponView()->emptyNotice());
    ASSERT_EQ(page->couponView()->canUserDataArray().size(), 1u);
    EXPECT_EQ(page->couponView()->canUserDataArray()[0]->act_name, "新券");
    EXPECT_EQ(page->chosenCoupon(), chosen);
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "满减券1");

    page->loadData(three);
    EXPECT_FALSE(page->couponView()->emptyNotice());
    tapCoupon(*page, 2);
    EXPECT_FALSE(chosen->isSelect) << "choosing another drops the earlier one";
    tapCoupon(*page, 2);
    EXPECT_FALSE(page->chosenCoupon()) << "tapped twice: dropped";
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "还有3张现金券未使用");
    page->loadData(none);
    EXPECT_EQ(page->couponView()->canUserDataArray().size(), 3u);
    EXPECT_EQ(page->couponsCell()->disPriceLabel()->text(), "还有3张现金券未使用");
}

TEST_F(CreateOrder, TheCouponPageShowsTheSameListOnEveryVisit) {
    auto page = open();
    page->didSelectRow(*page->tableView(), {0, CreateOrderController::CouponRow});
    app.advance(1);
    ASSERT_EQ(shell->topViewController(), page->orderCouponCon());
    EXPECT_EQ(page->couponView()->superview(), page->orderCouponCon()->view().get());
    tapCoupon(*page, 1);
    page->orderCouponCon()->backButton()->sendActions(kit::ControlEvent::TouchUpInside);
    app.advance(1);
    EXPECT_EQ(shell->topViewController(), page);
    page->didSelectRow(*page->tableView(), {0, CreateOrderController::CouponRow});
    app.advance(1);
    EXPECT_EQ(shell->topViewController(), page->orderCouponCon());
    EXPECT_TRUE(page->couponView()->canUserDataArray()[1]->isSelect);
}

TEST_F(CreateOrder, TheWalletWithdrawnLeavesCashOnDelivery) {
    auto page = open();
    EXPECT_EQ(page->payAndPeiSongCell()->label()->text(), "支付和配送(支持支付宝支付)");
    choose(*page, SelectTimeView::kWalletTag);
    EXPECT_EQ(page->payAndPeiSongCell()->payLabel()->text(), "支付宝支付");
    EXPECT_EQ(page->payAndPeiSongCell()->dateLabel()->text(), "今天 即时送货")
        << "a payment style leaves the delivery text";
    auto closed = answer();
    closed["pay_status"] = 0;
    page->loadData(closed);
    EXPECT_EQ(page->payAndPeiSongCell()->label()->text(), "支付和配送");
    EXPECT_EQ(page->payAndPeiSongCell()->payLabel()->text(), "货到付款");
    submit(*page);
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0].fields.at("pay_type"), "40");
}

TEST_F(CreateOrder, InstantOrdersOnlyWithinTheShopsHours) {
    struct Case {
        const char* now;
        json slots;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"2026-12-14 08:59", slots(9, 20), false},
        {"2026-12-14 21:00", slots(9, 20), false},
        {"2026-12-14 20:59", slots(9, 20), true},
        {"2026-12-14 02:30", json{"18:00-19:00", "23:00-00:00", "00:00-01:00", "01:00-02:00"}, false},
        {"2026-12-14 23:10", json{"18:00-19:00", "23:00-00:00", "00:00-01:00", "01:00-02:00"}, true},
        {"2026-12-14 00:40", json{"18:00-19:00", "23:00-00:00", "00:00-01:00", "01:00-02:00"}, true},
        {"2026-12-14 12:00", json::array(), false},
        {"2026-12-14 12:00", nullptr, false},
    };
    for (const auto& c : cases) {
        setNow(c.now);
        auto confirmation = answer();
        confirmation["book_hour"] = c.slots;
        auto page = open(confirmation);
        auto before = orders().size();
        submit(*page);
        EXPECT_EQ(orders().size() - before, c.sent ? 1u : 0u) << c.now << " " << c.slots.dump();
        EXPECT_EQ(toastShown("超出本店配送时间"), !c.sent) << c.now << " " << c.slots.dump();
        shell->popToRootViewController(false);
        app.advance(3);
    }
}

TEST_F(CreateOrder, TheOrdersFields) {
    struct Case {
        const char* name;
        std::function<void(CreateOrderController&)> choices;
        json fields;
    };
    json base{{"book_time", " "},     {"address_id", "12"},  {"shop_id", "101"},
              {"cart_ids", "7,9,12"}, {"deliver_type", "0"}, {"pay_type", "40"}};
    auto with = [&](json extra) {
        auto fields = base;
        fields.update(extra);
        return fields;
    };
    const std::vector<Case> cases = {
        {"instant", [](CreateOrderController&) {}, base},
        {"pick-up", [](auto& page) { choose(page, SelectTimeView::kPickUpTag); },
         with({{"deliver_type", "1"}})},
        {"a slot today",
         [](auto& page) {
             choose(page, SelectTimeView::kScheduledTag);
             page.selectTimeView()->selectTime("10:00-11:00", firstSlotRow(page));
         },
         with({{"book_time", "今天 10:00-11:00"}})},
        {"another day",
         [](auto& page) {
             choose(page, SelectTimeView::kScheduledTag);
             page.selectTimeView()->showPick();
             page.selectTimeView()->selectTime("09:00-10:00", firstSlotRow(page));
             page.datePick()->dateDick()->pickDate(kit::WallClock::now() + 3 * 86400);
             page.datePick()->confirmButton()->sendActions(kit::ControlEvent::TouchUpInside);
         },
         with({{"book_time", "2026-12-17 09:00-10:00"}})},
        {"the wallet", [](auto& page) { choose(page, SelectTimeView::kWalletTag); },
         with({{"pay_type", "20"}})},
        {"a remark of spaces", [](auto& page) { page.reMarkCell()->reMarkField()->insertText("  "); },
         with({{"message", "  "}})},
        {"a coupon", [](auto& page) { tapCoupon(page, 2); }, with({{"ticket_id", "33"}})},
        {"a dropped coupon", [](auto& page) { tapCoupon(page, 2), tapCoupon(page, 2); }, base},
    };
    for (const auto& c : cases) {
        auto page = open();
        c.choices(*page);
        auto before = orders().size();
        submit(*page);
        ASSERT_EQ(orders().size(), before + 1) << c.name;
        auto fields = orders().back().fields;
        fields.erase("sign");
        EXPECT_EQ(json(fields), c.fields) << c.name;
        shell->popToRootViewController(false);
    }
    auto page = open(answer(), "55");
    submit(*page);
    EXPECT_EQ(orders().back().fields.at("act_ticket"), "55");
}

TEST_F(CreateOrder, APickUpOrderNeedsANameAndAPhone) {
    setAddressId(std::nullopt);
    kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000");
    auto page = open();
    auto& form = *page->phoneAndNameCell();
    EXPECT_EQ(form.phoneField()->text(), "13800138000");
    form.phoneField()->setText("");
    submit(*page);
    EXPECT_TRUE(toastShown("请输入您的姓名"));
    EXPECT_FALSE(toastShown("请输入您的电话")) << "one refusal at a time";
    form.nameField()->insertText("李四");
    submit(*page);
    EXPECT_TRUE(toastShown("请输入您的电话"));
    EXPECT_TRUE(orders().empty());
    form.phoneField()->insertText("13900001111");
    submit(*page);
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0].fields.at("user_name"), "李四");
    EXPECT_EQ(orders()[0].fields.at("telphone"), "13900001111");
    EXPECT_EQ(orders()[0].fields.at("address_id"), "0");
    EXPECT_EQ(orders()[0].fields.at("deliver_type"), "1");
}

TEST_F(CreateOrder, ThePhoneFieldNeverHoldsMoreThanElevenCharacters) {
    auto form = PhoneAndNameCell::make();
    auto& phone = *form->phoneField();
    phone.setText("1380013800");
    EXPECT_TRUE(phone.insertText("0"));
    EXPECT_FALSE(phone.insertText("1")) << "a twelfth digit";
    EXPECT_EQ(phone.text(), "13800138000");
    EXPECT_TRUE(phone.replaceCharacters({0, 11}, "13900001111")) << "typing over the number";
    phone.setText("138");
    EXPECT_FALSE(phone.replaceCharacters({3, 0}, "001380000")) << "a paste that runs over";
    EXPECT_TRUE(phone.replaceCharacters({3, 0}, "00138000"));
    EXPECT_TRUE(form->nameField()->insertText(std::string(40, 'a'))) << "the name has no limit";
}

TEST_F(CreateOrder, ALineBreakInTheRemarkClosesTheKeyboardAndStays) {
    auto cell = RemarksCell::make();
    window->addSubview(cell);
    auto& remark = *cell->reMarkField();
    ASSERT_TRUE(remark.becomeFirstResponder());
    remark.insertText("带盒烟");
    EXPECT_TRUE(remark.returnKey());
    EXPECT_FALSE(remark.isFirstResponder());
    EXPECT_EQ(remark.text(), "带盒烟\n");
}

// The remark has no length limit: a long one, typed key by key or pasted at once, in Chinese with
// Latin letters, digits and an emoji among them, stays whole in the box and goes out whole.
TEST_F(CreateOrder, ALongRemarkTypedOrPastedStaysWholeAndIsSentWhole) {
    const char* const pieces[] = {"请", "带", "一", "包",    "口",   "香", "糖",
                                  "和", "2",  "瓶", "water", "🙂", "，"};
    auto remarkOf = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += pieces[i % std::size(pieces)];
        return text;
    };
    struct Case {
        const char* how;
        std::size_t pieces;
        bool pasted;
    };
    for (auto c : {Case{"typed", 500, false}, Case{"pasted", 500, true}, Case{"pasted", 5000, true}}) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.pieces));
        auto page = open();
        auto remark = remarkOf(c.pieces);
        ASSERT_TRUE(qbtest::tap(RemarksCell::kPlaceholder));
        if (c.pasted)
            EXPECT_TRUE(qbtest::type(remark));
        else
            for (std::size_t i = 0; i < c.pieces; ++i)
                ASSERT_TRUE(qbtest::type(pieces[i % std::size(pieces)]));
        const auto& shown = page->reMarkCell()->reMarkField()->text();
        EXPECT_TRUE(shown == remark) << shown.size() << " bytes in the box, " << remark.size() << " typed";
        EXPECT_TRUE(qbtest::tap("提交订单"));
        ASSERT_TRUE(app.waitForRequests());
        ASSERT_FALSE(orders().empty());
        auto sent = orders().back().fields.at("message");
        EXPECT_TRUE(sent == remark) << sent.size() << " bytes sent, " << remark.size() << " typed";
        shell->popToRootViewController(false);
        app.advance(5);  // the server's refusal of the made-up lines goes off the screen
    }
}

TEST_F(CreateOrder, OneOrderAtATime) {
    auto page = open();
    page->submitOrder();
    page->submitOrder();
    EXPECT_TRUE(page->isSubmitting());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(orders().size(), 1u) << "the double tap sends one order";

    using State = CreateOrderController::OrderState;
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        State after;
    };
    const std::vector<Case> cases = {
        {"an error code", ScriptedAnswer::withError(30001, "购物车已变化"), State::Ready},
        {"an HTTP refusal", ScriptedAnswer::withStatus(413), State::Ready},
        {"null data", ScriptedAnswer::withEnvelope(0, nullptr), State::Ready},
        {"a dropped connection", ScriptedAnswer::droppingConnection(), State::AnswerLost},
    };
    for (const auto& c : cases) {
        shell->popToViewController(page.get(), false);
        app.server().script("order/add", c.answer);
        auto before = orders().size();
        page->submitOrder();
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_FALSE(page->isSubmitting()) << c.name;
        EXPECT_EQ(page->orderState(), c.after) << c.name;
        EXPECT_EQ(orders().size(), before + 1) << c.name;
        EXPECT_EQ(shell->topViewController(), page) << c.name << ": no success page";
        page->netWorkalways();
    }
    EXPECT_TRUE(toastShown("购物车已变化"));
}

// An HTTP refusal is an answer: the server's message (or the refusing status) shows, the page stays
// usable, and no overlay offers a reload that would only be refused again. A proxy's word that the
// server was not reached is a lost network.
TEST_F(CreateOrder, ARefusalIsShownAsARefusalNotAsALostNetwork) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"the server's envelope",
         ScriptedAnswer::withStatus(413, R"({"code":10004,"data":{"msg":"请求内容过大"}})"), "请求内容过大"},
        {"a page of its own", ScriptedAnswer::withStatus(500, "<html>Internal Server Error</html>"),
         "服务器拒绝了请求(500)"},
        {"a success code under a refusing status", ScriptedAnswer::withStatus(404, R"({"code":0,"data":{}})"),
         "服务器拒绝了请求(404)"},
        {"a proxy's gateway time-out", ScriptedAnswer::withStatus(504, "<html>timeout</html>"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        app.advance(4);
        app.server().script("order/add", c.answer);
        submit(*page);
        EXPECT_EQ(shell->topViewController(), page);
        EXPECT_EQ(page->noNetWorkView() == nullptr, c.toast != nullptr);
        if (c.toast) {
            app.advance(0.5);  // the loading HUD fades out
            EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
            EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::Ready);
        }
        shell->popToRootViewController(false);
    }
}

TEST_F(CreateOrder, APlacedOrderOffersTheFavouriteThenTheSuccessPage) {
    struct Case {
        const char* name;
        json vshop;
        const char* button;
        bool favourite;
    };
    const std::vector<Case> cases = {
        {"no favourite shop", 0, nullptr, false},
        {"none named", nullptr, nullptr, false},
        {"not now", 12, "暂不收藏", false},
        {"keep it", "12", "立即收藏", true},
    };
    for (const auto& c : cases) {
        auto page = open();
        json placed{{"order_no", 2026121400017},
                    {"share", {{"title", "分享"}, {"content", "红包"}, {"url", "http://x/a"}}}};
        if (!c.vshop.is_null()) placed["vshop_id"] = c.vshop;
        app.server().script("order/add", ScriptedAnswer::withEnvelope(0, placed));
        auto favourites = app.server().requestsTo("shop/favorite_add").size();
        submit(*page);
        if (c.button) {
            ASSERT_TRUE(alert()) << c.name;
            EXPECT_EQ(alert()->title(), "建议收藏店铺，方便您下次继续下单");
            EXPECT_EQ(shell->topViewController(), page) << c.name;
            alert()->clickButtonWithTitle(c.button);
        }
        auto success = std::dynamic_pointer_cast<OrderSucessController>(shell->topViewController());
        ASSERT_TRUE(success) << c.name << ": opened without waiting for the favourite";
        EXPECT_EQ(success->orderNo(), "2026121400017") << c.name;
        ASSERT_TRUE(success->shareDic()) << c.name;
        EXPECT_EQ(success->shareDic()->at("url"), "http://x/a");
        EXPECT_FALSE(shell->isNavigationBarHidden());
        ASSERT_TRUE(app.waitForRequests());
        auto sent = app.server().requestsTo("shop/favorite_add");
        EXPECT_EQ(sent.size() - favourites, c.favourite ? 1u : 0u) << c.name;
        if (c.favourite) {
            EXPECT_EQ(sent.back().fields.at("shop_id"), "12");
        }
        shell->popToRootViewController(false);
    }
}

TEST_F(CreateOrder, AFailedConfirmationLeavesThePageAndReloadResends) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool overlay;
    };
    const std::vector<Case> cases = {
        {"an error code", ScriptedAnswer::withError(30002, "店铺已打烊"), false},
        {"null data", ScriptedAnswer::withEnvelope(0, nullptr), false},
        {"a list", ScriptedAnswer::withEnvelope(0, json::array({1, 2})), false},
        {"a dropped connection", ScriptedAnswer::droppingConnection(), true},
    };
    for (const auto& c : cases) {
        app.server().script("order/confirm", c.answer);
        auto page = open(std::nullopt);
        EXPECT_EQ(page->subOrderView()->priceLabel()->text(), "应付金额：") << c.name;
        EXPECT_TRUE(page->selectTimeView()->tomorrowArray().empty()) << c.name;
        EXPECT_EQ(page->noNetWorkView() != nullptr, c.overlay) << c.name;
        if (c.overlay) {
            app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, answer()));
            auto sent = app.server().requestsTo("order/confirm").size();
            auto reload = std::dynamic_pointer_cast<kit::Button>(page->noNetWorkView()->subviews().back());
            ASSERT_TRUE(reload);
            EXPECT_EQ(reload->currentTitle(), "重新加载");
            reload->sendActions(kit::ControlEvent::TouchUpInside);
            ASSERT_TRUE(app.waitForRequests());
            EXPECT_EQ(app.server().requestsTo("order/confirm").size(), sent + 1);
            EXPECT_FALSE(page->noNetWorkView());
            EXPECT_EQ(page->subOrderView()->priceLabel()->text(), "应付金额：￥47.50 ");
        }
        shell->popToRootViewController(false);
    }
    EXPECT_TRUE(toastShown("店铺已打烊"));
}

TEST_F(CreateOrder, BackReturnsToTheCartThatOpenedIt) {
    auto page = open();
    const auto& header = page->headView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), kit::Rect(0, 0, 375, 64));
    EXPECT_EQ(header->superview(), page->view().get());
    auto headerBack = std::dynamic_pointer_cast<kit::Button>(header->subviews().back());
    ASSERT_TRUE(headerBack);
    page->didSelectRow(*page->tableView(), {0, CreateOrderController::PayRow});
    app.advance(1);
    EXPECT_EQ(shell->topViewController(), page->selectTimeCon());
    shell->popViewController(false);
    headerBack->sendActions(kit::ControlEvent::TouchUpInside);
    app.advance(1);
    EXPECT_EQ(shell->topViewController(), cart);

    auto alone = std::make_shared<CreateOrderController>();
    shell->setViewControllers({root, alone});
    alone->back();
    EXPECT_EQ(shell->topViewController(), alone) << "no cart below: nothing happens";
}

// The order page, its chooser and its coupon list as the host draws them; with QB_ORDER_SHOTS set to
// a folder the three pictures are written there.
TEST_F(CreateOrder, DrawsThePageAndItsChoosers) {
    auto page = open();
    auto shoot = [&](const char* name) {
        app.advance(1);
        kit::CairoCanvas canvas({375, 667}, 2);
        canvas.clear(kit::Color::black());
        kit::Application::shared().draw(canvas);
        if (const char* folder = std::getenv("QB_ORDER_SHOTS")) {
            EXPECT_TRUE(canvas.writePNG(std::string(folder) + "/" + name + ".png"));
        }
    };
    tapCoupon(*page, 0);
    shoot("order");
    page->didSelectRow(*page->tableView(), {0, CreateOrderController::PayRow});
    choose(*page, SelectTimeView::kScheduledTag);
    page->selectTimeView()->showPick();
    page->selectTimeView()->selectTime("10:00-11:00", firstSlotRow(*page));
    shoot("chooser");
    shell->popViewController(false);
    page->didSelectRow(*page->tableView(), {0, CreateOrderController::CouponRow});
    shoot("coupons");
    EXPECT_EQ(shell->topViewController(), page->orderCouponCon());
}

}  // namespace
}  // namespace qb
