/*
 * Keeps the customer's order choices and turns them into the pricing and order requests. The cart,
 * activity and consignee mode are fixed by setOrderOf. Delivery, payment, coupon, remark and typed
 * consignee change as the page's choosers report. The address id is passed in at each request, so
 * both requests follow the current address.
 */
#include "client/cart/OrderForm.h"

#include <nlohmann/json.hpp>

#include "client/data/ServerValue.h"

namespace qb {

bool OrderForm::hasAddressId(const std::string& addressId) {
    // The id is read as a number through ServerValue; "0" reads as 0 and counts as no address.
    return ServerValue::integer(nlohmann::json(addressId)) != 0;
}

void OrderForm::setOrderOf(std::string shopId, std::string cartIds, std::optional<std::string> actId,
                           Consignee consignee) {
    shopId_ = std::move(shopId);
    cartIds_ = std::move(cartIds);
    actId_ = std::move(actId);
    consignee_ = consignee;
}

void OrderForm::chooseDelivery(Delivery delivery, std::string scheduledText) {
    delivery_ = delivery;
    bool scheduled = delivery == Delivery::Scheduled || delivery == Delivery::ScheduledInstant;
    // Choosing instant delivery or pick-up clears any earlier slot text, so deliveryText cannot
    // return a stale slot.
    scheduledText_ = scheduled ? std::move(scheduledText) : std::string();
}

void OrderForm::setConsignee(std::string name, std::string phone) {
    name_ = std::move(name);
    phone_ = std::move(phone);
}

const std::string& OrderForm::deliveryText() const {
    // The function returns a reference, so the fixed texts are held as static strings; returning
    // the char constants would bind the reference to a temporary.
    static const std::string kInstantLine = kInstantText, kPickUpLine = kPickUpText;
    switch (delivery_) {
        case Delivery::Instant:
            return kInstantLine;
        case Delivery::PickUp:
            return kPickUpLine;
        case Delivery::Scheduled:
        case Delivery::ScheduledInstant:
            break;
    }
    // The scheduled modes show the chooser's text, for example "今天 10:00-11:00".
    return scheduledText_;
}

bool OrderForm::isInstant() const {
    return delivery_ == Delivery::Instant || delivery_ == Delivery::ScheduledInstant;
}

OrderAmounts OrderForm::price(const OrderConfirmation& answer) const {
    return OrderAmounts::of(answer, isPickUp(), coupon_);
}

ConfirmationRequest OrderForm::confirmationRequest(const std::string& addressId) const {
    ConfirmationRequest request{.address_id = addressId, .shop_id = shopId_, .cart_ids = cartIds_};
    request.act_ticket = actId_;
    // Without an address the pricing is asked as deliver_type "1", the value orderRequest sends
    // for pick-up.
    if (!hasAddressId(addressId)) request.deliver_type = "1";
    return request;
}

std::optional<OrderForm::Missing> OrderForm::missingConsignee() const {
    // Only a form begun as Typed has a consignee to check.
    if (!takesConsignee()) return std::nullopt;
    if (name_.empty()) return Missing::Name;
    if (phone_.empty()) return Missing::Phone;
    return std::nullopt;
}

// Instant delivery and pick-up carry a single space as their time.
OrderRequest OrderForm::orderRequest(const std::string& addressId) const {
    // A slot such as "明天 10:00-11:00" is sent as book_time. ScheduledInstant, Instant and PickUp
    // all send " ".
    OrderRequest request{.book_time = isInstant() || isPickUp() ? " " : deliveryText(),
                         .address_id = addressId,
                         .shop_id = shopId_,
                         .cart_ids = cartIds_,
                         .deliver_type = isPickUp() ? "1" : "0",
                         .pay_type = payType(payStyle_),
                         .act_ticket = actId_};
    if (!remark_.empty()) request.message = remark_;
    if (coupon_) request.ticket_id = ServerValue::text(coupon_->ticket_id);
    // Name and phone are sent only when typed; otherwise the address supplies the consignee.
    if (takesConsignee()) {
        request.user_name = name_;
        request.telphone = phone_;
    }
    return request;
}

}  // namespace qb
