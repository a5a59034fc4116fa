#pragma once

#include "client/cart/CouponCell.h"

namespace qb {

// The coupon card with a selection mark at its left: the cart's activity coupon and the coupons of
// the order confirmation.
class CouponSideCell : public CouponCell {
public:
    static constexpr const char* kSelectedImage = "选中代金券";
    static constexpr const char* kUnselectedImage = "未选中代金券";

    explicit CouponSideCell(std::string reuseIdentifier = {});

    void sethiglight(bool selected);
    bool isSelect() const { return isSelect_; }
    // No look of its own for the table's selection.
    void setSelected(bool selected, bool animated = false) override;

    const std::shared_ptr<kit::ImageView>& selectImage() const { return selectImage_; }

protected:
    double cardLeft() const override { return 30; }

private:
    std::shared_ptr<kit::ImageView> selectImage_;
    bool isSelect_ = false;
};

}  // namespace qb
