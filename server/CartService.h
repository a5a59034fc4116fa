#pragma once

#include "server/GoodsService.h"
#include "server/RouteTable.h"
#include "server/ShopService.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// Each customer's carts, one per shop, in memory for the run: "cart/add" (one more of an item the
// shop sells and has in stock), "cart/get_num" (how many items a cart holds and what they cost, or
// with "goods_id" how many of that item it holds and its line id), "cart/edit" (a line's new count)
// and "cart/del" (a line taken out).
class CartService {
public:
    CartService(const ShopService& shops, const GoodsService& goods);

    void addRoutes(RouteTable& routes);
    void reset();

private:
    // One goods item of a cart: adding the item again raises its count.
    struct Line {
        long long cartId = 0;
        std::string goodsId;
        long long priceCents = 0;  // unit price when first added
        long long count = 0;
    };
    using Cart = std::vector<Line>;                       // in the order first added
    using CartKey = std::pair<std::string, std::string>;  // user id, shop id

    nlohmann::json add(const Call& call);
    nlohmann::json count(const Call& call);
    nlohmann::json itemCount(const Call& call, const Cart& cart) const;
    nlohmann::json edit(const Call& call);
    nlohmann::json remove(const Call& call);
    // The caller's cart holding line "cart_id", and the line; refuses the call when there is none.
    std::pair<Cart*, Cart::iterator> requestedLine(const Call& call);

    const ShopService& shops_;
    const GoodsService& goods_;
    std::mutex mutex_;
    std::map<CartKey, Cart> carts_;
    long long nextCartId_ = 1;
};

}  // namespace demo
