#pragma once

#include <memory>

#include "client/cart/OrderAmounts.h"
#include "client/cart/SubmitOrderViewDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace qb {

// The order page's bottom bar: the payable amount and "提交订单". The amount shows only once the
// server has priced the order.
class SubmitOrderView : public kit::View {
public:
    static constexpr const char* kPriceCaption = "应付金额：";
    static constexpr const char* kSubmitTitle = "提交订单";
    static constexpr double kHeight = 60;

    SubmitOrderView();

    // Shows the payable amount the page priced.
    void loadData(const OrderAmounts& amounts);
    void submitOrder();
    void setDelegate(std::weak_ptr<SubmitOrderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Button>& submitButton() const { return submitButton_; }

private:
    std::shared_ptr<kit::Label> priceLabel_;
    std::shared_ptr<kit::Button> submitButton_;
    std::weak_ptr<SubmitOrderViewDelegate> delegate_;
};

}  // namespace qb
