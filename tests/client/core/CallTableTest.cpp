#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "client/cart/CartCalls.h"
#include "client/catalog/CatalogCalls.h"
#include "client/data/NetWork.h"
#include "client/data/ServerCalls.h"

namespace qb {

namespace {

// Whether a call site of `entry` may send `Request` and read the answer as `Answer`.
template <typename Entry, typename Request, typename Answer>
concept SiteCompiles = requires(const Entry& entry, const Request& request,
                                std::function<void(const CallResult<Answer>&)> done) {
    NetWork::call(entry, request, done);
};

// An entry names its answer: a site reads that type and no other, and sends its request and no other.
using NearShops = decltype(calls::kShopNearList);
static_assert(SiteCompiles<NearShops, NearShopsRequest, calls::Shops>);
static_assert(!SiteCompiles<NearShops, NearShopsRequest, std::optional<calls::Shops>>);
static_assert(
    SiteCompiles<decltype(calls::kShopNearListOrNone), NearShopsRequest, std::optional<calls::Shops>>);
static_assert(!SiteCompiles<NearShops, PositionRequest, calls::Shops>);
static_assert(!SiteCompiles<decltype(calls::kCartInfo), CartOfShop, std::shared_ptr<ShopCarModel>>);
static_assert(
    SiteCompiles<decltype(calls::kCartInfo), CartOfShop, NullableAnswer<std::shared_ptr<ShopCarModel>>>);
static_assert(!SiteCompiles<decltype(calls::kOrderDetail), OrderNoRequest, MessageAnswer>);

// A request of each kind of member: texts, a number, a value kept as JSON, optional texts.
struct Probe {
    std::string name{};
    long long count = 0;
    nlohmann::json point{};
    std::optional<std::string> remark{}, tag{};
    static const RequestFields<Probe> kFields;
};
const RequestFields<Probe> Probe::kFields{QB_REQUEST_FIELD(Probe, name), QB_REQUEST_FIELD(Probe, count),
                                          QB_REQUEST_FIELD(Probe, point), QB_REQUEST_FIELD(Probe, remark),
                                          QB_REQUEST_FIELD(Probe, tag)};

// Only optional members, so that a request may write nothing at all.
struct OnlyOptional {
    std::optional<std::string> shop_id{};
    static const RequestFields<OnlyOptional> kFields;
};
const RequestFields<OnlyOptional> OnlyOptional::kFields{QB_REQUEST_FIELD(OnlyOptional, shop_id)};

TEST(RequestFields, WriteEachMemberUnderItsKeyAndLeaveEmptyOptionalsOut) {
    using nlohmann::json;
    EXPECT_EQ(formOf(Probe{.name = "张三", .count = 3, .point = 116.5, .remark = ""}),
              (json{{"name", "张三"}, {"count", 3}, {"point", 116.5}, {"remark", ""}}))
        << "an empty text is sent; an absent optional is not";
    EXPECT_EQ(formOf(Probe{}), (json{{"name", ""}, {"count", 0}, {"point", nullptr}}));
    EXPECT_EQ(formOf(OnlyOptional{.shop_id = "7"}), (json{{"shop_id", "7"}}));
    EXPECT_EQ(formOf(OnlyOptional{}), std::nullopt) << "no field, no form: sent without a signature";
    EXPECT_EQ(formOf(NoFields{}), std::nullopt);
    EXPECT_EQ(formOf(FormTexts{{{"b", "2"}, {"a", ""}}}), (json{{"a", ""}, {"b", "2"}}));
}

// The table's own requests, as the pages fill them, against the keys the server reads.
TEST(RequestFields, TableRequestsWriteTheServersKeys) {
    using nlohmann::json;
    EXPECT_EQ(formOf(CartDeletion{.cart_id = "9"}), (json{{"cart_id", "9"}}));
    EXPECT_EQ(formOf(CartDeletion{.shop_id = "101"}), (json{{"shop_id", "101"}}));
    EXPECT_EQ(formOf(CartItem{.shop_id = "101"}), (json{{"shop_id", "101"}}));
    EXPECT_EQ(formOf(OrderPageRequest{.order_id = "5", .goods_visible = "1", .page_num = "10"}),
              (json{{"order_id", "5"}, {"goods_visible", "1"}, {"page_num", "10"}}));
    EXPECT_EQ(formOf(AddressForm{.address_id = ""})->at("lng"), json(0.0))
        << "a coordinate left unset: the number 0";
}

}  // namespace

}  // namespace qb
