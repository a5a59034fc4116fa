#pragma once

#include <memory>

#include "kit/base/NotificationCenter.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The order page's payment and delivery row: the payment style above, the delivery text below;
// the delivery text follows every kSelectTimeNotification broadcast of the chooser.
class PayAndPeiSongCell : public kit::TableViewCell {
public:
    static constexpr const char* kCaption = "支付和配送";
    static constexpr const char* kCash = "货到付款";
    static constexpr const char* kInstantText = "今天 即时送货";
    static constexpr const char* kPickUpText = "到店自提";
    static constexpr double kHeight = 70;

    static std::shared_ptr<PayAndPeiSongCell> make();
    PayAndPeiSongCell();

    void notificationEvent(const kit::Notification& note);

    const std::shared_ptr<kit::Label>& label() const { return label_; }
    const std::shared_ptr<kit::Label>& payLabel() const { return payLabel_; }
    const std::shared_ptr<kit::Label>& dateLabel() const { return dateLabel_; }

private:
    std::shared_ptr<kit::Label> label_, payLabel_, dateLabel_;
};

}  // namespace qb
