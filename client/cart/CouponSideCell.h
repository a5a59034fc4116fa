#pragma once

#include "client/cart/CouponCell.h"

namespace qb {

// A coupon row that can be chosen (the cart's coupon section, the order's coupon chooser): the card
// moved right for a selection mark.
class CouponSideCell : public CouponCell {
public:
    explicit CouponSideCell(std::string reuseIdentifier = {});

    // The mark: "选中代金券" when chosen, "未选中代金券" when not.
    void sethiglight(bool selected);
    bool isSelect() const { return isSelect_; }
    const std::shared_ptr<kit::ImageView>& selectMark() const { return selectMark_; }

protected:
    double cardX() const override { return 30; }

private:
    bool isSelect_ = false;
    std::shared_ptr<kit::ImageView> selectMark_;
};

}  // namespace qb
