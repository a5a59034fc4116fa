/*
 * Serves the cart routes over the cart_lines table, one row per customer, shop and goods item, and
 * keeps in last_shops the shop each customer last added to. Handlers resolve the shop through
 * ShopService and the item through GoodsService, then read or write rows through StateStore
 * queries; lineIn turns the shared five-column selects into Lines. get_info rebuilds its answer
 * from the rows on each call, splitting lines by the shop's activity, while orders read and
 * consume lines through linesOf and takeLines.
 */
#include "server/CartService.h"

#include <algorithm>
#include <charconv>

#include "server/Envelope.h"
#include "server/Money.h"

namespace demo {

namespace {

constexpr const char* kNoLine = "购物车中没有该商品";
constexpr const char* kTooMany = "商品数最多99个";
constexpr const char* kBadCount = "商品数量错误";

using Clock = std::chrono::system_clock;

// A line's columns, as lineIn reads them: the lines of a cart, the customer's line with an id, and
// the customer's line with an id in a cart.
constexpr const char* kCart =
    "SELECT cart_id, goods_id, price_cents, count, added FROM cart_lines "
    "WHERE user_id = ?1 AND shop_id = ?2 ORDER BY cart_id";
// Matches on cart_id and user_id only, so a line of any of the customer's shops is found but never
// another customer's.
constexpr const char* kOwnLine =
    "SELECT cart_id, goods_id, price_cents, count, added FROM cart_lines WHERE cart_id = ?1 AND user_id = ?2";
constexpr const char* kLineInCart =
    "SELECT cart_id, goods_id, price_cents, count, added FROM cart_lines "
    "WHERE cart_id = ?1 AND user_id = ?2 AND shop_id = ?3";
// The id and count of a goods item's line in a cart.
constexpr const char* kItemLine =
    "SELECT cart_id, count FROM cart_lines WHERE user_id = ?1 AND shop_id = ?2 AND goods_id = ?3";

nlohmann::json done() {
    return Envelope::ok({{"msg", "ok"}});
}

// Cart times are stored as milliseconds since the clock's epoch; lineRecord later serves them
// truncated to whole seconds.
long long millisecondsOf(Clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

// The column order must match the selects above: cart_id, goods_id, price_cents, count, added.
CartService::Line lineIn(const Query& row) {
    return {row.number(0), row.text(1), row.number(2), row.number(3),
            Clock::time_point(std::chrono::milliseconds(row.number(4)))};
}

}  // namespace

CartService::CartService(const std::filesystem::path& dataDir, const ShopService& shops,
                         const GoodsService& goods, StateStore& store)
    : shops_(shops), goods_(goods), activities_(dataDir), store_(store) {}

void CartService::addRoutes(RouteTable& routes) {
    routes.add("cart/add", Access::LoggedIn, [this](const Call& call) { return add(call); });
    routes.add("cart/get_num", Access::LoggedIn, [this](const Call& call) { return count(call); });
    routes.add("cart/get_info", Access::LoggedIn, [this](const Call& call) { return info(call); });
    routes.add("cart/edit", Access::LoggedIn, [this](const Call& call) { return edit(call); });
    routes.add("cart/del", Access::LoggedIn, [this](const Call& call) { return remove(call); });
}

nlohmann::json CartService::add(const Call& call) {
    // The checks run in order, unknown item, not sold here, then sold out, each a BadField refusal
    // raised before any row is touched.
    const auto& shop = shops_.requestedShop(call);
    auto goodsId = call.requiredField("goods_id");
    const auto* item = goods_.itemIn(shop, goodsId);
    if (!item) throw CallError(EnvelopeCode::BadField, "商品不存在");
    if (!goods_.isForSale(shop, *item)) throw CallError(EnvelopeCode::BadField, "本店暂不出售该商品");
    if (item->soldOut) throw CallError(EnvelopeCode::BadField, "商品已售罄");
    auto shopId = shop.value("shop_id", "");
    long long cartId = 0;
    // An existing line is raised by one, and one already at 99 is refused rather than capped;
    // otherwise a line is inserted with count 1 at the item's current price, which stays fixed for
    // that line.
    if (auto held = store_.query(kItemLine, call.userId, shopId, goodsId); held.next()) {
        if (held.number(1) >= kMaxCount) throw CallError(EnvelopeCode::BadField, kTooMany);
        cartId = held.number(0);
        store_.query("UPDATE cart_lines SET count = count + 1 WHERE cart_id = ?1", cartId).run();
    } else {
        cartId = store_.nextId("cart lines");
        store_
            .query(
                "INSERT INTO cart_lines (cart_id, user_id, shop_id, goods_id, price_cents, count, added) "
                "VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6)",
                cartId, call.userId, shopId, goodsId, item->priceCents, millisecondsOf(Clock::now()))
            .run();
    }
    // Upserts the customer's single last_shops row, which get_info falls back to when no shop_id
    // is sent.
    store_
        .query(
            "INSERT INTO last_shops (user_id, shop_id) VALUES (?1, ?2) "
            "ON CONFLICT (user_id) DO UPDATE SET shop_id = excluded.shop_id",
            call.userId, shopId)
        .run();
    return Envelope::ok({{"cart_id", cartId}});
}

nlohmann::json CartService::count(const Call& call) {
    auto shopId = shops_.requestedShop(call).value("shop_id", "");
    // The presence of goods_id alone, even with an empty value, switches to the per-item count.
    if (call.hasField("goods_id")) return itemCount(call, shopId);
    // coalesce turns an empty cart into 0 items and 0 cents instead of NULL; e.g. 2 at 1250 and 1
    // at 300 cents give num 3 and 2800 cents, served through Money::yuan.
    auto total = store_.query(
        "SELECT coalesce(sum(count), 0), coalesce(sum(count * price_cents), 0) FROM cart_lines WHERE user_id "
        "= ?1 AND shop_id = ?2",
        call.userId, shopId);
    // An aggregate without GROUP BY yields one row even over no lines, so a missing row is a store
    // failure, not an empty cart.
    if (!total.next()) throw StoreError("no cart total");
    return Envelope::ok({{"num", total.number(0)}, {"price", Money::yuan(total.number(1))}});
}

// An item not in the cart has no line yet: a count of 0 and no "cart_id".
nlohmann::json CartService::itemCount(const Call& call, const std::string& shopId) {
    auto line = store_.query(kItemLine, call.userId, shopId, call.field("goods_id"));
    if (!line.next()) return Envelope::ok({{"num", 0}});
    return Envelope::ok({{"num", line.number(1)}, {"cart_id", line.number(0)}});
}

std::vector<CartService::Line> CartService::cartOf(const std::string& userId, const std::string& shopId) {
    std::vector<Line> lines;
    auto rows = store_.query(kCart, userId, shopId);
    while (rows.next()) lines.push_back(lineIn(rows));
    return lines;
}

// The cart of "shop_id", or without it of the shop last added to; null when there is no such cart.
nlohmann::json CartService::info(const Call& call) {
    const nlohmann::json* shop = nullptr;
    // An explicit shop_id wins; otherwise the last_shops row is used only while shopWith still
    // finds that shop, and any other case leaves shop null.
    if (!call.field("shop_id").empty()) {
        shop = &shops_.requestedShop(call);
    } else if (auto last = store_.query("SELECT shop_id FROM last_shops WHERE user_id = ?1", call.userId);
               last.next()) {
        if (const auto& lastShop = shops_.shopWith(last.text(0)); !lastShop.is_null()) shop = &lastShop;
    }
    if (!shop) return Envelope::ok(nullptr);
    auto shopId = shop->value("shop_id", "");
    auto cart = cartOf(call.userId, shopId);
    // A shop with no lines answers null rather than an empty cart record.
    if (cart.empty()) return Envelope::ok(nullptr);
    // The shop's baidux and baiduy coordinates are served as shop_lng and shop_lat.
    nlohmann::json record = {{"shop_id", shopId},
                             {"shop_name", shop->value("shop_name", "")},
                             {"shop_deliverscope", shop->value("shop_deliverscope", "")},
                             {"shop_lng", shop->value("shop_baidux", "")},
                             {"shop_lat", shop->value("shop_baiduy", "")}};
    record.update(activities_.cartKeys(shopId, Clock::now()));
    auto list = nlohmann::json::array();
    for (const auto& line : cart) appendLines(list, call, *shop, line);
    record["goods_list"] = std::move(list);
    return Envelope::ok(std::move(record));
}

void CartService::appendLines(nlohmann::json& list, const Call& call, const nlohmann::json& shop,
                              const Line& line) const {
    auto shopId = shop.value("shop_id", "");
    // E.g. 5 of an activity item give inActivity 4 and 2 gifts: one record for 4 carrying a
    // gift_new line of count 2, then a plain record for the remaining 1.
    auto [inActivity, gifts] = activities_.split(shopId, line.goodsId, line.count);
    if (gifts > 0) {
        auto record = lineRecord(call, shop, line, inActivity);
        record["act_name"] = activities_.actName(shopId);
        auto gift = activities_.gift(shopId, gifts);
        // The gift line takes the paid line's cart_id and add_time and gets type "2", setting it
        // apart from the plain lines' type "1".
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
    // An item outside the activity has inActivity 0 and yields only this plain line, with its
    // whole count.
    if (line.count > inActivity) list.push_back(lineRecord(call, shop, line, line.count - inActivity));
}

// A plain line: the goods as goods.json has them, the unit price as first added, `count` of them.
nlohmann::json CartService::lineRecord(const Call& call, const nlohmann::json& shop, const Line& line,
                                       long long count) const {
    const auto* item = goods_.itemIn(shop, line.goodsId);
    // An item no longer in the goods data still yields a line with empty goods texts, while its
    // price comes from the stored line.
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

CartService::Line CartService::requestedLine(const Call& call) {
    // A cart_id that is not a canonical id text and one naming no line of the caller's get the
    // same kNoLine refusal.
    auto cartId = recordIdIn(call.requiredField("cart_id"));
    if (cartId)
        if (auto row = store_.query(kOwnLine, *cartId, call.userId); row.next()) return lineIn(row);
    throw CallError(EnvelopeCode::BadField, kNoLine);
}

std::vector<CartService::Line> CartService::linesOf(const std::string& userId, const std::string& shopId,
                                                    const std::vector<long long>& cartIds) {
    std::vector<Line> lines;
    // Looks lines up one at a time and throws on the first missing id, so a partial list is never
    // returned; a repeated id yields that line twice.
    for (auto cartId : cartIds) {
        auto row = store_.query(kLineInCart, cartId, userId, shopId);
        if (!row.next()) throw CallError(EnvelopeCode::BadField, kNoLine);
        lines.push_back(lineIn(row));
    }
    return lines;
}

std::vector<CartService::Line> CartService::takeLines(const std::string& userId, const std::string& shopId,
                                                      const std::vector<long long>& cartIds) {
    // Every line is read through linesOf first, which throws before any DELETE runs.
    auto lines = linesOf(userId, shopId, cartIds);
    for (const auto& line : lines)
        store_.query("DELETE FROM cart_lines WHERE cart_id = ?1", line.cartId).run();
    return lines;
}

nlohmann::json CartService::edit(const Call& call) {
    // Parses the whole text as a decimal integer, so "3x", "-1" and "0" are refused as a bad
    // count; e.g. "100" reads as 100 and then gets kTooMany.
    auto text = call.requiredField("count");
    long long count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1)
        throw CallError(EnvelopeCode::BadField, kBadCount);
    if (count > kMaxCount) throw CallError(EnvelopeCode::BadField, kTooMany);
    // The count is checked before the line is looked up, so a bad count is refused even when
    // cart_id names no line.
    auto line = requestedLine(call);
    // Sets the count outright, unlike cart/add, which raises it by one.
    store_.query("UPDATE cart_lines SET count = ?2 WHERE cart_id = ?1", line.cartId, count).run();
    return Envelope::ok({{"cart_id", line.cartId}, {"num", count}});
}

// One line by "cart_id", else the whole cart of "shop_id" (a shop without a cart is no error).
nlohmann::json CartService::remove(const Call& call) {
    if (call.field("cart_id").empty()) {
        auto shopId = shops_.requestedShop(call).value("shop_id", "");
        store_.query("DELETE FROM cart_lines WHERE user_id = ?1 AND shop_id = ?2", call.userId, shopId).run();
        return done();
    }
    // requestedLine refuses an unknown line or another customer's line before the delete runs.
    store_.query("DELETE FROM cart_lines WHERE cart_id = ?1", requestedLine(call).cartId).run();
    return done();
}

}  // namespace demo
