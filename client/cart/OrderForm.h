#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/cart/OrderAmounts.h"
#include "client/data/CouponModel.h"
#include "client/data/ServerRequests.h"

namespace qb {

// What the customer has chosen for one order on the confirmation page: delivery, payment style,
// coupon, remark and, for pick-up without an address, the consignee. The page's choosers and rows
// change it; the rows and the bar are drawn from it; it builds the fields of both order calls.
class OrderForm {
public:
    // Instant delivery, pick-up, or the scheduled chooser's delivery: a slot, or its instant slot
    // (also the scheduled mode before any slot is chosen), both drawn with the chooser's text.
    enum class Delivery { Instant, PickUp, Scheduled, ScheduledInstant };
    enum class PayStyle { Cash, Wallet };
    // What stops an order before it is sent.
    enum class Missing { Name, Phone };
    // Who receives the order: the consignee of the delivery address, or, for a pick-up order begun
    // without an address id, the name and phone the customer types into the page.
    enum class Consignee { OfTheAddress, Typed };

    static constexpr const char* kInstantText = "今天 即时送货";
    static constexpr const char* kPickUpText = "到店自提";
    static constexpr const char* kInstant = "即时送货";
    static constexpr const char* kCashText = "货到付款";
    static constexpr const char* kWalletText = "支付宝支付";

    // The style as "pay_type" carries it: "40" cash on delivery, "20" the wallet.
    static std::string payType(PayStyle style) { return style == PayStyle::Cash ? "40" : "20"; }

    // Whether an address id has a number value other than 0: without one only pick-up is possible.
    static bool hasAddressId(const std::string& addressId);

    // The order's cart and who receives it, fixed for the page's life. The address is not: both
    // calls go to the session's current address, given when their fields are built.
    void setOrderOf(std::string shopId, std::string cartIds, std::optional<std::string> actId,
                    Consignee consignee);

    // A scheduled delivery comes with the chooser's text ("今天" or a date, a space and the slot;
    // "即时送货" before any slot).
    void chooseDelivery(Delivery delivery, std::string scheduledText = {});
    void setPayStyle(PayStyle style) { payStyle_ = style; }
    // The chosen coupon, or null when none is.
    void setCoupon(std::shared_ptr<CouponModel> coupon) { coupon_ = std::move(coupon); }
    void setRemark(std::string remark) { remark_ = std::move(remark); }
    void setConsignee(std::string name, std::string phone);

    const std::string& shopId() const { return shopId_; }
    bool takesConsignee() const { return consignee_ == Consignee::Typed; }
    Delivery delivery() const { return delivery_; }
    // The delivery text as the payment and delivery row shows it and "book_time" carries it.
    const std::string& deliveryText() const;
    // Instant delivery, or the scheduled chooser's instant slot.
    bool isInstant() const;
    bool isPickUp() const { return delivery_ == Delivery::PickUp; }
    PayStyle payStyle() const { return payStyle_; }
    const std::shared_ptr<CouponModel>& coupon() const { return coupon_; }

    // The amounts of the api::kOrderConfirm answer for the current choices.
    OrderAmounts price(const OrderConfirmation& answer) const;
    // The request of api::kOrderConfirm to the address of `addressId` ("0" for none).
    ConfirmationRequest confirmationRequest(const std::string& addressId) const;
    // The consignee the pick-up form still lacks, checked name first; nothing when the page has no
    // pick-up form or it is filled.
    std::optional<Missing> missingConsignee() const;
    // The request of api::kOrderAdd to the address of `addressId`.
    OrderRequest orderRequest(const std::string& addressId) const;

private:
    std::string shopId_;
    std::string cartIds_;
    std::optional<std::string> actId_;
    Consignee consignee_ = Consignee::OfTheAddress;
    Delivery delivery_ = Delivery::Instant;
    std::string scheduledText_;
    PayStyle payStyle_ = PayStyle::Cash;
    std::shared_ptr<CouponModel> coupon_;
    std::string remark_;
    std::string name_;
    std::string phone_;
};

}  // namespace qb
