#include "server/CouponService.h"

#include "server/ChinaTime.h"
#include "server/DataFile.h"
#include "server/Envelope.h"
#include "server/Money.h"

#include <algorithm>
#include <stdexcept>

namespace demo {

namespace {

constexpr const char* kUnknownCode = "优惠券编码不存在";
constexpr const char* kCodeBound = "该优惠券已被绑定";

// The data file's keys that only say how a coupon is made; they never go out.
const std::vector<std::string> kMakingKeys = {"ticket_code", "from_days", "to_days", "status"};

long long centsOf(const nlohmann::json& terms, const char* key) {
    auto cents = Money::cents(terms.value(key, ""));
    if (!cents) throw std::runtime_error(std::string("coupons.json: ") + key + " is not a yuan text");
    return *cents;
}

}  // namespace

CouponService::CouponService(const std::filesystem::path& dataDir) {
    auto data = DataFile::sharedObject(dataDir / "coupons.json");
    starters_ = data->value("new_user", nlohmann::json::array());
    for (const auto& terms : data->value("bindable", nlohmann::json::array()))
        bindable_.emplace(terms.value("ticket_code", ""), terms);
    // Bad amounts stop the server at its start, not a customer's call.
    auto now = Clock::now();
    for (const auto& terms : starters_) made(terms, now);
    for (const auto& [code, terms] : bindable_) made(terms, now);
}

void CouponService::addRoutes(RouteTable& routes) {
    routes.add("coupon/get_list", Access::LoggedIn, [this](const Call& call) { return list(call); });
    routes.add("coupon/bind_ticket", Access::LoggedIn, [this](const Call& call) { return bind(call); });
}

void CouponService::reset() {
    std::lock_guard lock(mutex_);
    coupons_.clear();
    boundCodes_.clear();
    nextTicketId_ = kFirstTicketId;
}

nlohmann::json CouponService::state() const {
    std::lock_guard lock(mutex_);
    return {{"coupons", coupons_}, {"boundCodes", boundCodes_}, {"nextTicketId", nextTicketId_}};
}

void CouponService::restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("coupons").get_to(coupons_);
    state.at("boundCodes").get_to(boundCodes_);
    state.at("nextTicketId").get_to(nextTicketId_);
}

CouponService::Coupon CouponService::made(const nlohmann::json& terms, Clock::time_point now) {
    Coupon coupon;
    coupon.terms = terms;
    for (const auto& key : kMakingKeys) coupon.terms.erase(key);
    coupon.status = std::stoi(terms.value("status", "0"));
    coupon.start = now + std::chrono::days(terms.value("from_days", 0));
    coupon.end = now + std::chrono::days(terms.value("to_days", 0));
    coupon.discountCents = centsOf(terms, "discount_price");
    coupon.startCents = centsOf(terms, "start_price");
    return coupon;
}

std::vector<CouponService::Coupon>& CouponService::couponsOf(const std::string& userId) {
    auto [held, isNew] = coupons_.try_emplace(userId);
    if (isNew) {
        auto now = Clock::now();
        for (const auto& terms : starters_) {
            held->second.push_back(made(terms, now));
            held->second.back().ticketId = nextTicketId_++;
        }
    }
    return held->second;
}

CouponService::Coupon* CouponService::find(const std::string& userId, const std::string& ticketId) {
    auto& coupons = couponsOf(userId);
    auto found = std::find_if(coupons.begin(), coupons.end(), [&](const Coupon& coupon) {
        return std::to_string(coupon.ticketId) == ticketId;
    });
    return found == coupons.end() ? nullptr : &*found;
}

bool CouponService::usable(const Coupon& coupon, long long goodsCents, Clock::time_point now) {
    return coupon.status == Usable && coupon.start <= now && now <= coupon.end &&
           coupon.startCents <= goodsCents;
}

// A usable coupon whose end has passed reads as expired.
nlohmann::json CouponService::record(const Coupon& coupon, const std::string& userId, Clock::time_point now) {
    auto status = coupon.status == Usable && coupon.end < now ? Expired : coupon.status;
    auto record = coupon.terms;
    record["ticket_id"] = std::to_string(coupon.ticketId);
    record["user_id"] = userId;
    record["status"] = std::to_string(status);
    record["start_date"] = ChinaTime::text(coupon.start);
    record["end_date"] = ChinaTime::text(coupon.end);
    return record;
}

nlohmann::json CouponService::usableRecords(const std::string& userId, long long goodsCents) {
    auto now = Clock::now();
    auto records = nlohmann::json::array();
    std::lock_guard lock(mutex_);
    for (const auto& coupon : couponsOf(userId))
        if (usable(coupon, goodsCents, now)) records.push_back(record(coupon, userId, now));
    return records;
}

std::optional<long long> CouponService::discountOf(const std::string& userId, const std::string& ticketId,
                                                   long long goodsCents) {
    std::lock_guard lock(mutex_);
    const auto* coupon = find(userId, ticketId);
    if (!coupon || !usable(*coupon, goodsCents, Clock::now())) return std::nullopt;
    return coupon->discountCents;
}

void CouponService::markInUse(const std::string& userId, const std::string& ticketId) {
    std::lock_guard lock(mutex_);
    if (auto* coupon = find(userId, ticketId)) coupon->status = InUse;
}

// Every coupon, whatever its state and whatever "status" asks: the page lists them all. Null when none.
nlohmann::json CouponService::list(const Call& call) {
    auto now = Clock::now();
    auto records = nlohmann::json::array();
    std::lock_guard lock(mutex_);
    for (const auto& coupon : couponsOf(call.userId)) records.push_back(record(coupon, call.userId, now));
    return Envelope::ok(records.empty() ? nlohmann::json() : records);
}

// The code must match exactly: codes are handed out as they are.
nlohmann::json CouponService::bind(const Call& call) {
    auto code = call.requiredField("ticket_code");
    auto terms = bindable_.find(code);
    if (terms == bindable_.end()) throw CallError(EnvelopeCode::BadField, kUnknownCode);
    std::lock_guard lock(mutex_);
    if (!boundCodes_.insert(code).second) throw CallError(EnvelopeCode::BadField, kCodeBound);
    auto coupon = made(terms->second, Clock::now());
    coupon.ticketId = nextTicketId_++;
    coupon.terms["code"] = code;
    couponsOf(call.userId).push_back(std::move(coupon));
    return Envelope::ok({{"msg", "ok"}});
}

}  // namespace demo
