#include "server/CartService.h"

#include "server/Envelope.h"
#include "server/Money.h"
#include "server/SavedTime.h"

#include <algorithm>
#include <charconv>

namespace demo {

namespace {

constexpr const char* kNoLine = "购物车中没有该商品";
constexpr const char* kTooMany = "商品数最多99个";
constexpr const char* kBadCount = "商品数量错误";

nlohmann::json done() {
    return Envelope::ok({{"msg", "ok"}});
}

}  // namespace

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CartService::Line, cartId, goodsId, priceCents, count, added)

CartService::CartService(const std::filesystem::path& dataDir, const ShopService& shops,
                         const GoodsService& goods)
    : shops_(shops), goods_(goods), activities_(dataDir) {}

void CartService::addRoutes(RouteTable& routes) {
    routes.add("cart/add", Access::LoggedIn, [this](const Call& call) { return add(call); });
    routes.add("cart/get_num", Access::LoggedIn, [this](const Call& call) { return count(call); });
    routes.add("cart/get_info", Access::LoggedIn, [this](const Call& call) { return info(call); });
    routes.add("cart/edit", Access::LoggedIn, [this](const Call& call) { return edit(call); });
    routes.add("cart/del", Access::LoggedIn, [this](const Call& call) { return remove(call); });
}

void CartService::reset() {
    std::lock_guard lock(mutex_);
    carts_.clear();
    lastShops_.clear();
    nextCartId_ = 1;
}

// The shop last added to is kept by its id.
nlohmann::json CartService::state() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> lastShops;
    for (const auto& [userId, shop] : lastShops_) lastShops[userId] = shop->value("shop_id", "");
    return {{"carts", carts_}, {"lastShops", lastShops}, {"nextCartId", nextCartId_}};
}

void CartService::restore(const nlohmann::json& state) {
    auto lastShops = state.at("lastShops").get<std::map<std::string, std::string>>();
    std::lock_guard lock(mutex_);
    state.at("carts").get_to(carts_);
    state.at("nextCartId").get_to(nextCartId_);
    lastShops_.clear();
    for (const auto& [userId, shopId] : lastShops)
        if (const auto& shop = shops_.shopWith(shopId); !shop.is_null()) lastShops_[userId] = &shop;
}

nlohmann::json CartService::add(const Call& call) {
    const auto& shop = shops_.requestedShop(call);
    auto goodsId = call.requiredField("goods_id");
    const auto* item = goods_.itemIn(shop, goodsId);
    if (!item) throw CallError(EnvelopeCode::BadField, "商品不存在");
    if (!goods_.isForSale(shop, *item)) throw CallError(EnvelopeCode::BadField, "本店暂不出售该商品");
    if (item->soldOut) throw CallError(EnvelopeCode::BadField, "商品已售罄");
    auto shopId = shop.value("shop_id", "");
    std::lock_guard lock(mutex_);
    auto& cart = carts_[{call.userId, shopId}];
    auto line =
        std::find_if(cart.begin(), cart.end(), [&](const Line& line) { return line.goodsId == goodsId; });
    if (line == cart.end())
        line = cart.insert(
            cart.end(), Line{nextCartId_++, goodsId, item->priceCents, 0, std::chrono::system_clock::now()});
    if (line->count >= kMaxCount) throw CallError(EnvelopeCode::BadField, kTooMany);
    ++line->count;
    lastShops_[call.userId] = &shop;
    return Envelope::ok({{"cart_id", line->cartId}});
}

nlohmann::json CartService::count(const Call& call) {
    auto shopId = shops_.requestedShop(call).value("shop_id", "");
    static const Cart kEmpty;
    std::lock_guard lock(mutex_);
    auto found = carts_.find({call.userId, shopId});
    const auto& cart = found == carts_.end() ? kEmpty : found->second;
    if (call.request.hasField("goods_id")) return itemCount(call, cart);
    long long items = 0, cents = 0;
    for (const auto& line : cart) {
        items += line.count;
        cents += line.count * line.priceCents;
    }
    return Envelope::ok({{"num", items}, {"price", Money::yuan(cents)}});
}

// An item not in the cart has no line yet: a count of 0 and no "cart_id".
nlohmann::json CartService::itemCount(const Call& call, const Cart& cart) const {
    auto goodsId = call.field("goods_id");
    auto line =
        std::find_if(cart.begin(), cart.end(), [&](const Line& line) { return line.goodsId == goodsId; });
    if (line == cart.end()) return Envelope::ok({{"num", 0}});
    return Envelope::ok({{"num", line->count}, {"cart_id", line->cartId}});
}

// The cart of "shop_id", or without it of the shop last added to; null when there is no such cart.
nlohmann::json CartService::info(const Call& call) {
    const nlohmann::json* shop = nullptr;
    std::lock_guard lock(mutex_);
    if (!call.field("shop_id").empty()) {
        shop = &shops_.requestedShop(call);
    } else if (auto last = lastShops_.find(call.userId); last != lastShops_.end()) {
        shop = last->second;
    }
    if (!shop) return Envelope::ok(nullptr);
    auto shopId = shop->value("shop_id", "");
    auto cart = carts_.find({call.userId, shopId});
    if (cart == carts_.end() || cart->second.empty()) return Envelope::ok(nullptr);
    nlohmann::json record = {{"shop_id", shopId},
                             {"shop_name", shop->value("shop_name", "")},
                             {"shop_deliverscope", shop->value("shop_deliverscope", "")},
                             {"shop_lng", shop->value("shop_baidux", "")},
                             {"shop_lat", shop->value("shop_baiduy", "")}};
    record.update(activities_.cartKeys(shopId, std::chrono::system_clock::now()));
    auto list = nlohmann::json::array();
    for (const auto& line : cart->second) appendLines(list, call, *shop, line);
    record["goods_list"] = std::move(list);
    return Envelope::ok(std::move(record));
}

void CartService::appendLines(nlohmann::json& list, const Call& call, const nlohmann::json& shop,
                              const Line& line) const {
    auto shopId = shop.value("shop_id", "");
    auto [inActivity, gifts] = activities_.split(shopId, line.goodsId, line.count);
    if (gifts > 0) {
        auto record = lineRecord(call, shop, line, inActivity);
        record["act_name"] = activities_.actName(shopId);
        auto gift = activities_.gift(shopId, gifts);
        gift.update({{"cart_id", record["cart_id"]},
                     {"user_id", call.userId},
                     {"add_time", record["add_time"]},
                     {"type", "2"},
                     {"goods_sort", "0"},
                     {"gift_new", nullptr}});
        gift["goods_pic"] = call.siteAddress(gift.value("goods_pic", ""));
        record["gift_new"] = std::move(gift);
        list.push_back(std::move(record));
    }
    if (line.count > inActivity) list.push_back(lineRecord(call, shop, line, line.count - inActivity));
}

// A plain line: the goods as goods.json has them, the unit price as first added, `count` of them.
nlohmann::json CartService::lineRecord(const Call& call, const nlohmann::json& shop, const Line& line,
                                       long long count) const {
    const auto* item = goods_.itemIn(shop, line.goodsId);
    const auto& goods = item ? item->record : nlohmann::json::object();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(line.added.time_since_epoch()).count();
    return {{"add_time", std::to_string(seconds)},
            {"goods_pic", call.siteAddress(goods.value("goods_pic", ""))},
            {"price", Money::yuan(line.priceCents)},
            {"count", std::to_string(count)},
            {"user_id", call.userId},
            {"cart_id", line.cartId},
            {"type", "1"},
            {"goods_name", goods.value("goods_name", "")},
            {"goods_id", line.goodsId},
            {"goods_pungent", goods.value("goods_pungent", "")},
            {"goods_unit", goods.value("goods_unit", "")},
            {"goods_weight", goods.value("goods_weight", "")},
            {"goods_type", goods.value("goods_type", "")},
            {"act_name", ""},
            {"goods_sort", "0"},
            {"gift_new", nullptr}};
}

std::pair<CartService::Cart*, CartService::Cart::iterator> CartService::requestedLine(const Call& call) {
    auto cartId = call.requiredField("cart_id");
    for (auto& [key, cart] : carts_) {
        if (key.first != call.userId) continue;
        auto line = std::find_if(cart.begin(), cart.end(),
                                 [&](const Line& line) { return std::to_string(line.cartId) == cartId; });
        if (line != cart.end()) return {&cart, line};
    }
    throw CallError(EnvelopeCode::BadField, kNoLine);
}

std::vector<CartService::Line> CartService::linesIn(const Cart& cart,
                                                    const std::vector<long long>& cartIds) const {
    std::vector<Line> lines;
    for (auto cartId : cartIds) {
        auto line =
            std::find_if(cart.begin(), cart.end(), [&](const Line& line) { return line.cartId == cartId; });
        if (line == cart.end()) throw CallError(EnvelopeCode::BadField, kNoLine);
        lines.push_back(*line);
    }
    return lines;
}

std::vector<CartService::Line> CartService::linesOf(const std::string& userId, const std::string& shopId,
                                                    const std::vector<long long>& cartIds) {
    static const Cart kEmpty;
    std::lock_guard lock(mutex_);
    auto found = carts_.find({userId, shopId});
    return linesIn(found == carts_.end() ? kEmpty : found->second, cartIds);
}

std::vector<CartService::Line> CartService::takeLines(const std::string& userId, const std::string& shopId,
                                                      const std::vector<long long>& cartIds) {
    std::lock_guard lock(mutex_);
    auto cart = carts_.find({userId, shopId});
    if (cart == carts_.end()) throw CallError(EnvelopeCode::BadField, kNoLine);
    auto lines = linesIn(cart->second, cartIds);
    std::erase_if(cart->second,
                  [&](const Line& line) { return std::ranges::find(cartIds, line.cartId) != cartIds.end(); });
    return lines;
}

nlohmann::json CartService::edit(const Call& call) {
    auto text = call.requiredField("count");
    long long count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1)
        throw CallError(EnvelopeCode::BadField, kBadCount);
    if (count > kMaxCount) throw CallError(EnvelopeCode::BadField, kTooMany);
    std::lock_guard lock(mutex_);
    auto [cart, line] = requestedLine(call);
    line->count = count;
    return Envelope::ok({{"cart_id", line->cartId}, {"num", count}});
}

// One line by "cart_id", else the whole cart of "shop_id" (a shop without a cart is no error).
nlohmann::json CartService::remove(const Call& call) {
    if (call.field("cart_id").empty()) {
        auto shopId = shops_.requestedShop(call).value("shop_id", "");
        std::lock_guard lock(mutex_);
        carts_.erase({call.userId, shopId});
        return done();
    }
    std::lock_guard lock(mutex_);
    auto [cart, line] = requestedLine(call);
    cart->erase(line);
    return done();
}

}  // namespace demo
