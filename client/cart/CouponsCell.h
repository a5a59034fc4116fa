#pragma once

#include <memory>
#include <string_view>

#include "client/data/CouponModel.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The order page's coupon row: "现金券" and, at the right, the chosen coupon's name or a hint.
class CouponsCell : public kit::TableViewCell {
public:
    static constexpr const char* kCaption = "现金券";
    static constexpr const char* kUnusedHint = "您有现金券未使用";
    static constexpr double kHeight = 65;

    CouponsCell();

    // The coupon's name; without a coupon the hint that one is waiting.
    void loadData(const std::shared_ptr<CouponModel>& coupon);
    // Any marker text: no coupon to speak of, the label empties.
    void loadData(std::string_view marker);

    const std::shared_ptr<kit::Label>& disPriceLabel() const { return disPriceLabel_; }

private:
    std::shared_ptr<kit::Label> disPriceLabel_;
};

}  // namespace qb
