#include "server/CartService.h"

#include "server/Envelope.h"
#include "server/Money.h"

#include <algorithm>

namespace demo {

CartService::CartService(const ShopService& shops, const GoodsService& goods)
    : shops_(shops), goods_(goods) {}

void CartService::addRoutes(RouteTable& routes) {
    routes.add("cart/add", Access::LoggedIn, [this](const Call& call) { return add(call); });
    routes.add("cart/get_num", Access::LoggedIn, [this](const Call& call) { return count(call); });
}

void CartService::reset() {
    std::lock_guard lock(mutex_);
    carts_.clear();
    nextCartId_ = 1;
}

nlohmann::json CartService::add(const Call& call) {
    const auto& shop = shops_.requestedShop(call);
    auto goodsId = call.requiredField("goods_id");
    const auto* item = goods_.itemIn(shop, goodsId);
    if (!item) throw CallError(EnvelopeCode::BadField, "商品不存在");
    if (item->soldOut) throw CallError(EnvelopeCode::BadField, "商品已售罄");
    std::lock_guard lock(mutex_);
    auto& cart = carts_[{call.userId, shop.value("shop_id", "")}];
    auto line =
        std::find_if(cart.begin(), cart.end(), [&](const Line& line) { return line.goodsId == goodsId; });
    if (line == cart.end()) line = cart.insert(cart.end(), Line{nextCartId_++, goodsId, item->priceCents, 0});
    ++line->count;
    return Envelope::ok({{"cart_id", line->cartId}});
}

nlohmann::json CartService::count(const Call& call) {
    auto shopId = shops_.requestedShop(call).value("shop_id", "");
    long long items = 0, cents = 0;
    std::lock_guard lock(mutex_);
    if (auto cart = carts_.find({call.userId, shopId}); cart != carts_.end())
        for (const auto& line : cart->second) {
            items += line.count;
            cents += line.count * line.priceCents;
        }
    return Envelope::ok({{"num", items}, {"price", Money::yuan(cents)}});
}

}  // namespace demo
