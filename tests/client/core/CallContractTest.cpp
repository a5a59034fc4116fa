#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/account/AccountCalls.h"
#include "client/account/DaiShouDianView.h"
#include "client/account/JingXiaoShangView.h"
#include "client/account/WangDianView.h"
#include "client/cart/CartCalls.h"
#include "client/catalog/CatalogCalls.h"
#include "client/data/NetWork.h"
#include "client/data/ServerCall.h"
#include "client/data/ServerCalls.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "client/data/ValueShape.h"
#include "client/location/LocationCalls.h"
#include "client/orders/OrderCalls.h"
#include "kit/base/FileManager.h"
#include "kit/gfx/Image.h"
#include "tests/client/ClientTest.h"

// Every entry of the call table sent to the demo server by the app's own gateway, as a logged-in
// customer with an address, a cart, orders in each state and a favourite shop: the keys the entry's
// answer type reads are in the answer, of a kind its reader takes, and the keys its request writes
// are the keys the server reads. Page tests script the answers they read; this meets the two sides.
namespace qb {
namespace {

using nlohmann::json;

// The shop the customer buys in: its activity gives a gift for every two of its goods, and it has a
// coupon of its own and a share offer.
constexpr const char* kShop = "101";
constexpr const char* kActivityTicket = "7101";
constexpr const char* kActivityGoods = "1001";
constexpr const char* kDearActivityGoods = "1024";  // brings the cart over the starter coupon's 30
constexpr const char* kPlainGoods = "1003";         // not in the activity
// A position beside the shop, as the pages format it.
constexpr const char* kLng = "116.417848";
constexpr const char* kLat = "39.920011";
constexpr const char* kPhone = "13800000000";
// A phone that asks for a login code while the customer is logged in.
constexpr const char* kOtherPhone = "13900000000";

// The server's order states the samples need, as its answers write them.
enum OrderState { New = 1, Shipped = 5, Cancelled = 6, Completed = 8, AwaitingPayment = 9 };

// What the entries found, by subject: a key of a record ("ShopModel.score"), a key of a request
// ("kShopInfo sends shop_id") or an entry as a whole; each problem with the entries that met it.
using Findings = std::map<std::string, std::map<std::string, std::set<std::string>>>;

// What one entry finds.
class Report {
public:
    Report(Findings& findings, std::string entry) : findings_(findings), entry_(std::move(entry)) {}
    void add(const std::string& subject, const std::string& problem) {
        findings_[subject][problem].insert(entry_);
    }
    const std::string& entry() const { return entry_; }

private:
    Findings& findings_;
    std::string entry_;
};

// Whether the shape's reader reads `value` as what it means, and how a value and a kind are named
// (below, with the answers' checks).
bool takes(ValueShape::Kind kind, const json& value);
std::string describe(const json& value);
std::string describe(ValueShape::Kind kind);

// The customer of one sample, logged in on a fresh demo server and given what the sample names by
// the server's own calls (written with the test's own keys) when it first names it, so that each
// entry pays only for what it uses. What those calls do not answer as the samples read it is a
// finding of the entry, naming the path and the key.
class Customer {
public:
    Customer(qbtest::DemoServerFixture& server, qbtest::DemoServerFixture::Session session, Report& report)
        : server_(server), session_(std::move(session)), report_(report) {}

    const std::string& addressId() {
        if (!addressId_) {
            auto addresses = listOf("address/get_list", {{"num", "999"}});
            addressId_ = addresses.empty() ? "" : textAt(addresses[0], "address/get_list", "addressid");
        }
        return *addressId_;
    }
    // The lines of the cart in kShop: two of an activity's goods (a gift), another of them and a
    // plain one, over the amount the starter coupon asks.
    const std::vector<std::string>& cartIds() {
        if (!cartIds_) {
            cartIds_.emplace();
            for (const char* goods : {kActivityGoods, kActivityGoods, kDearActivityGoods, kPlainGoods}) {
                auto id = textAt(post("cart/add", {{"shop_id", kShop}, {"goods_id", goods}}), "cart/add",
                                 "cart_id");
                if (std::find(cartIds_->begin(), cartIds_->end(), id) == cartIds_->end())
                    cartIds_->push_back(id);
            }
        }
        return *cartIds_;
    }
    std::string cartIdList() {
        std::string list;
        for (const auto& id : cartIds()) list += (list.empty() ? "" : ",") + id;
        return list;
    }
    // The cart confirmed as an order to the address, which becomes the last one used.
    void confirmOrder() {
        post("order/confirm", {{"shop_id", kShop}, {"address_id", addressId()}, {"cart_ids", cartIdList()}});
    }
    // An order placed from the cart with the activity taken: its lines carry gifts. The cart is
    // filled again for the samples that name it.
    const std::string& placedOrder() {
        if (!placedOrder_) {
            auto placed = post("order/add", {{"shop_id", kShop},
                                             {"address_id", addressId()},
                                             {"cart_ids", cartIdList()},
                                             {"act_ticket", kActivityTicket},
                                             {"deliver_type", "0"},
                                             {"pay_type", "40"},
                                             {"book_time", " "}});
            placedOrder_ = textAt(placed, "order/add", "order_no");
            cartIds_.reset();
        }
        return *placedOrder_;
    }
    // One of the orders every customer starts with, in `state` (a completed one not rated yet).
    std::string order(OrderState state) {
        if (!orders_) {
            orders_.emplace();
            constexpr const char* kPath = "order/get_list";
            for (const auto& order : listOf(kPath, {{"goods_visible", "1"}, {"page_num", "50"}})) {
                auto statusValue = valueAt(order, kPath, "order_status", ValueShape::Kind::Number);
                if (statusValue.is_null()) continue;
                auto status = ServerValue::integer(statusValue);
                if (status != Completed || textAt(order, kPath, "score") == "0")
                    orders_->emplace(status, textAt(order, kPath, "order_no"));
            }
        }
        auto found = orders_->find(state);
        return found == orders_->end() ? std::string() : found->second;
    }
    void keepShop(const char* shopId) { post("shop/favorite_add", {{"shop_id", shopId}}); }
    // A login code just sent to another phone.
    std::string loginCode(const char* phone) {
        post("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
        return server_.server().lastCodeFor(phone).value_or("");
    }

private:
    // A call that must be answered; its data.
    json post(const std::string& path, const demo::FieldMap& fields) {
        auto answer = server_.post(path, fields, session_.headers());
        if (answer.code() != 0) report_.add(setUp(path), "refused: " + answer.body);
        return ServerValue::member(answer.json, "data");
    }
    // The records of a call that answers a list.
    json listOf(const std::string& path, const demo::FieldMap& fields) {
        auto list = post(path, fields);
        if (list.is_array()) return list;
        report_.add(setUp(path),
                    list.is_null() ? "null where a list is read" : describe(list) + " where a list is read");
        return json::array();
    }
    // The member `key` of a record of `path`'s answer, of the kind the samples read; null when the
    // record lacks it or holds another kind.
    json valueAt(const json& record, const std::string& path, const char* key,
                 ValueShape::Kind kind = ValueShape::Kind::Text) {
        const auto& value = ServerValue::member(record, key);
        auto subject = setUp(path) + " " + key;
        if (value.is_null()) {
            report_.add(subject, record.is_object() && record.contains(key) ? "null" : "missing");
        } else if (!takes(kind, value)) {
            report_.add(subject, describe(value) + " where a sample reads " + describe(kind));
            return json();
        }
        return value;
    }
    std::string textAt(const json& record, const std::string& path, const char* key) {
        return ServerValue::text(valueAt(record, path, key));
    }
    // Findings of the calls that make the samples are named by the call, apart from the entries'.
    static std::string setUp(const std::string& path) { return "the samples' " + path; }

    qbtest::DemoServerFixture& server_;
    qbtest::DemoServerFixture::Session session_;
    Report& report_;
    std::optional<std::string> addressId_, placedOrder_;
    std::optional<std::vector<std::string>> cartIds_;
    std::optional<std::map<int, std::string>> orders_;
};

// ---- the answer beside what the entry's answer type reads

std::string describe(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return value.get_ref<const std::string&>().empty() ? "an empty text" : "a text";
    if (value.is_boolean()) return "a boolean";
    return "a number";
}

std::string describe(ValueShape::Kind kind) {
    switch (kind) {
        case ValueShape::Kind::Text:
            return "a text or a number";
        case ValueShape::Kind::TextOnly:
            return "a text";
        case ValueShape::Kind::Number:
            return "a number or a numeric text";
        case ValueShape::Kind::Record:
            return "an object";
        case ValueShape::Kind::List:
            return "a list";
        case ValueShape::Kind::AnyValue:
            break;
    }
    return "any value";
}

bool isNumericText(const std::string& text) {
    static const std::regex kNumber(R"(-?[0-9]+(\.[0-9]+)?)");
    return std::regex_match(text, kNumber);
}

// Whether the shape's reader reads `value` as what it means.
bool takes(ValueShape::Kind kind, const json& value) {
    switch (kind) {
        case ValueShape::Kind::Text:
            return value.is_string() || value.is_number() || value.is_boolean();
        case ValueShape::Kind::TextOnly:
            return value.is_string();
        case ValueShape::Kind::Number:
            return value.is_number() || (value.is_string() && isNumericText(value.get<std::string>()));
        case ValueShape::Kind::Record:
            return value.is_object();
        case ValueShape::Kind::List:
            return value.is_array();
        case ValueShape::Kind::AnyValue:
            break;
    }
    return true;
}

// Lays `value` beside `shape`: every key a record reads is there, of a kind its reader takes.
void compare(const ValueShape& shape, const json& value, const std::string& subject, Report& report) {
    if (shape.kind == ValueShape::Kind::AnyValue) return;
    if (value.is_null()) return report.add(subject, "null");
    if (!takes(shape.kind, value))
        return report.add(subject, describe(value) + " where " + describe(shape.kind) + " is read");
    if (shape.kind == ValueShape::Kind::List) {
        if (value.empty()) report.add(subject, "an empty list: nothing in it checked");
        for (const auto& element : value) compare(shape.element(), element, subject + "[]", report);
    }
    if (shape.kind != ValueShape::Kind::Record || !shape.fields) return;
    auto record = kit::className(*shape.record);
    for (const auto& field : shape.fields()) {
        auto key = record + "." + std::string(field.key);
        auto member = value.find(field.key);
        if (member == value.end())
            report.add(key, "missing");
        else
            compare(field.shape(), *member, key, report);
    }
}

// ---- the request beside what the server reads

template <typename Request>
std::set<std::string> keysOf(const Request&) {
    auto keys = Request::kFields.keys();
    return {keys.begin(), keys.end()};
}

std::set<std::string> keysOf(const FormTexts& form) {
    std::set<std::string> keys;
    for (const auto& [key, text] : form.texts) keys.insert(key);
    return keys;
}

// ---- sending an entry

class CallContract : public ClientTest {
public:
    // Sends `request` through the gateway as `entry` makes it (written by the request's fields,
    // signed; a multipart form with `parts` for an upload), then lays the answer beside the entry's
    // answer type (and `keptAs`, what reads the answer once it is kept) and the keys sent beside
    // those the server read.
    template <typename Request, typename Answer>
    void send(const Call<Request, Answer>& entry, const Request& request, const NetWorkBodyBlock& parts,
              const std::optional<ValueShape>& keptAs, Report& report) {
        // The same call with its answer kept as sent, read below as the gateway reads it.
        const Call<Request, json> keptAsSent{entry.how};
        std::optional<CallResult<json>> end;
        auto done = [&end](const CallResult<json>& result) { end = result; };
        forgetReads();
        if (parts)
            NetWork::upload(keptAsSent, request, parts, done);
        else
            NetWork::call(keptAsSent, request, done);
        ASSERT_TRUE(app.waitForRequests()) << report.entry();
        ASSERT_TRUE(end) << report.entry();
        compareRequest(entry.how.path, keysOf(request), report);
        if (auto* refusal = end->refusal())
            return report.add(report.entry(),
                              "refused: " + std::to_string(refusal->code) + " " + refusal->message);
        if (auto* lost = end->noAnswer()) return report.add(report.entry(), "no answer: " + lost->reason);
        const json& data = *end->answer();
        (void)readAnswer<Answer>(data);
        compare(shapeFor<Answer>(), data, report.entry() + " answer", report);
        if (keptAs) compare(*keptAs, data, report.entry() + " answer", report);
    }

    // A customer just logged in on a fresh server, as a new run of the app has them.
    Customer seed(Report& report) {
        app.server().server().reset();
        return {app.server(), logIn(), report};
    }

    // A photo the uploads send.
    std::string photoFile() {
        auto path = (app.home() / "photo.jpg").string();
        auto jpeg = kit::Image::filled({8, 8}, kit::Color::rgb255(200, 80, 40)).encodeJPEG(0.8);
        EXPECT_TRUE(jpeg &&
                    kit::FileManager::writeAtomically(path, std::string(jpeg->begin(), jpeg->end())).ok());
        return path;
    }

protected:
    CallContract() {
        app.server().server().setFieldListener([this](const std::string& path, const std::string& field) {
            std::lock_guard lock(readMutex_);
            read_[path].insert(field);
        });
    }

private:
    void forgetReads() {
        std::lock_guard lock(readMutex_);
        read_.clear();
    }
    std::set<std::string> readAt(const std::string& path) {
        std::lock_guard lock(readMutex_);
        return read_[path];
    }

    // A key sent that the server never reads, or one it reads that the request never writes. The
    // gateway's "sign" is no key of the request.
    void compareRequest(const std::string& path, const std::set<std::string>& writable, Report& report) {
        auto received = app.server().requestsTo(path);
        if (received.empty()) return report.add(report.entry(), "nothing reached the server");
        auto read = readAt(path);
        read.erase("sign");
        for (const auto& [key, value] : received.back().fields)
            if (key != "sign" && !read.contains(key))
                report.add(report.entry() + " sends " + key, "never read");
        for (const auto& key : read)
            if (!writable.contains(key)) report.add(report.entry() + " sends " + key, "read, never sent");
    }

    std::mutex readMutex_;
    std::map<std::string, std::set<std::string>> read_;
};

// ---- the table of samples

// How one entry of the call table goes to the server: a sample request made for the customer and
// sent as the app sends it; none for an entry the app never sends.
struct Row {
    const ServerCall* how;
    std::function<void(CallContract&, Report&)> send;
};

template <typename Request>
using Sample = std::type_identity_t<std::function<Request(Customer&)>>;

// An entry sent with a request made for the customer; `keptAs` reads its answer once kept.
template <typename Request, typename Answer>
Row sent(const Call<Request, Answer>& entry, Sample<Request> sample,
         std::optional<ValueShape> keptAs = std::nullopt) {
    return {&entry.how, [&entry, sample, keptAs](CallContract& test, Report& report) {
                auto customer = test.seed(report);
                test.send(entry, sample(customer), nullptr, keptAs, report);
            }};
}

// An entry sent with the same request whoever the customer is.
template <typename Request, typename Answer>
Row sent(const Call<Request, Answer>& entry, std::type_identity_t<Request> request) {
    return sent(entry, Sample<Request>([request](Customer&) { return request; }));
}

// An entry the app sends with requests of several kinds, whose answers differ: one sample of each,
// sent in turn for the same customer.
template <typename Request, typename Answer>
Row sentEach(const Call<Request, Answer>& entry, std::vector<Sample<Request>> samples) {
    return {&entry.how, [&entry, samples](CallContract& test, Report& report) {
                auto customer = test.seed(report);
                for (const auto& sample : samples)
                    test.send(entry, sample(customer), nullptr, std::nullopt, report);
            }};
}

// A join application: every field of the app's own form filled, and a photo in each of its slots.
template <typename Form, typename Answer>
Row uploaded(const Call<FormTexts, Answer>& entry) {
    return {&entry.how, [&entry](CallContract& test, Report& report) {
                test.seed(report);
                auto form = std::make_shared<Form>();
                for (const auto& field : form->fields()) field.textField->setText("1" + field.key);
                std::vector<std::string> parts;
                for (const auto& slot : form->photoSlots()) parts.push_back(slot.partName);
                auto photos = [photo = test.photoFile(), parts](MultipartFormData& data) {
                    for (const auto& part : parts) data.appendPartWithFileURL(photo, part);
                };
                test.send(entry, form->information(), photos, std::nullopt, report);
            }};
}

// An entry the app keeps but never sends (`.sent = false`).
template <typename Request, typename Answer>
Row neverSent(const Call<Request, Answer>& entry) {
    return {&entry.how, nullptr};
}

// One row per entry of the call table: a new entry fails EveryEntryHasOneRow until it has its row.
const std::vector<Row>& rows() {
    using C = Customer&;
    static const std::vector<Row> kRows = {
        // core
        sent(calls::kAddressAdd, AddressForm{.name = "王小明",
                                             .mobile = kPhone,
                                             .city_id = "133",
                                             .district = "王府井百货大楼",
                                             .address = "王府井大街255号",
                                             .lng = 116.417848,
                                             .lat = 39.920011}),
        sent(calls::kAddressDefault, NoFields{}),
        sent(calls::kAddressDelete, [](C c) { return AddressIdRequest{c.addressId()}; }),
        sent(calls::kAddressEdit,
             [](C c) {
                 return AddressForm{.name = "王小明",
                                    .mobile = kPhone,
                                    .city_id = "133",
                                    .district = "王府井百货大楼",
                                    .address = "王府井大街255号",
                                    .address_id = c.addressId(),
                                    .lng = kLng,
                                    .lat = kLat};
             }),
        sent(calls::kAddressLast,
             [](C c) {
                 c.confirmOrder();
                 return NoFields{};
             }),
        sent(calls::kAddressList, AddressListRequest{"999"}),
        neverSent(calls::kAddressSetDefault),
        sent(calls::kAdList, CityRequest{.province_id = "18", .city_id = "133"}),
        sent(calls::kCartDelete, [](C c) { return CartDeletion{.cart_id = c.cartIds().front()}; }),
        sent(calls::kCartDeleteQuietly,
             [](C c) {
                 c.cartIds();
                 return CartDeletion{.shop_id = kShop};
             }),
        sent(calls::kCartEdit,
             [](C c) { return CartLineCount{.cart_id = c.cartIds().back(), .count = "3"}; }),
        sent(calls::kCartEditQuietly,
             [](C c) { return CartLineCount{.cart_id = c.cartIds().back(), .count = "1"}; }),
        sent(calls::kCouponBind, CouponCodeRequest{"QB2026A001"}),
        sent(calls::kCouponList, CouponsRequest{"0"}),
        sent(calls::kOrderCancel, [](C c) { return OrderNoRequest{c.order(New)}; }),
        sent(calls::kOrderComplete, [](C c) { return OrderNoRequest{c.order(Shipped)}; }),
        sent(calls::kOrderDelete, [](C c) { return OrderNoRequest{c.order(Cancelled)}; }),
        sent(calls::kOrderDetail, [](C c) { return OrderNoRequest{c.placedOrder()}; }),
        sent(calls::kOrderList,
             [](C c) {
                 c.placedOrder();
                 return OrderPageRequest{.goods_visible = "1", .page_num = "10"};
             }),
        sent(calls::kScoreAdd,
             [](C c) {
                 return ScoreRequest{
                     .order_no = c.order(Completed), .score = "5", .content = "很好", .tag = "送货快"};
             }),
        sent(calls::kSendAuthCode, AuthCodeRequest{.mobile = "13700000000", .type_id = "3"}),
        sent(calls::kShopFavouriteAdd, ShopRequest{"102"}),
        sent(calls::kShopFavouriteDelete,
             [](C c) {
                 c.keepShop(kShop);
                 return ShopRequest{kShop};
             }),
        sent(calls::kUserLogOut, NoFields{}),
        // The answer is kept as the session's "UserInfo", which the session reads by its fields.
        sent(
            calls::kUserQuickLoad,
            [](C c) {
                return LoginRequest{.mobile = kOtherPhone,
                                    .code = c.loginCode(kOtherPhone),
                                    .eqt_name = "iPhone8,1",
                                    .phone_sn = "A1"};
            },
            shapeFor<User>()),
        // location
        sent(calls::kAreaList, CityIdRequest{"133"}),
        sent(calls::kChangeCode, CityCodeRequest{"131"}),
        sent(calls::kCityList, NoFields{}),
        // catalog
        sent(calls::kCartAdd, CartItem{.shop_id = kShop, .goods_id = "1002"}),
        sent(calls::kCartAddQuietly, CartItem{.shop_id = kShop, .goods_id = "1002"}),
        // The cart bar's totals, and the goods page's count of its item.
        sentEach(calls::kCartCount, {[](C c) {
                                         c.cartIds();
                                         return CartItem{.shop_id = kShop};
                                     },
                                     [](C c) {
                                         c.cartIds();
                                         return CartItem{.shop_id = kShop, .goods_id = kActivityGoods};
                                     }}),
        sent(calls::kCategoryList, CategoriesRequest{"0"}),
        sent(calls::kCityPromotion, CityRequest{.province_id = "18", .city_id = "133"}),
        sent(calls::kShopAreaShops, AreaShopsRequest{.city_id = "133", .area_id = "1001"}),
        sent(calls::kShopCategoryShops,
             CategoryShopsRequest{.lng = kLng, .lat = kLat, .son_cat_id = "11,12"}),
        sent(calls::kShopFavourites,
             [](C c) {
                 c.keepShop(kShop);
                 return NoFields{};
             }),
        sent(calls::kShopGoods, ShopGoodsRequest{.shop_id = kShop, .cat_id = "0", .son_cat_id = "0"}),
        sent(calls::kShopInfo, ShopRequest{kShop}),
        sent(calls::kShopLoved, PositionRequest{.lng = kLng, .lat = kLat}),
        sent(calls::kShopNearList, NearShopsRequest{.lng = kLng, .lat = kLat, .num = "20"}),
        sent(calls::kShopNearListOrNone, NearShopsRequest{.lng = kLng, .lat = kLat, .num = "10"}),
        sent(calls::kShopPromotion, ShopRequest{kShop}),
        sent(calls::kShopSearchGoods, GoodsSearchRequest{.lng = kLng, .lat = kLat, .goodsname = "薯片"}),
        // cart
        sent(calls::kCartInfo,
             [](C c) {
                 c.cartIds();
                 return CartOfShop{kShop};
             }),
        sent(calls::kOrderAdd,
             [](C c) {
                 return OrderRequest{.book_time = " ",
                                     .address_id = c.addressId(),
                                     .shop_id = kShop,
                                     .cart_ids = c.cartIdList(),
                                     .deliver_type = "0",
                                     .pay_type = "40",
                                     .act_ticket = kActivityTicket,
                                     .message = "请放门口"};
             }),
        sent(calls::kOrderConfirm,
             [](C c) {
                 return ConfirmationRequest{.address_id = c.addressId(),
                                            .shop_id = kShop,
                                            .cart_ids = c.cartIdList(),
                                            .act_ticket = kActivityTicket};
             }),
        sent(calls::kOrderRepay, [](C c) { return OrderNoRequest{c.order(AwaitingPayment)}; }),
        // orders
        sent(calls::kOrderStatusLog, [](C c) { return OrderNoRequest{c.placedOrder()}; }),
        sent(calls::kScoreOptions, [](C c) { return OrderNoRequest{c.order(Completed)}; }),
        // account
        sent(calls::kJoinConfig, NoFields{}),
        uploaded<JingXiaoShangView>(calls::kJoinDealer),
        uploaded<DaiShouDianView>(calls::kJoinSalePoint),
        uploaded<WangDianView>(calls::kJoinShop),
        // The system's messages and the customer's own.
        sentEach(
            calls::kMessageList,
            {[](C) { return MessageListRequest{.type_id = "0", .province_id = "18", .city_id = "133"}; },
             [](C) { return MessageListRequest{.type_id = "1", .province_id = "18", .city_id = "133"}; }}),
    };
    return kRows;
}

// What the demo server may leave out, or send otherwise than the reader takes, in one place, each
// with why; any other finding fails, and so does a row no longer found. `entries` are the entries
// it is allowed in (none: every entry that meets it).
struct LeftOut {
    std::vector<std::string> subjects;
    const char* problem;
    const char* reason;
    std::set<std::string> entries{};
};
const std::vector<LeftOut> kMayLeaveOut = {
    // answers
    {{"BannerModel.range", "BannerModel.range_ext", "BannerModel.banner_order", "BannerModel.status",
      "BannerModel.addtime", "BannerModel.posttime", "BannerModel.end_time"},
     "missing",
     "the chain's own targeting and bookkeeping, stored and never read; the demo targets adverts by city"},
    {{"CartCount.num", "CartCount.price"},
     "missing",
     "an add answers its line's \"cart_id\" alone, all the goods page reads of it",
     {"kCartAdd", "kCartAddQuietly"}},
    {{"CartCount.cart_id"},
     "missing",
     "the cart bar's totals (\"num\", \"price\") name no line; only the count of one item does",
     {"kCartCount"}},
    {{"CartCount.price"},
     "missing",
     "the count of one item (\"cart_id\", \"num\") carries no amount; only the cart bar's totals do",
     {"kCartCount"}},
    {{"Goods.goods_original_price"},
     "an empty text where a number or a numeric text is read",
     "an item without a list price (1003): read as 0, so no struck-through price"},
    {{"MessageAnswer.msg"},
     "missing",
     "only an add's success is read; the entry shares the delete's answer type, whose \"msg\" is read",
     {"kShopFavouriteAdd"}},
    {{"MessageModel.userid"},
     "missing",
     "a system message is no customer's, so it names none; the field is kept, never read",
     {"kMessageList"}},
    {{"OrderGoodsModel.gift"}, "null", "a line without a gift"},
    {{"OrderGoodsModel.gift"}, "missing", "a gift line, which carries no gift of its own"},
    {{"ShopCarGoodModel.gift_new"}, "null", "a line without a gift, and a gift line itself"},
    {{"ShopModel.distance"},
     "missing",
     "the app measures it from its last position when the answer has none (an area is asked without one)",
     {"kShopAreaShops", "kShopLoved"}},
    {{"ShopModel.score"},
     "an empty text where a number or a numeric text is read",
     "a shop not rated yet (107): no rating is shown"},
    {{"ShopModel.shop_opentime1", "ShopModel.shop_opentime2", "ShopModel.shop_delivertime1",
      "ShopModel.shop_delivertime2"},
     "missing",
     "second time slots no page reads; the demo's shops have one"},
    {{"ShopPromotion.img"},
     "missing",
     "a city's promotion is an announcement (\"txt\") alone; a shop's has a picture",
     {"kCityPromotion"}},
    {{"User.shareType", "User.urlString", "User.city", "User.province", "User.distrct", "User.lastShopId"},
     "missing",
     "the session's own state, set by the app during the run; the login answer is copied onto it by key",
     {"kUserQuickLoad"}},
    // requests
    {{"kAdList sends province_id", "kCityPromotion sends province_id"},
     "never read",
     "the demo targets adverts and announcements by city alone"},
    {{"kCityPromotion sends shop_id"},
     "read, never sent",
     "one path for a shop's promotion (kShopPromotion) and the city's: the server looks for a shop first"},
    {{"kCouponList sends status"},
     "never read",
     "the demo lists every coupon whatever the state asked; the coupon page shows every state"},
    {{"kMessageList sends province_id"}, "never read", "the demo's system messages go by the city alone"},
    {{"kMessageList sends city_id"}, "never read", "a customer's own messages are the same in every city"},
    {{"kSendAuthCode sends type_id"},
     "never read",
     "the demo sends a code for any purpose; the app asks for logins"},
    {{"kUserQuickLoad sends eqt_name", "kUserQuickLoad sends phone_sn"},
     "never read",
     "the device's model and id; the demo keeps no devices"},
};

const Row* rowOf(const CallTable::Entry& entry) {
    for (const auto& row : rows())
        if (row.how == entry.how) return &row;
    return nullptr;
}

bool isListed(const std::string& subject, const std::string& problem, const std::string& entry) {
    return std::any_of(kMayLeaveOut.begin(), kMayLeaveOut.end(), [&](const LeftOut& left) {
        return std::find(left.subjects.begin(), left.subjects.end(), subject) != left.subjects.end() &&
               problem == left.problem && (left.entries.empty() || left.entries.contains(entry));
    });
}

TEST(CallContractTable, EveryEntryHasOneRow) {
    for (const auto& entry : CallTable::entries()) {
        auto rowsOfEntry =
            std::count_if(rows().begin(), rows().end(), [&](const Row& row) { return row.how == entry.how; });
        EXPECT_EQ(rowsOfEntry, 1) << entry.name << ": give it a row in rows() of this file";
        if (const auto* row = rowOf(entry)) {
            EXPECT_EQ(row->send == nullptr, !entry.how->sent)
                << entry.name << ": an entry that is never sent has a neverSent row, and only such an entry";
        }
    }
    EXPECT_EQ(rows().size(), CallTable::entries().size()) << "one row per entry, and no row of another";
}

TEST_F(CallContract, EveryEntryAgreesWithTheDemoServer) {
    Findings findings;
    for (const auto& entry : CallTable::entries()) {
        const auto* row = rowOf(entry);
        if (!row || !row->send) continue;
        Report report(findings, std::string(entry.name));
        row->send(*this, report);
    }
    std::ostringstream unexpected;
    for (const auto& [subject, problems] : findings)
        for (const auto& [problem, entries] : problems) {
            std::string unlisted;
            for (const auto& entry : entries)
                if (!isListed(subject, problem, entry)) unlisted += (unlisted.empty() ? "" : ", ") + entry;
            if (!unlisted.empty())
                unexpected << "\n  " << subject << ": " << problem << " (" << unlisted << ")";
        }
    EXPECT_EQ(unexpected.str(), "") << "findings that no row of kMayLeaveOut lists";
    for (const auto& left : kMayLeaveOut)
        for (const auto& subject : left.subjects) {
            auto found = findings.find(subject);
            auto entries = found == findings.end() ? std::set<std::string>() : found->second[left.problem];
            bool stale =
                entries.empty() || std::any_of(left.entries.begin(), left.entries.end(),
                                               [&](auto& entry) { return !entries.contains(entry); });
            EXPECT_FALSE(stale) << subject << ": " << left.problem << " is listed but no longer found";
        }
}

}  // namespace
}  // namespace qb
