#include "server/OrderService.h"

#include "server/ChinaTime.h"
#include "server/DataFile.h"
#include "server/Envelope.h"
#include "server/Money.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace demo {

namespace {

constexpr const char* kPickUp = "1";
constexpr const char* kDelivery = "0";
constexpr const char* kCashOnDelivery = "40";
constexpr const char* kWallet = "20";
constexpr const char* kNoOrder = "订单不存在";
constexpr int kHoursPerDay = 24;

const std::map<int, std::string> kStatusTexts = {
    {OrderService::New, "新订单"},       {OrderService::AwaitingShipment, "待发货"},
    {OrderService::Shipped, "已发货"},   {OrderService::Cancelled, "已取消"},
    {OrderService::Completed, "已完成"}, {OrderService::AwaitingPayment, "待支付"},
};

long long centsOf(const nlohmann::json& data, const char* key) {
    auto cents = Money::cents(data.value(key, ""));
    if (!cents) throw std::runtime_error(std::string("checkout.json: ") + key + " is not a yuan text");
    return *cents;
}

[[noreturn]] void refuse(const char* msg) {
    throw CallError(EnvelopeCode::BadField, msg);
}

}  // namespace

OrderService::OrderService(const std::filesystem::path& dataDir, const ShopService& shops, const GoodsService& goods,
                           CartService& carts, CouponService& coupons, AddressService& addresses)
    : shops_(shops), goods_(goods), carts_(carts), coupons_(coupons), addresses_(addresses) {
    auto data = DataFile::readObject(dataDir / "checkout.json");
    postFee_ = centsOf(data, "post_fee");
    freePostAbove_ = centsOf(data, "free_post_above");
    tips_ = data.value("tips", "");
    auto hoursOf = [](const nlohmann::json& entry) { return Hours{entry.value("from", 0), entry.value("to", 0)}; };
    hours_ = hoursOf(data.value("delivery_hours", nlohmann::json::object()));
    auto shopHours = data.value("shop_delivery_hours", nlohmann::json::object());
    for (const auto& [shopId, entry] : shopHours.items()) shopHours_.emplace(shopId, hoursOf(entry));
    cashOnlyShops_ = data.value("cash_only_shops", std::set<std::string>{});
}

void OrderService::addRoutes(RouteTable& routes) {
    routes.add("order/confirm", Access::LoggedIn, [this](const Call& call) { return confirm(call); });
    routes.add("order/add", Access::LoggedIn, [this](const Call& call) { return add(call); });
    routes.add("order/detail", Access::LoggedIn, [this](const Call& call) { return detail(call); });
}

void OrderService::reset() {
    std::lock_guard lock(mutex_);
    orders_.clear();
    nextOrderId_ = 1;
}

// "cart_ids": cart line ids joined with ","; an id named twice counts once.
std::vector<long long> OrderService::cartIdsOf(const Call& call) const {
    auto text = call.requiredField("cart_ids");
    std::vector<long long> ids;
    std::size_t start = 0;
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

// The activity coupon applies when the order names the shop's coupon and its goods reach the
// coupon's start price.
OrderService::Pricing OrderService::price(const std::string& shopId, const Lines& lines,
                                          const std::string& actTicket) const {
    Pricing pricing;
    for (const auto& line : lines) pricing.goods += line.priceCents * line.count;
    pricing.postFee = pricing.goods > freePostAbove_ ? 0 : postFee_;
    const auto& activities = carts_.activities();
    auto ticket = activities.ticket(shopId, std::chrono::system_clock::now());
    if (ticket.is_null() || actTicket.empty() || actTicket != ticket.value("ticket_id", "")) return pricing;
    if (pricing.goods < Money::cents(ticket.value("start_price", "")).value_or(0)) return pricing;
    pricing.activity = true;
    pricing.discount = Money::cents(ticket.value("discount_price", "")).value_or(0);
    for (const auto& line : lines) pricing.gifts += activities.giftsFor(shopId, line.goodsId, line.count);
    return pricing;
}

long long OrderService::payable(const Pricing& pricing, bool pickUp, long long couponCents) {
    auto cents = pricing.goods - pricing.discount + (pickUp ? 0 : pricing.postFee) - couponCents;
    return std::max(0LL, cents);
}

// One "HH:00-HH:00" slot a whole hour.
nlohmann::json OrderService::bookHours(const std::string& shopId) const {
    auto special = shopHours_.find(shopId);
    auto hours = special == shopHours_.end() ? hours_ : special->second;
    auto slots = nlohmann::json::array();
    for (int hour = hours.from; hour != hours.to; hour = (hour + 1) % kHoursPerDay) {
        char slot[16];
        std::snprintf(slot, sizeof slot, "%02d:00-%02d:00", hour, (hour + 1) % kHoursPerDay);
        slots.push_back(slot);
    }
    return slots;
}

nlohmann::json OrderService::goodsLine(const Call& call, const nlohmann::json& shop, const CartService::Line& line,
                                       long long count) const {
    const auto* item = goods_.itemIn(shop, line.goodsId);
    const auto& goods = item ? item->record : nlohmann::json::object();
    auto price = Money::yuan(line.priceCents);
    return {{"type", "1"},
            {"goods_id", line.goodsId},
            {"goods_name", goods.value("goods_name", "")},
            {"goods_pic", call.siteAddress(goods.value("goods_pic", ""))},
            {"price", price},
            {"goods_price", price},
            {"count", std::to_string(count)},
            {"goods_unit", goods.value("goods_unit", "")},
            {"goods_weight", goods.value("goods_weight", "")},
            {"goods_pungent", goods.value("goods_pungent", "")}};
}

// A gift costs nothing.
nlohmann::json OrderService::giftLine(const Call& call, const std::string& shopId, long long count) const {
    const auto* activity = carts_.activities().of(shopId);
    const auto& gift = activity ? activity->gift : nlohmann::json::object();
    return {{"type", "0"},
            {"goods_id", gift.value("goods_id", "")},
            {"goods_name", gift.value("goods_name", "")},
            {"goods_pic", call.siteAddress(gift.value("goods_pic", ""))},
            {"price", "0"},
            {"goods_price", "0"},
            {"count", std::to_string(count)},
            {"goods_unit", gift.value("goods_unit", "")},
            {"goods_weight", gift.value("goods_weight", "")},
            {"goods_pungent", gift.value("goods_pungent", "")}};
}

// The order's lines as the cart shows them: with the activity, the pairs of an item it covers carry
// their gift and the rest of the item follows as a line of its own.
nlohmann::json OrderService::orderLines(const Call& call, const nlohmann::json& shop, const Lines& lines,
                                        const Pricing& pricing, const std::string& orderNo) const {
    auto shopId = shop.value("shop_id", "");
    auto list = nlohmann::json::array();
    auto stamped = [&](nlohmann::json record) {
        record.update({{"order_no", orderNo}, {"user_id", call.userId}, {"detail_id", std::to_string(list.size() + 1)}});
        return record;
    };
    for (const auto& line : lines) {
        auto gifts = pricing.activity ? carts_.activities().giftsFor(shopId, line.goodsId, line.count) : 0;
        auto withGifts = gifts * CartActivities::kItemsPerGift;
        if (gifts > 0) {
            auto record = stamped(goodsLine(call, shop, line, withGifts));
            record["gift"] = stamped(giftLine(call, shopId, gifts));
            list.push_back(std::move(record));
        }
        if (line.count > withGifts) {
            auto record = stamped(goodsLine(call, shop, line, line.count - withGifts));
            record["gift"] = nullptr;
            list.push_back(std::move(record));
        }
    }
    return list;
}

// Who receives the order: the address's consignee; a pick-up may name someone else, and needs a name
// and a phone from one or the other.
nlohmann::json OrderService::consignee(const Call& call, bool pickUp) const {
    auto address = addresses_.addressOf(call.userId, call.field("address_id"));
    if (!pickUp && address.is_null()) refuse("请选择收货地址");
    auto fromAddress = [&](const char* key) { return address.is_null() ? std::string() : address.value(key, ""); };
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

void OrderService::refuseOrderedLines(const std::string& userId, const std::vector<long long>& cartIds) const {
    for (const auto& order : orders_) {
        if (order.userId != userId) continue;
        for (auto cartId : cartIds)
            if (std::ranges::find(order.cartIds, cartId) != order.cartIds.end()) refuse("该商品已下单");
    }
}

nlohmann::json OrderService::detailRecord(const Order& order) {
    auto record = order.record;
    auto text = kStatusTexts.find(order.status);
    record["order_status"] = order.status;
    record["order_status_description"] = text == kStatusTexts.end() ? "" : text->second;
    return record;
}

nlohmann::json OrderService::confirm(const Call& call) {
    const auto& shop = shops_.requestedShop(call);
    auto shopId = shop.value("shop_id", "");
    auto lines = carts_.linesOf(call.userId, shopId, cartIdsOf(call));
    auto pricing = price(shopId, lines, call.field("act_ticket"));
    auto goodsList = nlohmann::json::array();
    for (const auto& line : lines) {
        auto record = goodsLine(call, shop, line, line.count);
        record["cart_id"] = line.cartId;
        goodsList.push_back(std::move(record));
    }
    auto gifts = nlohmann::json::array();
    if (pricing.gifts > 0) gifts.push_back(giftLine(call, shopId, pricing.gifts));
    return Envelope::ok({{"book_hour", bookHours(shopId)},
                         {"ticket_list", coupons_.usableRecords(call.userId, pricing.goods)},
                         {"tips", tips_},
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

    std::lock_guard lock(mutex_);
    refuseOrderedLines(call.userId, cartIds);
    auto lines = carts_.linesOf(call.userId, shopId, cartIds);
    auto pricing = price(shopId, lines, call.field("act_ticket"));
    auto ticketId = call.field("ticket_id");
    long long couponCents = 0;
    if (!ticketId.empty()) {
        auto discount = coupons_.discountOf(call.userId, ticketId, pricing.goods);
        if (!discount) refuse("优惠券不可用");
        couponCents = *discount;
    }
    (void)carts_.takeLines(call.userId, shopId, cartIds);  // the lines priced above, checked again as they go
    if (!ticketId.empty()) coupons_.markInUse(call.userId, ticketId);

    auto now = std::chrono::system_clock::now();
    auto orderId = nextOrderId_++;
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%04lld", orderId % 10000);
    auto orderNo = ChinaTime::digits(now) + sequence;
    auto bookTime = call.field("book_time");
    if (bookTime.find_first_not_of(' ') == std::string::npos) bookTime = pickUp ? "" : "即时送货";
    long long goodsCount = 0;
    for (const auto& line : lines) goodsCount += line.count;
    const auto* activity = carts_.activities().of(shopId);
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    record.update({{"order_id", std::to_string(orderId)},
                   {"order_no", orderNo},
                   {"user_id", call.userId},
                   {"shop_id", shopId},
                   {"shop_name", shop.value("shop_name", "")},
                   {"shop_phone", shop.value("shop_orderphone1", "")},
                   {"add_time", std::to_string(seconds)},
                   {"book_time", bookTime},
                   {"deliver_type", deliverType},
                   {"user_messge", call.field("message")},
                   {"goods_amount", Money::yuan(pricing.goods)},
                   {"post_fee", Money::yuan(pickUp ? 0 : pricing.postFee)},
                   {"discount", Money::yuan(pricing.discount + couponCents)},
                   {"total_amount", Money::yuan(payable(pricing, pickUp, couponCents))},
                   {"total_paid", Money::yuan(0)},
                   {"goods_list", orderLines(call, shop, lines, pricing, orderNo)},
                   {"goods_num", std::to_string(goodsCount)},
                   {"gift_num", std::to_string(pricing.gifts)},
                   {"total_quantity", std::to_string(goodsCount + pricing.gifts)},
                   {"score", "0"},
                   {"pay_status", "0"},
                   {"pay_type", payType},
                   {"pay_time", ""},
                   {"act_ticket", pricing.activity ? call.field("act_ticket") : "0"},
                   {"act_tips", pricing.activity ? activity->tips[CartActivities::kOutsideTip] : ""}});
    orders_.push_back({call.userId, payType == kWallet ? AwaitingPayment : New, cartIds, std::move(record)});

    nlohmann::json answer = {{"order_no", orderNo},
                             {"vshop_id", shops_.isFavourite(call.userId, shopId) ? "0" : shopId}};
    if (activity && !activity->share.is_null()) {
        answer["share"] = activity->share;
        answer["share"]["url"] = call.siteAddress(activity->share.value("url", ""));
    }
    return Envelope::ok(std::move(answer));
}

bool OrderService::useOrder(const std::string& orderNo, const OrderUse& use) {
    std::lock_guard lock(mutex_);
    auto order = std::ranges::find_if(
        orders_, [&](const Order& order) { return order.record.value("order_no", "") == orderNo; });
    if (order == orders_.end()) return false;
    use(order->userId, order->status, order->record);
    return true;
}

nlohmann::json OrderService::detail(const Call& call) {
    auto orderNo = call.requiredField("order_no");
    std::lock_guard lock(mutex_);
    auto order = std::ranges::find_if(orders_, [&](const Order& order) {
        return order.userId == call.userId && order.record.value("order_no", "") == orderNo;
    });
    if (order == orders_.end()) refuse(kNoOrder);
    return Envelope::ok(detailRecord(*order));
}

}  // namespace demo
