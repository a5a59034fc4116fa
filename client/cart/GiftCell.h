#pragma once

#include "client/cart/ShopCarCell.h"

namespace qb {

// An activity line of the cart: the line's own panel, and under it a second panel for the gift that
// comes with it (its count only, no stepper buttons). The page gives the row 200 points when the gift
// is a real goods item (goods id not 0), else 100, which cuts the gift panel off.
class GiftCell : public ShopCarCell {
public:
    static constexpr const char* kReuseIdentifier = "gifCell";

    explicit GiftCell(std::string reuseIdentifier = kReuseIdentifier);

    void loadData(const std::shared_ptr<ShopCarGoodModel>& model) override;

    const std::shared_ptr<CartLinePanel>& giftPanel() const { return giftPanel_; }

private:
    std::shared_ptr<CartLinePanel> giftPanel_;
};

}  // namespace qb
