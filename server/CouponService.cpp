/*
 * Keeps each customer's coupons as JSON records in the StateStore, made from the terms in
 * coupons.json. A customer's book opens lazily: couponsOf, find and bind call openBook, which on a
 * customer's first call inserts a coupon_books row and gives the "new_user" coupons. made turns
 * terms into a Coupon: it strips the making keys, converts yuan texts to cents and dates the
 * coupon from now. give assigns the next ticket id and stores the coupon, and record renders it
 * for the client. Bound codes live in their own table, so each code binds once across all
 * customers.
 */
#include "server/CouponService.h"

#include <algorithm>
#include <stdexcept>

#include "server/ChinaTime.h"
#include "server/DataFile.h"
#include "server/Envelope.h"
#include "server/Money.h"

namespace demo {

namespace {

constexpr const char* kUnknownCode = "优惠券编码不存在";
constexpr const char* kCodeBound = "该优惠券已被绑定";

// The data file's keys that only say how a coupon is made; they never go out.
const std::vector<std::string> kMakingKeys = {"ticket_code", "from_days", "to_days", "status"};

// A missing key is read as an empty text; any text Money::cents rejects throws, naming the key.
long long centsOf(const nlohmann::json& terms, const char* key) {
    auto cents = Money::cents(terms.value(key, ""));
    if (!cents) throw std::runtime_error(std::string("coupons.json: ") + key + " is not a yuan text");
    return *cents;
}

}  // namespace

CouponService::CouponService(const std::filesystem::path& dataDir, StateStore& store) : store_(store) {
    // starters_ and bindable_ hold copies of the shared lists. Bindable terms are indexed by their
    // exact "ticket_code", and emplace keeps the first of any repeated code.
    auto data = DataFile::sharedObject(dataDir / "coupons.json");
    starters_ = data->value("new_user", nlohmann::json::array());
    for (const auto& terms : data->value("bindable", nlohmann::json::array()))
        bindable_.emplace(terms.value("ticket_code", ""), terms);
    // Bad amounts stop the server at its start, not a customer's call.
    auto now = Clock::now();
    // Making every coupon once, and discarding the results, checks each amount and status text at
    // start.
    for (const auto& terms : starters_) made(terms, now);
    for (const auto& [code, terms] : bindable_) made(terms, now);
    // Gives the store the coupons table's "coupon" column, ties ticket_id to the record's
    // "/ticketId", and adds a check that parses each record with read().
    store_.readRecordsWith(
        {"coupons", "coupon", {{"ticket_id", "/ticketId"}}, [](const nlohmann::json& stored) {
             (void)read(stored);
         }});
}

// Its terms are the record that goes out, with the coupon's own keys set in it.
CouponService::Coupon CouponService::read(const nlohmann::json& stored) {
    // The intrusive field list requires every field, so a record missing one makes get throw.
    auto coupon = stored.get<Coupon>();
    if (!coupon.terms.is_object()) throw std::runtime_error("its \"terms\" are not an object");
    return coupon;
}

void CouponService::addRoutes(RouteTable& routes) {
    routes.add("coupon/get_list", Access::LoggedIn, [this](const Call& call) { return list(call); });
    routes.add("coupon/bind_ticket", Access::LoggedIn, [this](const Call& call) { return bind(call); });
}

CouponService::Coupon CouponService::made(const nlohmann::json& terms, Clock::time_point now) {
    Coupon coupon;
    coupon.terms = terms;
    // The making keys never appear in a served record. status, from_days and to_days are still
    // read from the original terms below.
    for (const auto& key : kMakingKeys) coupon.terms.erase(key);
    // status is a text in the file, for example "0" for Usable; std::stoi throws on a text that is
    // not a number.
    coupon.status = std::stoi(terms.value("status", "0"));
    // Days are offsets from `now`: from_days 0 and to_days 30 give a coupon valid from now until
    // 30 days on.
    coupon.start = now + std::chrono::days(terms.value("from_days", 0));
    coupon.end = now + std::chrono::days(terms.value("to_days", 0));
    coupon.discountCents = centsOf(terms, "discount_price");
    coupon.startCents = centsOf(terms, "start_price");
    return coupon;
}

void CouponService::openBook(const std::string& userId) {
    // An existing row means the customer already got the starting coupons, so each customer
    // receives them once.
    if (store_.query("SELECT 1 FROM coupon_books WHERE user_id = ?1", userId).next()) return;
    store_.query("INSERT INTO coupon_books (user_id) VALUES (?1)", userId).run();
    auto now = Clock::now();
    // All starters share one `now`, so they carry the same dates.
    for (const auto& terms : starters_) give(userId, made(terms, now));
}

std::vector<CouponService::Coupon> CouponService::couponsOf(const std::string& userId) {
    openBook(userId);
    std::vector<Coupon> coupons;
    auto rows = store_.query("SELECT coupon FROM coupons WHERE user_id = ?1 ORDER BY ticket_id", userId);
    while (rows.next()) coupons.push_back(read(rows.json(0)));
    return coupons;
}

void CouponService::give(const std::string& userId, Coupon coupon) {
    // Each coupon takes the store's next id for "coupons", with kFirstTicketId given as the start.
    coupon.ticketId = store_.nextId("coupons", kFirstTicketId);
    store_
        .query("INSERT INTO coupons (ticket_id, user_id, coupon) VALUES (?1, ?2, ?3)", coupon.ticketId,
               userId, nlohmann::json(coupon))
        .run();
}

std::optional<CouponService::Coupon> CouponService::find(const std::string& userId,
                                                         const std::string& ticketId) {
    openBook(userId);
    // A ticket id that recordIdIn rejects finds nothing rather than failing the call.
    auto id = recordIdIn(ticketId);
    if (!id) return std::nullopt;
    // Matching user_id too means another customer's ticket id finds nothing.
    auto row = store_.query("SELECT coupon FROM coupons WHERE ticket_id = ?1 AND user_id = ?2", *id, userId);
    if (!row.next()) return std::nullopt;
    return read(row.json(0));
}

bool CouponService::usable(const Coupon& coupon, long long goodsCents, Clock::time_point now) {
    // Both ends of the period are inclusive, and the goods must reach the start price. With
    // startCents 10000, goods of 9999 cents are refused and 10000 accepted.
    return coupon.status == Usable && coupon.start <= now && now <= coupon.end &&
           coupon.startCents <= goodsCents;
}

// A usable coupon whose end has passed reads as expired.
nlohmann::json CouponService::record(const Coupon& coupon, const std::string& userId, Clock::time_point now) {
    auto status = coupon.status == Usable && coupon.end < now ? Expired : coupon.status;
    auto record = coupon.terms;
    // Id and status go out as texts, and both dates as China time.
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
    for (const auto& coupon : couponsOf(userId))
        if (usable(coupon, goodsCents, now)) records.push_back(record(coupon, userId, now));
    return records;
}

std::optional<long long> CouponService::discountOf(const std::string& userId, const std::string& ticketId,
                                                   long long goodsCents) {
    auto coupon = find(userId, ticketId);
    // A missing coupon and an unusable one both give nothing.
    if (!coupon || !usable(*coupon, goodsCents, Clock::now())) return std::nullopt;
    return coupon->discountCents;
}

void CouponService::markInUse(const std::string& userId, const std::string& ticketId) {
    auto coupon = find(userId, ticketId);
    // An unknown ticket is ignored.
    if (!coupon) return;
    coupon->status = InUse;
    // find has already checked ownership, so the update matches on ticket_id alone; only the
    // status changes.
    store_
        .query("UPDATE coupons SET coupon = ?2 WHERE ticket_id = ?1", coupon->ticketId,
               nlohmann::json(*coupon))
        .run();
}

// Every coupon, whatever its state and whatever "status" asks: the page lists them all. Null when none.
nlohmann::json CouponService::list(const Call& call) {
    auto now = Clock::now();
    auto records = nlohmann::json::array();
    for (const auto& coupon : couponsOf(call.userId)) records.push_back(record(coupon, call.userId, now));
    return Envelope::ok(records.empty() ? nlohmann::json() : records);
}

// The code must match exactly: codes are handed out as they are.
nlohmann::json CouponService::bind(const Call& call) {
    auto code = call.requiredField("ticket_code");
    auto terms = bindable_.find(code);
    // Only codes from coupons.json's "bindable" list are accepted.
    if (terms == bindable_.end()) throw CallError(EnvelopeCode::BadField, kUnknownCode);
    // Bound codes are shared by all customers, so a code bound by anyone before is refused.
    if (store_.query("SELECT 1 FROM bound_codes WHERE code = ?1", code).next())
        throw CallError(EnvelopeCode::BadField, kCodeBound);
    store_.query("INSERT INTO bound_codes (code) VALUES (?1)", code).run();
    openBook(call.userId);  // the starting coupons come before
    auto coupon = made(terms->second, Clock::now());
    // The bound coupon keeps its code under "code", since made stripped "ticket_code".
    coupon.terms["code"] = code;
    give(call.userId, std::move(coupon));
    return Envelope::ok({{"msg", "ok"}});
}

}  // namespace demo
