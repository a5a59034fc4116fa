#pragma once

#include "server/CartActivities.h"
#include "server/GoodsService.h"
#include "server/RouteTable.h"
#include "server/ShopService.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// Each customer's carts, one per shop, in memory for the run; one line per goods item, 1 to 99 of it:
// "cart/add" (one more of an item the shop sells to the app's customers and has in stock), "cart/get_num"
// (how many items a cart holds and what they cost, or with "goods_id" how many of that item it holds and its
// line), "cart/get_info" (a whole cart with the shop's activity: an item it covers is split into an activity
// line with its gifts and a plain line for the rest), "cart/edit" (a line's whole count) and
// "cart/del" (one line, or a shop's whole cart).
class CartService {
public:
    static constexpr long long kMaxCount = 99;

    // One goods item of a cart: adding the item again raises its count.
    struct Line {
        long long cartId = 0;
        std::string goodsId;
        long long priceCents = 0;  // unit price when first added
        long long count = 0;
        std::chrono::system_clock::time_point added;
    };

    CartService(const std::filesystem::path& dataDir, const ShopService& shops, const GoodsService& goods);

    void addRoutes(RouteTable& routes);
    void reset();
    // The carts, for the state file.
    nlohmann::json state() const;
    void restore(const nlohmann::json& state);

    // The shops' activities, which orders follow too.
    const CartActivities& activities() const { return activities_; }
    // The customer's lines of the shop's cart with these ids, in the order asked; refuses the call when
    // one is not there (another customer's or shop's line, or one already ordered or deleted).
    std::vector<Line> linesOf(const std::string& userId, const std::string& shopId,
                              const std::vector<long long>& cartIds);
    // The same lines, taken out of the cart; nothing is taken when one is missing.
    std::vector<Line> takeLines(const std::string& userId, const std::string& shopId,
                                const std::vector<long long>& cartIds);

private:
    using Cart = std::vector<Line>;                       // in the order first added
    using CartKey = std::pair<std::string, std::string>;  // user id, shop id

    nlohmann::json add(const Call& call);
    nlohmann::json count(const Call& call);
    nlohmann::json itemCount(const Call& call, const Cart& cart) const;
    nlohmann::json info(const Call& call);
    nlohmann::json edit(const Call& call);
    nlohmann::json remove(const Call& call);

    // The caller's cart holding line "cart_id", and the line; refuses the call when the caller has
    // none (another customer's line included).
    std::pair<Cart*, Cart::iterator> requestedLine(const Call& call);
    // The cart's lines with these ids; call with the mutex held.
    std::vector<Line> linesIn(const Cart& cart, const std::vector<long long>& cartIds) const;
    // The answer's lines of one cart line: the activity part with its gifts, then the plain rest.
    void appendLines(nlohmann::json& list, const Call& call, const nlohmann::json& shop,
                     const Line& line) const;
    nlohmann::json lineRecord(const Call& call, const nlohmann::json& shop, const Line& line,
                              long long count) const;

    const ShopService& shops_;
    const GoodsService& goods_;
    CartActivities activities_;
    mutable std::mutex mutex_;
    std::map<CartKey, Cart> carts_;
    std::map<std::string, const nlohmann::json*> lastShops_;  // user id -> shop last added to
    long long nextCartId_ = 1;
};

}  // namespace demo
