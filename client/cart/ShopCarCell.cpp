#include "client/cart/ShopCarCell.h"

#include "client/cart/CartLook.h"
#include "client/cart/ShopCarModel.h"
#include "client/core/Tools.h"
#include "client/data/NetWork.h"
#include "kit/ui/Screen.h"

namespace qb {

ShopCarCell::ShopCarCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(CartLook::pageGrey());
    contentView()->setBackgroundColor(CartLook::pageGrey());
    double w = kit::Screen::main().bounds().width();
    linePanel_ = std::make_shared<CartLinePanel>(kit::Rect(0, 1, w, CartLinePanel::kHeight), "g");
    linePanel_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(linePanel_);
}

void ShopCarCell::loadData(const std::shared_ptr<ShopCarGoodModel>& model) {
    model_ = model;
    addview()->setDelegate(weakAs<ShopCarCell>());
    linePanel_->show(*model);
}

void ShopCarCell::showActName(bool hidden) {
    actLabel()->setHidden(hidden || !model_ || model_->act_name.text.empty());
}

// The count sent is the goods' count over all the cart's lines, one more or one less, under this
// row's cart line id. Past 99 it is refused; at 0 or below the line is deleted after asking.
void ShopCarCell::editCount(kit::Button& button) {
    auto delegate = delegate_.lock();
    auto cart = delegate ? delegate->dataModel() : nullptr;
    if (!cart || !model_) return;
    auto next = cart->countOfGoods(model_->goods_id) + (button.tag() == AddOrMinView::kPlusTag ? 1 : -1);
    // A count that cannot be held is refused like one past the stepper's limit.
    if (!next.value()) return CartLook::toast(CartLook::kTooMany, CartLook::kTooManyToastSeconds);
    long long count = *next.value();
    // Below 1 the goods leave the cart: a count under 0 (lines the server counted as none) is no
    // count to send.
    if (count > 0)
        return send(calls::kCartEdit, {.cart_id = model_->cart_id.text, .count = std::to_string(count)});
    // The line asked about, though the row may show another by the answer.
    Tools::confirmAlert(kDeleteTitle, kDeleteMessage,
                        [weak = weakAs<ShopCarCell>(), cartId = model_->cart_id.text] {
                            if (auto row = weak.lock()) row->send(calls::kCartDelete, {.cart_id = cartId});
                        });
}

template <typename Request>
void ShopCarCell::send(const Call<Request, NoPayload>& call, const std::type_identity_t<Request>& request) {
    NetWork::call(call, request, [row = sharedAs<ShopCarCell>()](const CallResult<NoPayload>& result) {
        if (auto delegate = row->delegate_.lock(); delegate && result.answer()) delegate->requestData();
    });
}

}  // namespace qb
