#pragma once

#include <array>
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
    // The lines, top to bottom.
    enum class Line { Goods, Fee, Discount, Payable, Count };
    static constexpr std::size_t kLineCount = 5;
    using Values = std::array<std::shared_ptr<kit::Label>, kLineCount>;
    static constexpr double kHeight = 130;

    OrderInfoCell();

    void loadData(const OrderAmounts& amounts, const OrderConfirmation& answer);
    kit::Label& value(Line line) const { return *values_[std::size_t(line)]; }
    const Values& values() const { return values_; }

private:
    std::shared_ptr<kit::View> panel_;
    Values values_;
};

}  // namespace qb
