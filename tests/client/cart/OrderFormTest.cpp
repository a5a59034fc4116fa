/*
 * Checks the request fields, delivery text, consignee checks and prices that an OrderForm
 * produces, mostly through tables of cases. Each case begins a form the way the order page does
 * through formTo, applies its choices, then compares the result with a known value. The
 * order-field cases compare against one base set of fields with only that case's changes merged
 * in. The last two tests show that the address passed to each request decides where it goes, and
 * that the form adjusts the server's amounts for its own delivery and coupon choices.
 */
#include "client/cart/OrderForm.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qb {
namespace {

using nlohmann::json;
using Delivery = OrderForm::Delivery;

// The ticket id 33 is what appears as "ticket_id" once the coupon is chosen, and the discount
// price is added to the answer's own discount in the price cases.
std::shared_ptr<CouponModel> coupon(const json& price) {
    return CouponModel::initWithDictionary(json{{"ticket_id", 33}, {"discount_price", price}});
}

// A form of shop 101's lines 7,9,12 with the activity coupon 55, begun as the page begins it with the
// address id: without a usable one, the consignee is typed in.
OrderForm formTo(const std::string& addressId) {
    // The consignee mode is fixed here, once: "12" gives OfTheAddress, while "0" and "abc" give
    // Typed.
    OrderForm form;
    form.setOrderOf("101", "7,9,12", "55",
                    OrderForm::hasAddressId(addressId) ? OrderForm::Consignee::OfTheAddress
                                                       : OrderForm::Consignee::Typed);
    return form;
}

TEST(OrderForm, TheOrdersFields) {
    struct Case {
        const char* name;
        std::string addressId;
        std::function<void(OrderForm&)> choices;
        json changes;
    };
    // The fields sent by an untouched form for address 12: instant delivery ("deliver_type" "0",
    // "book_time" a single space), "pay_type" "40", no remark and no ticket.
    const json base{{"book_time", " "},    {"address_id", "12"}, {"shop_id", "101"},  {"cart_ids", "7,9,12"},
                    {"deliver_type", "0"}, {"pay_type", "40"},   {"act_ticket", "55"}};
    const std::vector<Case> cases = {
        {"instant at start", "12", [](OrderForm&) {}, {}},
        {"pick-up", "12", [](OrderForm& f) { f.chooseDelivery(Delivery::PickUp); }, {{"deliver_type", "1"}}},
        {"a slot today",
         "12",
         [](OrderForm& f) { f.chooseDelivery(Delivery::Scheduled, "今天 10:00-11:00"); },
         {{"book_time", "今天 10:00-11:00"}}},
        {"a slot on a date",
         "12",
         [](OrderForm& f) { f.chooseDelivery(Delivery::Scheduled, "2026-12-17 09:00-10:00"); },
         {{"book_time", "2026-12-17 09:00-10:00"}}},
        {"scheduled before any slot goes as instant",
         "12",
         [](OrderForm& f) { f.chooseDelivery(Delivery::ScheduledInstant, "即时送货"); },
         {}},
        {"the slot that is instant delivery",
         "12",
         [](OrderForm& f) { f.chooseDelivery(Delivery::ScheduledInstant, "今天 即时送货"); },
         {}},
        {"back to instant after a slot",
         "12",
         [](OrderForm& f) {
             // Choosing Instant after a slot puts "book_time" back to the base space, so no slot
             // is left behind.
             f.chooseDelivery(Delivery::Scheduled, "今天 10:00-11:00");
             f.chooseDelivery(Delivery::Instant);
         },
         {}},
        {"the wallet",
         "12",
         [](OrderForm& f) { f.setPayStyle(OrderForm::PayStyle::Wallet); },
         {{"pay_type", "20"}}},
        {"a remark of spaces", "12", [](OrderForm& f) { f.setRemark("  "); }, {{"message", "  "}}},
        {"an emptied remark", "12", [](OrderForm& f) { f.setRemark("x"), f.setRemark(""); }, {}},
        {"a coupon", "12", [](OrderForm& f) { f.setCoupon(coupon("5")); }, {{"ticket_id", "33"}}},
        {"a dropped coupon", "12", [](OrderForm& f) { f.setCoupon(coupon("5")), f.setCoupon(nullptr); }, {}},
        {"pick-up without an address",
         "0",
         [](OrderForm& f) {
             // This is the only case that sends "user_name" and "telphone": the consignee is typed
             // because the form began without an address.
             f.chooseDelivery(Delivery::PickUp);
             f.setConsignee("李四", "13900001111");
         },
         {{"address_id", "0"}, {"deliver_type", "1"}, {"user_name", "李四"}, {"telphone", "13900001111"}}},
        {"a consignee with an address is not sent",
         "12",
         [](OrderForm& f) { f.setConsignee("李四", "139"); },
         {}},
    };
    for (const auto& c : cases) {
        auto form = formTo(c.addressId);
        c.choices(form);
        auto expected = base;
        // Cases with no changes leave the json null, and nlohmann's update accepts only an object,
        // so the merge is skipped for them.
        if (!c.changes.is_null()) expected.update(c.changes);
        EXPECT_EQ(*formOf(form.orderRequest(c.addressId)), expected) << c.name;
    }
}

TEST(OrderForm, TheDeliveryTextAndWhatIsInstant) {
    struct Case {
        Delivery delivery;
        std::string text;
        std::string shown;
        bool instant;
    };
    // Instant shows "今天 即时送货" whatever text is given, and PickUp shows its own label; both
    // Scheduled kinds show the text as given, and only ScheduledInstant counts as instant.
    const std::vector<Case> cases = {
        {Delivery::Instant, "", "今天 即时送货", true},
        {Delivery::PickUp, "", "到店自提", false},
        {Delivery::ScheduledInstant, "即时送货", "即时送货", true},
        {Delivery::ScheduledInstant, "2026-12-14 即时送货", "2026-12-14 即时送货", true},
        {Delivery::Scheduled, "今天 10:00-11:00", "今天 10:00-11:00", false},
        {Delivery::Instant, "今天 10:00-11:00", "今天 即时送货", true},
    };
    for (const auto& c : cases) {
        OrderForm form;
        form.chooseDelivery(c.delivery, c.text);
        EXPECT_EQ(form.deliveryText(), c.shown) << c.text;
        EXPECT_EQ(form.isInstant(), c.instant) << c.text;
    }
}

TEST(OrderForm, TheConfirmationAndTheMissingConsignee) {
    // With a usable address the confirmation carries only the order's identity; with "0" it also
    // asks for pick-up, as "deliver_type" "1".
    EXPECT_EQ(*formOf(formTo("12").confirmationRequest("12")),
              (json{{"address_id", "12"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"act_ticket", "55"}}));
    EXPECT_EQ(*formOf(formTo("0").confirmationRequest("0")), (json{{"address_id", "0"},
                                                                   {"shop_id", "101"},
                                                                   {"cart_ids", "7,9,12"},
                                                                   {"act_ticket", "55"},
                                                                   {"deliver_type", "1"}}));
    struct Case {
        std::string addressId, name, phone;
        std::optional<OrderForm::Missing> missing;
    };
    // The name is checked before the phone, so an empty name is reported even when the phone is
    // also empty. A form with an address is never missing a consignee, and "abc" is treated like
    // no address.
    const std::vector<Case> cases = {
        {"12", "", "", std::nullopt},
        {"0", "", "", OrderForm::Missing::Name},
        {"0", "", "139", OrderForm::Missing::Name},
        {"0", "李四", "", OrderForm::Missing::Phone},
        {"0", "李四", "139", std::nullopt},
        {"abc", "", "", OrderForm::Missing::Name},
    };
    for (const auto& c : cases) {
        auto form = formTo(c.addressId);
        form.setConsignee(c.name, c.phone);
        EXPECT_EQ(form.missingConsignee(), c.missing) << c.addressId << " " << c.name << " " << c.phone;
    }
}

// Both calls go to the address they are built for, the session's current one; who receives the
// order stays as the page began it.
TEST(OrderForm, BothCallsGoToTheAddressTheyAreBuiltFor) {
    // This form began on address 12, yet its requests carry 15. A request for "0" becomes pick-up
    // in the confirmation, but it still sends no "user_name" because the consignee stays
    // OfTheAddress.
    auto delivered = formTo("12");
    EXPECT_EQ(formOf(delivered.confirmationRequest("15"))->at("address_id"), "15");
    EXPECT_EQ(formOf(delivered.orderRequest("15"))->at("address_id"), "15");
    EXPECT_EQ(formOf(delivered.confirmationRequest("0"))->at("deliver_type"), "1") << "no address: pick-up";
    EXPECT_FALSE(formOf(delivered.orderRequest("0"))->contains("user_name"));

    auto typed = formTo("0");
    typed.setConsignee("李四", "13900001111");
    // A typed consignee keeps being sent even once an address exists, but the confirmation no
    // longer asks for pick-up.
    EXPECT_FALSE(formOf(typed.confirmationRequest("15"))->contains("deliver_type"));
    auto fields = *formOf(typed.orderRequest("15"));
    EXPECT_EQ(fields.at("address_id"), "15");
    EXPECT_EQ(fields.at("user_name"), "李四");
}

// The form prices the answer for its own choices: the fee only for delivery, the coupon while chosen.
TEST(OrderForm, PricesTheAnswerForItsChoices) {
    // Amounts are in hundredths. For delivery, 45.50 + 5.00 − 3 = 47.50, giving 4750; pick-up
    // drops the fee, giving 4250. A coupon of 5 gives 4250 and discounts of 300 + 500 = 800. With
    // pick-up and a coupon of 50, 45.50 − 53 is negative and payable stops at 0, while discounts
    // reach 5300.
    const json answer{{"goods_amount", "45.5"}, {"post_fee", "5.00"}, {"discount", 3}};
    struct Case {
        const char* name;
        std::function<void(OrderForm&)> choices;
        long long payable, discounts;
    };
    const std::vector<Case> cases = {
        {"delivery", [](OrderForm&) {}, 4750, 300},
        {"pick-up", [](OrderForm& f) { f.chooseDelivery(Delivery::PickUp); }, 4250, 300},
        {"a coupon of 5", [](OrderForm& f) { f.setCoupon(coupon("5")); }, 4250, 800},
        {"pick-up and a coupon of 50",
         [](OrderForm& f) {
             f.chooseDelivery(Delivery::PickUp);
             f.setCoupon(coupon("50"));
         },
         0, 5300},
        {"a coupon dropped", [](OrderForm& f) { f.setCoupon(coupon("5")), f.setCoupon(nullptr); }, 4750, 300},
    };
    for (const auto& c : cases) {
        OrderForm form;
        c.choices(form);
        auto amounts = form.price(readAnswer<OrderConfirmation>(answer));
        EXPECT_EQ(amounts.payable(), c.payable) << c.name;
        EXPECT_EQ(amounts.allDiscounts(), c.discounts) << c.name;
    }
}

}  // namespace
}  // namespace qb
