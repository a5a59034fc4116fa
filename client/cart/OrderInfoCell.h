#pragma once

#include <memory>

#include "client/cart/OrderAmounts.h"
#include "client/cart/OrderConfirmation.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The order page's money summary: goods, delivery fee, discount, payable amount and the number of
// pieces, drawn from the amounts the page priced and the api::kOrderConfirm answer's tip and lines.
class OrderInfoCell : public kit::TableViewCell {
public:
    enum Tag { GoodsTag = 1000, FeeTag, DiscountTag, PayableTag, CountTag };
    static constexpr double kHeight = 130;

    OrderInfoCell();

    void loadData(const OrderAmounts& amounts, const OrderConfirmation& answer);
    kit::Label& value(Tag tag) const;

private:
    std::shared_ptr<kit::View> panel_;
};

}  // namespace qb
