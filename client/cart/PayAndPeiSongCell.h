#pragma once

#include <memory>

#include "client/cart/OrderForm.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The order page's payment and delivery row: the payment style above, the delivery text below,
// both drawn from the order form.
class PayAndPeiSongCell : public kit::TableViewCell {
public:
    static constexpr const char* kCaption = "支付和配送";
    static constexpr const char* kCash = OrderForm::kCashText;
    static constexpr const char* kWallet = OrderForm::kWalletText;
    static constexpr double kHeight = 70;

    PayAndPeiSongCell();

    void loadData(const OrderForm& form);

    const std::shared_ptr<kit::Label>& label() const { return label_; }
    const std::shared_ptr<kit::Label>& payLabel() const { return payLabel_; }
    const std::shared_ptr<kit::Label>& dateLabel() const { return dateLabel_; }

private:
    std::shared_ptr<kit::Label> label_, payLabel_, dateLabel_;
};

}  // namespace qb
