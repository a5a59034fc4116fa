#pragma once

#include <memory>

#include "client/cart/AddOrMinView.h"
#include "client/cart/ShopCarGoodModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// One panel of a cart row, screen wide and 99 high: a marker, the goods picture, the name over the
// price, the activity badge under the name and the quantity stepper at the right. A line row has one,
// a gift row a second one for the gift.
class CartLinePanel : public kit::View {
public:
    static constexpr double kHeight = 99;

    // `marker` names the package picture at the left edge ("g" a line, "z" a gift).
    CartLinePanel(const kit::Rect& frame, const char* marker);

    // Count, picture, name and price of the line; the badge shows the line's activity name.
    void show(const ShopCarGoodModel& line);

    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& actLabel() const { return actLabel_; }
    const std::shared_ptr<AddOrMinView>& addview() const { return addview_; }

private:
    void placeBadge(const ShopCarGoodModel& line);

    std::shared_ptr<kit::ImageView> marker_, picture_;
    std::shared_ptr<kit::Label> nameLabel_, priceLabel_, actLabel_;
    std::shared_ptr<AddOrMinView> addview_;
};

}  // namespace qb
