#pragma once

#include "server/AddressService.h"
#include "server/CartService.h"
#include "server/CouponService.h"
#include "server/GoodsService.h"
#include "server/RouteTable.h"
#include "server/ShopService.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace demo {

// Each customer's orders, in memory for the run: "order/confirm" (what some lines of a shop's cart
// would cost, the shop's delivery slots and the coupons the order may use), "order/add" (places the
// order: its lines leave the cart and its coupon is spent) and "order/detail" (one of the customer's
// own orders). Amounts are whole cents. The delivery fee and its free threshold, the shops' hours and
// who takes the wallet come from checkout.json; gifts and the activity coupon from the cart's activities.
class OrderService {
public:
    // Order states ("order_status").
    enum Status { New = 1, AwaitingShipment = 2, Shipped = 5, Cancelled = 6, Completed = 8, AwaitingPayment = 9 };

    // Throws std::runtime_error when checkout.json is missing, not a JSON object, or has an amount
    // that is not a yuan text.
    OrderService(const std::filesystem::path& dataDir, const ShopService& shops, const GoodsService& goods,
                 CartService& carts, CouponService& coupons, AddressService& addresses);

    // Runs `use` on the order with this number, under the store's lock: its customer, its state
    // (which `use` may change) and its record. False when there is no such order.
    using OrderUse = std::function<void(const std::string& userId, int& status, nlohmann::json& record)>;
    [[nodiscard]] bool useOrder(const std::string& orderNo, const OrderUse& use);

    void addRoutes(RouteTable& routes);
    void reset();

private:
    using Lines = std::vector<CartService::Line>;

    // What some lines of a shop's cart cost, in cents.
    struct Pricing {
        long long goods = 0;
        long long postFee = 0;   // for a delivery; a pick-up pays none
        long long discount = 0;  // the activity coupon's
        long long gifts = 0;
        bool activity = false;  // the activity coupon applies: its gifts and its discount
    };
    struct Hours {
        int from = 0, to = 0;  // whole hours; `to` before `from` runs past midnight
    };
    struct Order {
        std::string userId;
        int status = New;
        std::vector<long long> cartIds;
        nlohmann::json record;  // the detail's keys, the state's aside
    };

    std::vector<long long> cartIdsOf(const Call& call) const;
    Pricing price(const std::string& shopId, const Lines& lines, const std::string& actTicket) const;
    static long long payable(const Pricing& pricing, bool pickUp, long long couponCents);
    nlohmann::json bookHours(const std::string& shopId) const;
    nlohmann::json goodsLine(const Call& call, const nlohmann::json& shop, const CartService::Line& line,
                             long long count) const;
    nlohmann::json giftLine(const Call& call, const std::string& shopId, long long count) const;
    nlohmann::json orderLines(const Call& call, const nlohmann::json& shop, const Lines& lines,
                              const Pricing& pricing, const std::string& orderNo) const;
    nlohmann::json consignee(const Call& call, bool pickUp) const;
    // Call with the mutex held.
    void refuseOrderedLines(const std::string& userId, const std::vector<long long>& cartIds) const;
    static nlohmann::json detailRecord(const Order& order);

    nlohmann::json confirm(const Call& call);
    nlohmann::json add(const Call& call);
    nlohmann::json detail(const Call& call);

    const ShopService& shops_;
    const GoodsService& goods_;
    CartService& carts_;
    CouponService& coupons_;
    AddressService& addresses_;
    long long postFee_ = 0, freePostAbove_ = 0;
    std::string tips_;
    Hours hours_;
    std::map<std::string, Hours> shopHours_;  // shop id -> hours other than hours_
    std::set<std::string> cashOnlyShops_;
    std::mutex mutex_;
    std::vector<Order> orders_;  // in the order placed
    long long nextOrderId_ = 1;
};

}  // namespace demo
