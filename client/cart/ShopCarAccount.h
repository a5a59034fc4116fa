#pragma once

#include <memory>

#include "client/cart/ShopCarAccountDelegate.h"
#include "client/cart/ShopCarModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The cart's totals row: goods, gifts, all items and the amount (labels tagged 10 to 13) and
// "去结算". The amount is summed in whole cents (Money) and shown from them.
class ShopCarAccount : public kit::TableViewCell {
public:
    static constexpr double kHeight = 130;
    static constexpr int kGoodsTag = 10;
    static constexpr int kGiftsTag = 11;
    static constexpr int kAllTag = 12;
    static constexpr int kAmountTag = 13;
    static constexpr const char* kCheckoutTitle = "去结算";

    // Each total is 0 when it cannot be held or takes a value that cannot be read.
    struct Totals {
        long long goods = 0, gifts = 0, all = 0, cents = 0;
    };
    static Totals totalsOf(const ShopCarModel& cart);

    ShopCarAccount();

    void loadData(const std::shared_ptr<ShopCarModel>& model);

    // The amount of the last loadData in yuan (0 before any).
    double totolPrice() const { return totolPrice_; }
    long long totalCents() const { return totalCents_; }
    void setDelegate(std::weak_ptr<ShopCarAccountDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ShopCarModel>& model() const { return model_; }
    std::shared_ptr<kit::Label> label(int tag) const;
    const std::shared_ptr<kit::Button>& checkoutButton() const { return checkoutButton_; }

private:
    std::weak_ptr<ShopCarAccountDelegate> delegate_;
    std::shared_ptr<ShopCarModel> model_;
    std::shared_ptr<kit::View> panel_;
    std::shared_ptr<kit::Button> checkoutButton_;
    double totolPrice_ = 0;
    long long totalCents_ = 0;
};

}  // namespace qb
