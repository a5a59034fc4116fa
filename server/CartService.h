#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CartActivities.h"
#include "server/GoodsService.h"
#include "server/RouteTable.h"
#include "server/ShopService.h"
#include "server/StateStore.h"

namespace demo {

// Each customer's carts, one per shop; one line per goods item, 1 to 99 of it, a record of the store:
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

    CartService(const std::filesystem::path& dataDir, const ShopService& shops, const GoodsService& goods,
                StateStore& store);

    void addRoutes(RouteTable& routes);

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
    nlohmann::json add(const Call& call);
    nlohmann::json count(const Call& call);
    nlohmann::json itemCount(const Call& call, const std::string& shopId);
    nlohmann::json info(const Call& call);
    nlohmann::json edit(const Call& call);
    nlohmann::json remove(const Call& call);

    // The lines of the customer's cart at the shop, in the order first added.
    std::vector<Line> cartOf(const std::string& userId, const std::string& shopId);
    // The caller's line "cart_id", of any of their carts; refuses the call when the caller has none
    // (another customer's line included).
    Line requestedLine(const Call& call);
    // The answer's lines of one cart line: the activity part with its gifts, then the plain rest.
    void appendLines(nlohmann::json& list, const Call& call, const nlohmann::json& shop,
                     const Line& line) const;
    nlohmann::json lineRecord(const Call& call, const nlohmann::json& shop, const Line& line,
                              long long count) const;

    const ShopService& shops_;
    const GoodsService& goods_;
    CartActivities activities_;
    StateStore& store_;
};

}  // namespace demo
