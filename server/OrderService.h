#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/AddressService.h"
#include "server/CartService.h"
#include "server/CouponService.h"
#include "server/GoodsService.h"
#include "server/RouteTable.h"
#include "server/ShopService.h"
#include "server/StateStore.h"

namespace demo {

// Each customer's orders, each a record of the store: "order/confirm" (what some lines of a shop's cart
// would cost, the shop's delivery slots and the coupons the order may use), "order/add" (places the
// order: its lines leave the cart and its coupon is spent), "order/detail" (one of the customer's
// own orders), "order/get_list" (a page of them, newest first), the state changes "order/cancel",
// "order/complete" and "order/del", "order/status_log" (each change, newest first) and the rating
// ("score/get_option", "score/add"). A new customer starts with the orders of orders.json. Amounts
// are whole cents. The delivery fee is the shop's own; the shops' hours and who takes the wallet
// come from checkout.json; gifts and the activity coupon from the cart's activities.
class OrderService {
public:
    // Order states ("order_status").
    enum Status {
        New = 1,
        AwaitingShipment = 2,
        Shipped = 5,
        Cancelled = 6,
        Completed = 8,
        AwaitingPayment = 9
    };

    // Throws std::runtime_error when checkout.json is missing or not a JSON object.
    OrderService(const std::filesystem::path& dataDir, ShopService& shops, const GoodsService& goods,
                 CartService& carts, CouponService& coupons, AddressService& addresses, StateStore& store);

    void addRoutes(RouteTable& routes);

    // Test hooks. Puts the customer's order into `status` as a change of its own (logged); false
    // when the customer has no such order.
    [[nodiscard]] bool setStatus(const std::string& userId, const std::string& orderNo, int status);
    // The customer's orders become `count` new ones (state 1), placed a minute apart, the last now.
    void seedOrders(const std::string& userId, int count);
    // Runs `use` on the order with this number: its customer, its state (which `use` may change; a
    // change is logged) and its record, which it may change too. False when there is no such order.
    using OrderUse = std::function<void(const std::string& userId, int& status, nlohmann::json& record)>;
    [[nodiscard]] bool useOrder(const std::string& orderNo, const OrderUse& use);

private:
    using Lines = std::vector<CartService::Line>;

    // What some lines of a shop's cart cost, in cents.
    struct Pricing {
        long long goods = 0;
        long long postFee = 0;   // for a delivery; a pick-up pays none
        long long discount = 0;  // the activity coupon's
        long long gifts = 0;
        bool activity =
            false;  // the order takes the shop's activity: its gifts, and its discount when reached
    };
    struct Hours {
        int from = 0, to = 0;  // whole hours; `to` before `from` runs past midnight
    };
    // Its implicit moves are noexcept: the check below follows nlohmann::json's noexcept move into
    // the invariant assertions it makes, which do not throw.
    // NOLINTNEXTLINE(bugprone-exception-escape): see above
    struct Order {
        std::string userId;
        int status = New;
        std::vector<long long> cartIds;
        nlohmann::json record;              // the detail's keys, the state's aside; pictures as server paths
        long long id = 0;                   // "order_id", rising in the order placed
        std::vector<nlohmann::json> log{};  // state changes, oldest first
        NLOHMANN_DEFINE_TYPE_INTRUSIVE(Order, userId, status, cartIds, record, id, log)
    };
    struct Seed {
        std::string shopId;
        std::vector<std::pair<std::string, long long>> lines;  // goods id, count
        int status = New;
        std::string score, deliverType, payType;
        long long hoursAgo = 0;
    };

    // A stored order as it is served: throws on one the service could not serve.
    static Order read(const nlohmann::json& stored);
    std::vector<long long> cartIdsOf(const Call& call) const;
    Pricing price(const std::string& shopId, const Lines& lines, const std::string& actTicket) const;
    static long long payable(const Pricing& pricing, bool pickUp, long long couponCents);
    nlohmann::json bookHours(const std::string& shopId) const;
    nlohmann::json goodsLine(const nlohmann::json& shop, const CartService::Line& line,
                             long long count) const;
    nlohmann::json giftLine(const std::string& shopId, long long count) const;
    nlohmann::json orderLines(const std::string& userId, const nlohmann::json& shop, const Lines& lines,
                              const Pricing& pricing, const std::string& orderNo) const;
    nlohmann::json consignee(const Call& call, bool pickUp) const;
    void refuseOrderedLines(const std::string& userId, const std::vector<long long>& cartIds);
    static nlohmann::json detailRecord(const Call& call, const Order& order);
    // A new customer's orders are the seeds; every order call comes here first.
    void openBook(const std::string& userId);
    // The customer's order with this number, or nothing.
    std::optional<Order> find(const std::string& userId, const std::string& orderNo);
    Order ownOrder(const Call& call);
    // Logs the order's first state and stores it under its id.
    void place(Order order, std::chrono::system_clock::time_point when);
    void save(const Order& order);
    Order seeded(const std::string& userId, const Seed& seed, long long id,
                 std::chrono::system_clock::time_point when) const;
    // Logs the order's way into `status`; the order is saved after.
    void changeStatus(Order& order, int status, std::chrono::system_clock::time_point when);
    void requireStatus(const Order& order, std::initializer_list<int> allowed, const char* msg) const;

    nlohmann::json confirm(const Call& call);
    nlohmann::json add(const Call& call);
    nlohmann::json detail(const Call& call);
    nlohmann::json list(const Call& call);
    nlohmann::json cancel(const Call& call);
    nlohmann::json complete(const Call& call);
    nlohmann::json remove(const Call& call);
    nlohmann::json statusLog(const Call& call);
    nlohmann::json scoreOptions(const Call& call);
    nlohmann::json addScore(const Call& call);

    ShopService& shops_;
    const GoodsService& goods_;
    CartService& carts_;
    CouponService& coupons_;
    AddressService& addresses_;
    StateStore& store_;
    Hours hours_;
    std::map<std::string, Hours> shopHours_;  // shop id -> hours other than hours_
    std::set<std::string> cashOnlyShops_;
    nlohmann::json consignee_;  // of the seeds
    std::vector<Seed> seeds_;
    nlohmann::json scoreTags_;
};

}  // namespace demo
