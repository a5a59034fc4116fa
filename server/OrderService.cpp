/*
 * Keeps each customer's orders as JSON records in the store and serves the order and score routes.
 * confirm prices the chosen cart lines and shows the terms; add repeats the checks, takes the cart
 * lines, marks the coupon, builds the record, and place() inserts it with its first log entries
 * and its ordered_lines rows. Every later change loads the order, lets changeStatus append log
 * entries, and save() rewrites the whole record. openBook runs before a customer's own reads and
 * first order, placing the sample orders of orders.json once per user. Amounts are whole cents
 * inside and yuan texts in records.
 */
#include "server/OrderService.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>

#include "kit/base/Reversed.h"
#include "server/ChinaTime.h"
#include "server/DataFile.h"
#include "server/Envelope.h"
#include "server/Money.h"

namespace demo {

namespace {

// The texts the client sends for deliver_type and pay_type, compared as strings.
constexpr const char* kPickUp = "1";
constexpr const char* kDelivery = "0";
constexpr const char* kCashOnDelivery = "40";
constexpr const char* kWallet = "20";
constexpr const char* kNoOrder = "订单不存在";
constexpr int kHoursPerDay = 24;
// list takes 10 when page_num is missing or not a number and clamps any value into 1..50.
constexpr long long kDefaultPageSize = 10;
constexpr long long kMaxPageSize = 50;
constexpr int kLowestScore = 1;
constexpr int kHighestScore = 5;

// What the status log says of a change into each state: title, description.
const std::map<int, std::pair<std::string, std::string>> kLogTexts = {
    {OrderService::New, {"订单已提交", "订单已提交，等待商家确认"}},
    {OrderService::AwaitingPayment, {"订单已提交", "订单已提交，请尽快完成支付"}},
    {OrderService::AwaitingShipment, {"商家已接单", "商家正在为您备货"}},
    {OrderService::Shipped, {"订单已发货", "配送员正在为您送货，请保持电话畅通"}},
    {OrderService::Cancelled, {"订单已取消", "订单已取消"}},
    {OrderService::Completed, {"订单已完成", "感谢您的光临，欢迎再次惠顾"}},
};

// A change into state 1 after the order was placed is its payment.
const std::pair<std::string, std::string> kPaidTexts = {"订单已支付", "支付成功，等待商家确认"};

// The states an order passes through to reach `status`, the first included.
std::vector<int> pathTo(int status, bool wallet) {
    // Wallet orders start awaiting payment, the rest start new. Example: a wallet order reaching
    // Completed logs AwaitingPayment, AwaitingShipment, Shipped, Completed; a state not listed
    // logs only itself.
    int first = wallet ? OrderService::AwaitingPayment : OrderService::New;
    switch (status) {
        case OrderService::AwaitingShipment:
            return {first, OrderService::AwaitingShipment};
        case OrderService::Shipped:
            return {first, OrderService::AwaitingShipment, OrderService::Shipped};
        case OrderService::Completed:
            return {first, OrderService::AwaitingShipment, OrderService::Shipped, OrderService::Completed};
        case OrderService::Cancelled:
            return {first, OrderService::Cancelled};
        default:
            return {status};
    }
}

long long epochSeconds(std::chrono::system_clock::time_point when) {
    // Whole seconds since the system clock's epoch, the fraction dropped.
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

// The number an order goes by: when it was placed, then the last four digits of its id.
std::string orderNumber(long long id, std::chrono::system_clock::time_point when) {
    char sequence[16];
    // id % 10000 padded to four digits: id 123456 gives "3456", id 7 gives "0007".
    std::snprintf(sequence, sizeof sequence, "%04lld", id % 10000);
    return ChinaTime::digits(when) + sequence;
}

// A whole number from its text, or none.
std::optional<long long> wholeNumber(const std::string& text) {
    long long value = 0;
    // Unlike Money's digits, a sign is accepted: "-3" gives -3, while "" and "12x" give none.
    auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || last != text.data() + text.size()) return std::nullopt;
    return value;
}

// Server paths of pictures become addresses through the host the caller reached.
void addressPictures(const Call& call, nlohmann::json& line) {
    // Only a line that has the key is rewritten; a gift object gets the same treatment one level
    // down.
    if (line.contains("goods_pic")) line["goods_pic"] = call.siteAddress(line.value("goods_pic", ""));
    if (line.contains("gift") && line["gift"].is_object()) addressPictures(call, line["gift"]);
}

const std::map<int, std::string> kStatusTexts = {
    {OrderService::New, "新订单"},       {OrderService::AwaitingShipment, "待发货"},
    {OrderService::Shipped, "已发货"},   {OrderService::Cancelled, "已取消"},
    {OrderService::Completed, "已完成"}, {OrderService::AwaitingPayment, "待支付"},
};

[[noreturn]] void refuse(const char* msg) {
    // Every refusal here is a BadField error; a wrong order state uses WrongState in
    // requireStatus.
    throw CallError(EnvelopeCode::BadField, msg);
}

}  // namespace

OrderService::OrderService(const std::filesystem::path& dataDir, ShopService& shops,
                           const GoodsService& goods, CartService& carts, CouponService& coupons,
                           AddressService& addresses, StateStore& store)
    : shops_(shops), goods_(goods), carts_(carts), coupons_(coupons), addresses_(addresses), store_(store) {
    // checkout.json supplies the default delivery hours, each shop's own hours and the cash-only
    // shops.
    auto data = DataFile::sharedObject(dataDir / "checkout.json");
    auto hoursOf = [](const nlohmann::json& entry) {
        // A missing from or to is 0; with both 0, bookHours gives no slot.
        return Hours{entry.value("from", 0), entry.value("to", 0)};
    };
    hours_ = hoursOf(data->value("delivery_hours", nlohmann::json::object()));
    auto shopHours = data->value("shop_delivery_hours", nlohmann::json::object());
    for (const auto& [shopId, entry] : shopHours.items()) shopHours_.emplace(shopId, hoursOf(entry));
    cashOnlyShops_ = data->value("cash_only_shops", std::set<std::string>{});
    // orders.json supplies the seed orders' consignee, the score tags and the seeds themselves.
    auto orders = DataFile::sharedObject(dataDir / "orders.json");
    consignee_ = orders->value("consignee", nlohmann::json::object());
    scoreTags_ = orders->value("score_tags", nlohmann::json::array());
    for (const auto& entry : orders->value("seeds", nlohmann::json::array())) {
        // Each seed defaults to a new, unrated, cash-on-delivery delivery order dated now.
        Seed seed{entry.value("shop_id", ""),
                  {},
                  entry.value("status", int(New)),
                  entry.value("score", "0"),
                  entry.value("deliver_type", kDelivery),
                  entry.value("pay_type", kCashOnDelivery),
                  entry.value("hours_ago", 0LL)};
        for (const auto& line : entry.value("lines", nlohmann::json::array()))
            seed.lines.emplace_back(line.at(0).get<std::string>(), line.at(1).get<long long>());
        seeds_.push_back(std::move(seed));
    }
    // Registers the orders table with id and order_no taken from the stored JSON; the callback
    // runs read(), so a record the service could not read throws.
    store_.readRecordsWith({"orders",
                            "value",
                            {{"id", "/id"}, {"order_no", "/record/order_no"}},
                            [](const nlohmann::json& stored) { (void)read(stored); }});
}

// Its record is the detail that goes out, with the state set in it; the texts the service reads from
// it (its number, payment, rating and the lines' pictures) must be texts.
OrderService::Order OrderService::read(const nlohmann::json& stored) {
    auto order = stored.get<Order>();
    // The service later reads these keys with value(key, ""), which throws when the stored type
    // differs, so they are checked as texts here.
    auto requireTexts = [](const nlohmann::json& object, std::initializer_list<const char*> keys) {
        if (!object.is_object()) throw std::runtime_error("a part of its record is not an object");
        for (const auto* key : keys)
            if (object.contains(key) && !object[key].is_string())
                throw std::runtime_error(std::string("its \"") + key + "\" is not a text");
    };
    requireTexts(order.record, {"order_no", "pay_type", "score"});
    auto lines = order.record.value("goods_list", nlohmann::json::array());
    // A missing goods_list becomes an empty array; a null one is let through, and iterating null
    // visits nothing.
    if (!lines.is_array() && !lines.is_null()) throw std::runtime_error("its \"goods_list\" is not a list");
    for (const auto& line : lines) {
        requireTexts(line, {"goods_pic"});
        if (line.contains("gift") && line["gift"].is_object()) requireTexts(line["gift"], {"goods_pic"});
    }
    return order;
}

void OrderService::addRoutes(RouteTable& routes) {
    routes.add("order/confirm", Access::LoggedIn, [this](const Call& call) { return confirm(call); });
    routes.add("order/add", Access::LoggedIn, [this](const Call& call) { return add(call); });
    routes.add("order/detail", Access::LoggedIn, [this](const Call& call) { return detail(call); });
    // Turns a member handler into a route lambda bound to this service.
    auto route = [this](nlohmann::json (OrderService::*handler)(const Call&)) {
        return [this, handler](const Call& call) { return (this->*handler)(call); };
    };
    routes.add("order/get_list", Access::LoggedIn, route(&OrderService::list));
    routes.add("order/cancel", Access::LoggedIn, route(&OrderService::cancel));
    routes.add("order/complete", Access::LoggedIn, route(&OrderService::complete));
    routes.add("order/del", Access::LoggedIn, route(&OrderService::remove));
    routes.add("order/status_log", Access::LoggedIn, route(&OrderService::statusLog));
    routes.add("score/get_option", Access::LoggedIn, route(&OrderService::scoreOptions));
    routes.add("score/add", Access::LoggedIn, route(&OrderService::addScore));
}

// "cart_ids": cart line ids joined with ","; an id named twice counts once.
std::vector<long long> OrderService::cartIdsOf(const Call& call) const {
    auto text = call.requiredField("cart_ids");
    std::vector<long long> ids;
    std::size_t start = 0;
    // Every piece between commas is parsed, the last included, so an empty text or a trailing
    // comma yields an empty piece and refuses. Example: "5,7,5" gives [5, 7]; "5,,7" and "0"
    // refuse.
    while (start <= text.size()) {
        auto end = std::min(text.find(',', start), text.size());
        long long id = 0;
        auto [last, error] = std::from_chars(text.data() + start, text.data() + end, id);
        if (error != std::errc() || last != text.data() + end || id <= 0) refuse("购物车商品错误");
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

// The shop's own delivery terms; the activity's gifts and coupon discount as the cart showed them,
// unless the customer declined the activity there.
OrderService::Pricing OrderService::price(const std::string& shopId, const Lines& lines,
                                          const std::string& actTicket) const {
    Pricing pricing;
    // The goods total is each line's cart price times its count; the post fee comes from the
    // shop's delivery terms for that total.
    for (const auto& line : lines) pricing.goods += line.priceCents * line.count;
    pricing.postFee = ShopService::deliveryTermsOf(shops_.shopWith(shopId)).feeFor(pricing.goods);
    const auto& activities = carts_.activities();
    pricing.activity = activities.isTakenBy(shopId, actTicket);
    // Without the activity there is no discount and no gift.
    if (!pricing.activity) return pricing;
    pricing.discount = activities.discountFor(shopId, pricing.goods);
    // The gift count is summed from each line's split of its own count.
    for (const auto& line : lines) pricing.gifts += activities.split(shopId, line.goodsId, line.count).gifts;
    return pricing;
}

long long OrderService::payable(const Pricing& pricing, bool pickUp, long long couponCents) {
    // Pick-up skips the post fee and the coupon comes off last. Example: goods 3000, discount 500,
    // fee 400, coupon 1000 gives 1900 delivered and 1500 picked up; a coupon of 3500 gives 0.
    auto cents = pricing.goods - pricing.discount + (pickUp ? 0 : pricing.postFee) - couponCents;
    return std::max(0LL, cents);
}

// One "HH:00-HH:00" slot a whole hour.
nlohmann::json OrderService::bookHours(const std::string& shopId) const {
    auto special = shopHours_.find(shopId);
    // A shop's own hours take the place of the default.
    auto hours = special == shopHours_.end() ? hours_ : special->second;
    auto slots = nlohmann::json::array();
    // Hours wrap past midnight: from 22 to 2 gives 22:00-23:00, 23:00-00:00, 00:00-01:00,
    // 01:00-02:00.
    for (int hour = hours.from; hour != hours.to; hour = (hour + 1) % kHoursPerDay) {
        char slot[16];
        std::snprintf(slot, sizeof slot, "%02d:00-%02d:00", hour, (hour + 1) % kHoursPerDay);
        slots.push_back(slot);
    }
    return slots;
}

nlohmann::json OrderService::goodsLine(const nlohmann::json& shop, const CartService::Line& line,
                                       long long count) const {
    const auto* item = goods_.itemIn(shop, line.goodsId);
    // An item the shop no longer lists still gives a line, with empty texts and the cart's price.
    const auto& goods = item ? item->record : nlohmann::json::object();
    // The cart line's price is written as both price and goods_price.
    auto price = Money::yuan(line.priceCents);
    return {{"type", "1"},
            {"goods_id", line.goodsId},
            {"goods_name", goods.value("goods_name", "")},
            {"goods_pic", goods.value("goods_pic", "")},
            {"price", price},
            {"goods_price", price},
            {"count", std::to_string(count)},
            {"goods_unit", goods.value("goods_unit", "")},
            {"goods_weight", goods.value("goods_weight", "")},
            {"goods_pungent", goods.value("goods_pungent", "")}};
}

// A gift costs nothing.
nlohmann::json OrderService::giftLine(const std::string& shopId, long long count) const {
    const auto* activity = carts_.activities().of(shopId);
    // Without an activity the gift line has empty ids and names.
    const auto& gift = activity ? activity->gift : nlohmann::json::object();
    return {{"type", "0"},
            {"goods_id", gift.value("goods_id", "")},
            {"goods_name", gift.value("goods_name", "")},
            {"goods_pic", gift.value("goods_pic", "")},
            {"price", "0"},
            {"goods_price", "0"},
            {"count", std::to_string(count)},
            {"goods_unit", gift.value("goods_unit", "")},
            {"goods_weight", gift.value("goods_weight", "")},
            {"goods_pungent", gift.value("goods_pungent", "")}};
}

// The order's lines as the cart shows them: with the activity, the pairs of an item it covers carry
// their gift and the rest of the item follows as a line of its own.
nlohmann::json OrderService::orderLines(const std::string& userId, const nlohmann::json& shop,
                                        const Lines& lines, const Pricing& pricing,
                                        const std::string& orderNo) const {
    auto shopId = shop.value("shop_id", "");
    auto list = nlohmann::json::array();
    // detail_id is list.size() + 1 at the call; a gift is stamped before its line is pushed, so it
    // shares its line's detail_id.
    auto stamped = [&](nlohmann::json record) {
        record.update(
            {{"order_no", orderNo}, {"user_id", userId}, {"detail_id", std::to_string(list.size() + 1)}});
        return record;
    };
    for (const auto& line : lines) {
        auto split = CartActivities::Split{};
        // Without the activity the split keeps its default values and the whole count goes to the
        // plain line.
        if (pricing.activity) split = carts_.activities().split(shopId, line.goodsId, line.count);
        auto [withGifts, gifts] = split;
        // Example: a count of 5 with 4 covered and 2 gifts gives a line of 4 carrying a gift of 2,
        // then a line of 1 whose gift is null.
        if (gifts > 0) {
            auto record = stamped(goodsLine(shop, line, withGifts));
            record["gift"] = stamped(giftLine(shopId, gifts));
            list.push_back(std::move(record));
        }
        if (line.count > withGifts) {
            auto record = stamped(goodsLine(shop, line, line.count - withGifts));
            record["gift"] = nullptr;
            list.push_back(std::move(record));
        }
    }
    return list;
}

// Who receives the order: the address's consignee; a pick-up may name someone else, and needs a name
// and a phone from one or the other.
nlohmann::json OrderService::consignee(const Call& call, bool pickUp) const {
    // The address is looked up for pick-up too; a null address is accepted only there.
    auto address = addresses_.addressOf(call.userId, call.field("address_id"));
    if (!pickUp && address.is_null()) refuse("请选择收货地址");
    auto fromAddress = [&](const char* key) {
        return address.is_null() ? std::string() : address.value(key, "");
    };
    // For pick-up the call's name and phone win and the address fills whichever is empty; delivery
    // takes both from the address.
    auto name = pickUp ? call.field("user_name") : "";
    auto phone = pickUp ? call.field("telphone") : "";
    if (name.empty()) name = fromAddress("username");
    if (phone.empty()) phone = fromAddress("phone");
    if (name.empty()) refuse("请输入您的姓名");
    if (phone.empty()) refuse("请输入您的电话");
    return {{"user_name", name},
            {"mobile", phone},
            {"province", fromAddress("provincename")},
            {"city", fromAddress("cityname")},
            {"district", fromAddress("district")},
            {"address", fromAddress("address")}};
}

void OrderService::refuseOrderedLines(const std::string& userId, const std::vector<long long>& cartIds) {
    // One cart line already tied to an order of this user refuses the whole call.
    for (auto cartId : cartIds)
        if (store_.query("SELECT 1 FROM ordered_lines WHERE cart_id = ?1 AND user_id = ?2", cartId, userId)
                .next())
            refuse("该商品已下单");
}

nlohmann::json OrderService::detailRecord(const Call& call, const Order& order) {
    // Works on a copy: picture paths become addresses and the status number and its text are set.
    // A record without goods_list gains a null one in the copy; an unknown status gets an empty
    // text.
    auto record = order.record;
    for (auto& line : record["goods_list"]) addressPictures(call, line);
    auto text = kStatusTexts.find(order.status);
    record["order_status"] = order.status;
    record["order_status_description"] = text == kStatusTexts.end() ? "" : text->second;
    return record;
}

nlohmann::json OrderService::confirm(const Call& call) {
    const auto& shop = shops_.requestedShop(call);
    auto shopId = shop.value("shop_id", "");
    // The same lines and pricing as add, but the order tables are not touched; only the address is
    // marked used.
    auto lines = carts_.linesOf(call.userId, shopId, cartIdsOf(call));
    auto pricing = price(shopId, lines, call.field("act_ticket"));
    auto goodsList = nlohmann::json::array();
    for (const auto& line : lines) {
        auto record = goodsLine(shop, line, line.count);
        addressPictures(call, record);
        record["cart_id"] = line.cartId;
        goodsList.push_back(std::move(record));
    }
    auto gifts = nlohmann::json::array();
    // All gifts are shown as one gift line with the summed count.
    if (pricing.gifts > 0) {
        gifts.push_back(giftLine(shopId, pricing.gifts));
        addressPictures(call, gifts.back());
    }
    addresses_.markUsed(call.userId, call.field("address_id"));
    return Envelope::ok(
        {{"book_hour", bookHours(shopId)},
         {"ticket_list", coupons_.usableRecords(call.userId, pricing.goods)},
         {"tips", ShopService::deliveryTermsOf(shop).promise()},
         {"pay_status", cashOnlyShops_.contains(shopId) ? "0" : "1"},
         {"goods_amount", Money::yuan(pricing.goods)},
         {"post_fee", Money::yuan(pricing.postFee)},
         {"discount", Money::yuan(pricing.discount)},
         {"goods_list", std::move(goodsList)},
         {"gift_goods", std::move(gifts)},
         {"total_amount", Money::yuan(payable(pricing, call.field("deliver_type") == kPickUp, 0))}});
}

// Every check comes before anything changes; one order is placed at a time.
nlohmann::json OrderService::add(const Call& call) {
    const auto& shop = shops_.requestedShop(call);
    auto shopId = shop.value("shop_id", "");
    auto cartIds = cartIdsOf(call);
    auto deliverType = call.requiredField("deliver_type");
    if (deliverType != kPickUp && deliverType != kDelivery) refuse("配送方式错误");
    bool pickUp = deliverType == kPickUp;
    auto payType = call.requiredField("pay_type");
    if (payType != kCashOnDelivery && payType != kWallet) refuse("支付方式错误");
    if (payType == kWallet && cashOnlyShops_.contains(shopId)) refuse("本店不支持支付宝支付");
    auto record = consignee(call, pickUp);

    openBook(call.userId);  // a new customer's seeds come before the first order of their own
    // Checked before takeLines, so sending the same cart ids again fails here.
    refuseOrderedLines(call.userId, cartIds);
    auto lines = carts_.linesOf(call.userId, shopId, cartIds);
    auto pricing = price(shopId, lines, call.field("act_ticket"));
    auto ticketId = call.field("ticket_id");
    long long couponCents = 0;
    if (!ticketId.empty()) {
        // No discount means the coupon cannot be used on this goods total, refused before the cart
        // changes.
        auto discount = coupons_.discountOf(call.userId, ticketId, pricing.goods);
        if (!discount) refuse("优惠券不可用");
        couponCents = *discount;
    }
    (void)carts_.takeLines(call.userId, shopId, cartIds);  // the lines priced above, checked again as they go
    // The coupon is marked only after the cart lines are taken, the last step that can refuse.
    if (!ticketId.empty()) coupons_.markInUse(call.userId, ticketId);

    auto now = std::chrono::system_clock::now();
    // The id is taken before the number, which ends with the id's last four digits.
    auto id = store_.nextId("orders");
    auto orderNo = orderNumber(id, now);
    auto bookTime = call.field("book_time");
    // A book time that is empty or only blanks becomes empty for pick-up and the fixed delivery
    // text otherwise.
    if (bookTime.find_first_not_of(' ') == std::string::npos) bookTime = pickUp ? "" : "即时送货";
    long long goodsCount = 0;
    for (const auto& line : lines) goodsCount += line.count;
    const auto* activity = carts_.activities().of(shopId);
    // Not 0 when the order takes the activity: its coupon, or the activity of a shop without one.
    std::string activityMark = "0";
    // With an activity that has no coupon the mark is its id, otherwise the act ticket the call
    // sent.
    if (pricing.activity) activityMark = activity->ticket.is_null() ? activity->id : call.field("act_ticket");
    // discount records the activity's and the coupon's cents together; total_paid starts at 0 and
    // pick-up records no post fee.
    record.update({{"order_no", orderNo},
                   {"user_id", call.userId},
                   {"shop_id", shopId},
                   {"shop_name", shop.value("shop_name", "")},
                   {"shop_phone", shop.value("shop_orderphone1", "")},
                   {"book_time", bookTime},
                   {"deliver_type", deliverType},
                   {"user_messge", call.field("message")},
                   {"goods_amount", Money::yuan(pricing.goods)},
                   {"post_fee", Money::yuan(pickUp ? 0 : pricing.postFee)},
                   {"discount", Money::yuan(pricing.discount + couponCents)},
                   {"total_amount", Money::yuan(payable(pricing, pickUp, couponCents))},
                   {"total_paid", Money::yuan(0)},
                   {"goods_list", orderLines(call.userId, shop, lines, pricing, orderNo)},
                   {"goods_num", std::to_string(goodsCount)},
                   {"gift_num", std::to_string(pricing.gifts)},
                   {"total_quantity", std::to_string(goodsCount + pricing.gifts)},
                   {"score", "0"},
                   {"pay_status", "0"},
                   {"pay_type", payType},
                   {"pay_time", ""},
                   {"act_ticket", activityMark},
                   {"act_tips", pricing.activity ? activity->tips[CartActivities::kOutsideTip] : ""}});
    // place() logs the first state and records the cart ids as ordered.
    place({call.userId, payType == kWallet ? AwaitingPayment : New, cartIds, std::move(record), id}, now);
    addresses_.markUsed(call.userId, call.field("address_id"));

    // vshop_id is "0" when the shop is already a favourite of the customer.
    nlohmann::json answer = {{"order_no", orderNo},
                             {"vshop_id", shops_.isFavourite(call.userId, shopId) ? "0" : shopId}};
    // The share's url becomes an address through the host the caller reached.
    if (activity && !activity->share.is_null()) {
        answer["share"] = activity->share;
        answer["share"]["url"] = call.siteAddress(activity->share.value("url", ""));
    }
    return Envelope::ok(std::move(answer));
}

bool OrderService::useOrder(const std::string& orderNo, const OrderUse& use) {
    // The lookup is by number alone, whoever owns the order, and opens no book.
    auto row = store_.query("SELECT value FROM orders WHERE order_no = ?1 ORDER BY id LIMIT 1", orderNo);
    if (!row.next()) return false;
    auto order = read(row.json(0));
    auto record = order.record;
    int status = order.status;
    // The callback gets the owner, a copy of the status and a copy of the record.
    use(order.userId, status, record);
    // Nothing is written when both come back unchanged.
    if (status == order.status && record == order.record) return true;
    order.record = std::move(record);
    // A new status is logged as a single step at the current time, then the whole order is saved.
    if (status != order.status) changeStatus(order, status, std::chrono::system_clock::now());
    save(order);
    return true;
}

nlohmann::json OrderService::detail(const Call& call) {
    return Envelope::ok(detailRecord(call, ownOrder(call)));
}

// ---- the customer's orders

void OrderService::openBook(const std::string& userId) {
    // One order_books row per customer marks the seeds as placed.
    if (store_.query("SELECT 1 FROM order_books WHERE user_id = ?1", userId).next()) return;
    store_.query("INSERT INTO order_books (user_id) VALUES (?1)", userId).run();
    auto now = std::chrono::system_clock::now();
    for (const auto& seed : seeds_) {
        // Each seed is dated hoursAgo before now and gets its own id.
        auto when = now - std::chrono::hours(seed.hoursAgo);
        place(seeded(userId, seed, store_.nextId("orders"), when), when);
    }
}

std::optional<OrderService::Order> OrderService::find(const std::string& userId, const std::string& orderNo) {
    // The book is opened first, so a new customer's seeds can be found.
    openBook(userId);
    auto row = store_.query(
        "SELECT value FROM orders WHERE order_no = ?1 AND user_id = ?2 ORDER BY id LIMIT 1", orderNo, userId);
    if (!row.next()) return std::nullopt;
    return read(row.json(0));
}

OrderService::Order OrderService::ownOrder(const Call& call) {
    auto order = find(call.userId, call.requiredField("order_no"));
    if (!order) refuse(kNoOrder);
    return std::move(*order);
}

// Gives the order its placing time and logs its first state; its lines count as ordered.
void OrderService::place(Order order, std::chrono::system_clock::time_point when) {
    // order_id mirrors id as text; add_time is the placing moment in epoch seconds.
    order.record["order_id"] = std::to_string(order.id);
    order.record["add_time"] = std::to_string(epochSeconds(when));
    int status = order.status;
    // An empty log makes changeStatus log the whole path to the status, ending at `when`.
    order.log.clear();
    changeStatus(order, status, when);
    store_
        .query("INSERT INTO orders (id, user_id, order_no, value) VALUES (?1, ?2, ?3, ?4)", order.id,
               order.userId, order.record.value("order_no", ""), nlohmann::json(order))
        .run();
    // One ordered_lines row per cart id; seeded orders carry none.
    for (auto cartId : order.cartIds)
        store_
            .query("INSERT INTO ordered_lines (cart_id, user_id, order_id) VALUES (?1, ?2, ?3)", cartId,
                   order.userId, order.id)
            .run();
}

void OrderService::save(const Order& order) {
    // The whole JSON is rewritten; the order_no and user_id columns stay as inserted.
    store_.query("UPDATE orders SET value = ?2 WHERE id = ?1", order.id, nlohmann::json(order)).run();
}

// A seed as if it had been placed from the cart at `when` and then moved through its states; call
// place() on it.
OrderService::Order OrderService::seeded(const std::string& userId, const Seed& seed, long long id,
                                         std::chrono::system_clock::time_point when) const {
    const auto& shop = shops_.shopWith(seed.shopId);
    Lines lines;
    for (const auto& [goodsId, count] : seed.lines) {
        const auto* item = goods_.itemIn(shop, goodsId);
        // Seed lines carry cart id 0 and the shop's current price, 0 for an item the shop lacks.
        lines.push_back({0, goodsId, item ? item->priceCents : 0, count, {}});
    }
    bool pickUp = seed.deliverType == kPickUp;
    // Priced without an act ticket; orderLines gets a default Pricing, so no line is split for
    // gifts.
    auto pricing = price(seed.shopId, lines, "");
    auto orderNo = orderNumber(id, when);
    long long goodsCount = 0;
    for (const auto& line : lines) goodsCount += line.count;
    // The consignee comes from orders.json, not from the customer's addresses.
    auto record = consignee_;
    record.update(
        {{"order_no", orderNo},
         {"user_id", userId},
         {"shop_id", seed.shopId},
         {"shop_name", shop.value("shop_name", "")},
         {"shop_phone", shop.value("shop_orderphone1", "")},
         {"book_time", pickUp ? "" : "即时送货"},
         {"deliver_type", seed.deliverType},
         {"user_messge", ""},
         {"goods_amount", Money::yuan(pricing.goods)},
         {"post_fee", Money::yuan(pickUp ? 0 : pricing.postFee)},
         {"discount", Money::yuan(0)},
         {"total_amount", Money::yuan(payable(pricing, pickUp, 0))},
         {"total_paid", Money::yuan(seed.status == AwaitingPayment ? 0 : payable(pricing, pickUp, 0))},
         {"goods_list", orderLines(userId, shop, lines, {}, orderNo)},
         {"goods_num", std::to_string(goodsCount)},
         {"gift_num", "0"},
         {"total_quantity", std::to_string(goodsCount)},
         {"score", seed.score},
         {"pay_status", seed.status == AwaitingPayment ? "0" : "1"},
         {"pay_type", seed.payType},
         {"pay_time", ""},
         {"act_ticket", "0"},
         {"act_tips", ""}});
    // No cart ids, so placing a seed adds no ordered_lines rows.
    return {userId, seed.status, {}, std::move(record), id};
}

// Logs the order's way into `status`, the states in between included, ten minutes a step before `when`.
void OrderService::changeStatus(Order& order, int status, std::chrono::system_clock::time_point when) {
    // An empty log means the order is being placed and its whole path is logged; otherwise only
    // the new state is, and a step into New later takes the paid texts.
    bool placed = order.log.empty();
    auto steps =
        placed ? pathTo(status, order.record.value("pay_type", "") == kWallet) : std::vector<int>{status};
    // Steps are ten minutes apart and the last lands on `when`. Example: three steps at 12:30 are
    // logged at 12:10, 12:20 and 12:30.
    auto at = when - std::chrono::minutes(10) * int(steps.size() - 1);
    for (int step : steps) {
        auto known = kLogTexts.find(step);
        auto texts = known == kLogTexts.end() ? std::pair<std::string, std::string>() : known->second;
        if (!placed && step == New) texts = kPaidTexts;
        // Each entry takes a fresh id from the order log counter.
        order.log.push_back({{"log_id", std::to_string(store_.nextId("order log"))},
                             {"order_no", order.record.value("order_no", "")},
                             {"log_info", texts.first},
                             {"oper_type", std::to_string(step)},
                             {"log_desc", texts.second},
                             {"add_time", std::to_string(epochSeconds(at))}});
        at += std::chrono::minutes(10);
    }
    order.status = status;
}

void OrderService::requireStatus(const Order& order, std::initializer_list<int> allowed,
                                 const char* msg) const {
    // A state outside `allowed` answers WrongState with `msg`.
    if (std::ranges::find(allowed, order.status) == allowed.end())
        throw CallError(EnvelopeCode::WrongState, msg);
}

bool OrderService::setStatus(const std::string& userId, const std::string& orderNo, int status) {
    // No check of the current state here: the step is logged at now and saved. False when the user
    // has no order with that number.
    auto order = find(userId, orderNo);
    if (!order) return false;
    changeStatus(*order, status, std::chrono::system_clock::now());
    save(*order);
    return true;
}

void OrderService::seedOrders(const std::string& userId, int count) {
    // The book row is made without seeding, so openBook adds no usual seeds later.
    store_.query("INSERT OR IGNORE INTO order_books (user_id) VALUES (?1)", userId).run();
    store_.query("DELETE FROM orders WHERE user_id = ?1", userId).run();
    store_.query("DELETE FROM ordered_lines WHERE user_id = ?1", userId).run();
    // With no seeds the user is left with no orders.
    if (seeds_.empty()) return;
    auto now = std::chrono::system_clock::now();
    for (int i = 0; i < count; ++i) {
        // Seeds are reused in turn: three orders from two seeds use seeds 0, 1, 0.
        auto seed = seeds_[std::size_t(i) % seeds_.size()];
        seed.status = New;
        seed.score = std::string("0");  // a literal assigned here sets off a false alarm of GCC 12
        seed.payType = kCashOnDelivery;
        // One minute apart, the last at now: count 3 gives now-2, now-1 and now minutes.
        auto when = now - std::chrono::minutes(count - 1 - i);
        place(seeded(userId, seed, store_.nextId("orders"), when), when);
    }
}

// "order_id" (optional) is the cursor: the page holds the orders placed before that one. Null when
// there are none.
nlohmann::json OrderService::list(const Call& call) {
    // Ids grow as orders are placed, so id < cursor taken in descending order pages back from the
    // newest.
    auto cursor = call.field("order_id");
    auto before = cursor.empty() ? std::optional<long long>() : wholeNumber(cursor);
    if (!cursor.empty() && !before) refuse("order_id错误");
    auto size = wholeNumber(call.field("page_num")).value_or(kDefaultPageSize);
    // Example: page_num "0" gives 1, "99" gives 50.
    size = std::clamp(size, 1LL, kMaxPageSize);
    bool withGoods = call.field("goods_visible") == "1";

    openBook(call.userId);
    auto page = nlohmann::json::array();
    auto rows =
        store_.query("SELECT value FROM orders WHERE user_id = ?1 AND id < ?2 ORDER BY id DESC LIMIT ?3",
                     call.userId, before.value_or(std::numeric_limits<long long>::max()), size);
    while (rows.next()) {
        auto record = detailRecord(call, read(rows.json(0)));
        // The lines are sent only when goods_visible is "1".
        if (!withGoods) record.erase("goods_list");
        page.push_back(std::move(record));
    }
    return Envelope::ok(page.empty() ? nlohmann::json() : std::move(page));
}

nlohmann::json OrderService::cancel(const Call& call) {
    auto order = ownOrder(call);
    // Only a new order or one awaiting payment can be cancelled.
    requireStatus(order, {New, AwaitingPayment}, "该订单不能取消");
    changeStatus(order, Cancelled, std::chrono::system_clock::now());
    save(order);
    return Envelope::ok({{"msg", "ok"}});
}

nlohmann::json OrderService::complete(const Call& call) {
    auto order = ownOrder(call);
    // Only a shipped order can be completed.
    requireStatus(order, {Shipped}, "该订单还未发货");
    changeStatus(order, Completed, std::chrono::system_clock::now());
    save(order);
    return Envelope::ok({{"msg", "ok"}});
}

nlohmann::json OrderService::remove(const Call& call) {
    auto order = ownOrder(call);
    requireStatus(order, {Cancelled, Completed}, "该订单不能删除");
    // Allowed only once cancelled or completed; its cart ids no longer count as ordered.
    store_.query("DELETE FROM orders WHERE id = ?1", order.id).run();
    store_.query("DELETE FROM ordered_lines WHERE order_id = ?1", order.id).run();
    return Envelope::ok({{"msg", "ok"}});
}

// Newest first; "add_time" in seconds since 1970.
nlohmann::json OrderService::statusLog(const Call& call) {
    auto order = ownOrder(call);
    auto log = nlohmann::json::array();
    // The log is kept oldest first, so it is reversed here.
    for (const auto& entry : kit::reversed(order.log)) log.push_back(entry);
    return Envelope::ok(std::move(log));
}

nlohmann::json OrderService::scoreOptions(const Call& call) {
    (void)ownOrder(call);
    return Envelope::ok({{"tag", scoreTags_}});
}

// A completed order is rated once, 1 to 5; "tag" names chosen tags, joined with ",".
nlohmann::json OrderService::addScore(const Call& call) {
    // The score is checked before the order is looked up, so a bad score refuses even for an
    // unknown order.
    auto score = wholeNumber(call.requiredField("score"));
    if (!score || *score < kLowestScore || *score > kHighestScore) refuse("评分错误");
    auto order = ownOrder(call);
    requireStatus(order, {Completed}, "该订单还不能评价");
    // A stored score other than 0 means rated; a stored score that is not a number counts as 0.
    if (wholeNumber(order.record.value("score", "0")).value_or(0) != 0)
        throw CallError(EnvelopeCode::WrongState, "该订单已评价");
    order.record["score"] = std::to_string(*score);
    order.record["score_tag"] = call.field("tag");
    order.record["score_content"] = call.field("content");
    save(order);
    return Envelope::ok({{"msg", "ok"}});
}

}  // namespace demo
