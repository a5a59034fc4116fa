#include "server/CartService.h"

#include "server/Envelope.h"
#include "server/Money.h"

#include <algorithm>
#include <charconv>

namespace demo {

CartService::CartService(const ShopService& shops, const GoodsService& goods)
    : shops_(shops), goods_(goods) {}

void CartService::addRoutes(RouteTable& routes) {
    routes.add("cart/add", Access::LoggedIn, [this](const Call& call) { return add(call); });
    routes.add("cart/get_num", Access::LoggedIn, [this](const Call& call) { return count(call); });
    routes.add("cart/edit", Access::LoggedIn, [this](const Call& call) { return edit(call); });
    routes.add("cart/del", Access::LoggedIn, [this](const Call& call) { return remove(call); });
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
    static const Cart kEmpty;
    std::lock_guard lock(mutex_);
    auto found = carts_.find({call.userId, shopId});
    const auto& cart = found == carts_.end() ? kEmpty : found->second;
    if (call.request.hasField("goods_id")) return itemCount(call, cart);
    long long items = 0, cents = 0;
    for (const auto& line : cart) {
        items += line.count;
        cents += line.count * line.priceCents;
    }
    return Envelope::ok({{"num", items}, {"price", Money::yuan(cents)}});
}

// An item not in the cart has no line yet: a count of 0 and no "cart_id".
nlohmann::json CartService::itemCount(const Call& call, const Cart& cart) const {
    auto goodsId = call.field("goods_id");
    auto line = std::find_if(cart.begin(), cart.end(), [&](const Line& line) { return line.goodsId == goodsId; });
    if (line == cart.end()) return Envelope::ok({{"num", 0}});
    return Envelope::ok({{"num", line->count}, {"cart_id", line->cartId}});
}

std::pair<CartService::Cart*, CartService::Cart::iterator> CartService::requestedLine(const Call& call) {
    auto cartId = call.requiredField("cart_id");
    for (auto& [key, cart] : carts_) {
        if (key.first != call.userId) continue;
        auto line = std::find_if(cart.begin(), cart.end(),
                                 [&](const Line& line) { return std::to_string(line.cartId) == cartId; });
        if (line != cart.end()) return {&cart, line};
    }
    throw CallError(EnvelopeCode::BadField, "购物车中没有该商品");
}

nlohmann::json CartService::edit(const Call& call) {
    auto text = call.requiredField("count");
    long long count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1)
        throw CallError(EnvelopeCode::BadField, "商品数量错误");
    std::lock_guard lock(mutex_);
    auto [cart, line] = requestedLine(call);
    line->count = count;
    return Envelope::ok({{"cart_id", line->cartId}, {"num", count}});
}

nlohmann::json CartService::remove(const Call& call) {
    std::lock_guard lock(mutex_);
    auto [cart, line] = requestedLine(call);
    cart->erase(line);
    return Envelope::ok(nlohmann::json::object());
}

}  // namespace demo
