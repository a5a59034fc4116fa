#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"
#include "server/SavedTime.h"
#include "server/StateStore.h"

namespace demo {

// Each customer's coupons, each a record of the store: "coupon/get_list" (every coupon the customer holds,
// whatever its state) and "coupon/bind_ticket" (a code of coupons.json's "bindable" list makes its
// coupon the customer's; each code binds once). A new customer starts with the coupons of "new_user",
// dated from the moment the customer first shows up.
class CouponService {
public:
    enum Status { Usable = 0, InUse = 1, Used = 2, Expired = 3 };

    // Throws std::runtime_error when coupons.json is missing, not a JSON object, or has an amount
    // that is not a yuan text.
    CouponService(const std::filesystem::path& dataDir, StateStore& store);

    void addRoutes(RouteTable& routes);

    // The records of the customer's coupons that an order of `goodsCents` may use, in the order held.
    nlohmann::json usableRecords(const std::string& userId, long long goodsCents);
    // What the coupon takes off an order of `goodsCents`; nothing when the customer may not use it there.
    [[nodiscard]] std::optional<long long> discountOf(const std::string& userId, const std::string& ticketId,
                                                      long long goodsCents);
    // The coupon is spent on an order.
    void markInUse(const std::string& userId, const std::string& ticketId);

private:
    using Clock = std::chrono::system_clock;
    static constexpr long long kFirstTicketId = 5001;

    struct Coupon {
        long long ticketId = 0;
        nlohmann::json terms;  // the record's keys as the data file has them
        int status = Usable;
        Clock::time_point start, end;
        long long discountCents = 0, startCents = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE(Coupon, ticketId, terms, status, start, end, discountCents, startCents)
    };

    // A stored coupon as it is served: throws on one the service could not serve.
    static Coupon read(const nlohmann::json& stored);
    // A new customer gets the starting coupons.
    void openBook(const std::string& userId);
    // The customer's coupons, in the order received.
    std::vector<Coupon> couponsOf(const std::string& userId);
    void give(const std::string& userId, Coupon coupon);
    // The customer's coupon with this id, or nothing.
    std::optional<Coupon> find(const std::string& userId, const std::string& ticketId);
    static Coupon made(const nlohmann::json& terms, Clock::time_point now);
    static bool usable(const Coupon& coupon, long long goodsCents, Clock::time_point now);
    static nlohmann::json record(const Coupon& coupon, const std::string& userId, Clock::time_point now);

    nlohmann::json list(const Call& call);
    nlohmann::json bind(const Call& call);

    StateStore& store_;
    nlohmann::json starters_;
    std::map<std::string, nlohmann::json> bindable_;  // code -> coupon terms
};

}  // namespace demo
