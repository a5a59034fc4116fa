#pragma once

#include <array>
#include <memory>

#include "client/cart/ShopCarAccountDelegate.h"
#include "client/cart/ShopCarModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The cart's totals row: goods, gifts, all items and the amount, one label each, and "去结算". The amount is
// summed in whole cents (Money) and shown from them.
class ShopCarAccount : public kit::TableViewCell {
public:
    static constexpr double kHeight = 130;
    // The total labels, top to bottom.
    enum class Total { Goods, Gifts, All, Amount };
    static constexpr std::size_t kTotalCount = 4;
    using Labels = std::array<std::shared_ptr<kit::Label>, kTotalCount>;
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
    kit::Label& label(Total total) const { return *labels_[std::size_t(total)]; }
    const Labels& labels() const { return labels_; }
    const std::shared_ptr<kit::Button>& checkoutButton() const { return checkoutButton_; }

private:
    std::weak_ptr<ShopCarAccountDelegate> delegate_;
    std::shared_ptr<ShopCarModel> model_;
    std::shared_ptr<kit::View> panel_;
    Labels labels_;
    std::shared_ptr<kit::Button> checkoutButton_;
    double totolPrice_ = 0;
    long long totalCents_ = 0;
};

}  // namespace qb
