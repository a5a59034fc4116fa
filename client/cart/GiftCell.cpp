/*
 * Builds the cart row for an activity line: the inherited line panel, and a gift panel without a
 * price or stepper placed 101 points down, filled from the line's gift model.
 */
#include "client/cart/GiftCell.h"

#include "client/cart/CartLook.h"
#include "kit/ui/Screen.h"

namespace qb {

GiftCell::GiftCell(std::string reuseIdentifier) : ShopCarCell(std::move(reuseIdentifier)) {
    setClipsToBounds(true);
    double w = kit::Screen::main().bounds().width();
    // At y 101 the panel lies below a 100-point row, so clipping hides it when the page gives the
    // row only 100 points.
    giftPanel_ = std::make_shared<CartLinePanel>(kit::Rect(0, 101, w, CartLinePanel::kHeight), "z");
    giftPanel_->setBackgroundColor(CartLook::giftPanel());
    giftPanel_->priceLabel()->setHidden(true);
    giftPanel_->addview()->hiddenOprate();
    contentView()->addSubview(giftPanel_);
}

void GiftCell::loadData(const std::shared_ptr<ShopCarGoodModel>& model) {
    ShopCarCell::loadData(model);
    // A line without gift_new fills the panel from a default model.
    giftPanel_->show(model->gift_new ? *model->gift_new : ShopCarGoodModel{});
    giftPanel_->actLabel()->setHidden(true);
}

}  // namespace qb
