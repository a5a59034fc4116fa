#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/AddressModel.h"
#include "client/data/AnswerShapes.h"
#include "client/data/BannerModel.h"
#include "client/data/CouponModel.h"
#include "client/data/OrderListModel.h"
#include "client/data/ServerCall.h"
#include "client/data/ServerPaths.h"
#include "client/data/ServerRequests.h"

// Every call the app makes is one entry of a call table: the entries whose answers are records of
// `data` here, the others in the table of the area whose records they answer with
// (`client/<area>/<Area>Calls.h`), since `data` includes no feature. Most are named after their
// path; the quiet ones after what they do in the background.
namespace qb::calls {

inline constexpr Call<NoFields, ObjectAnswer<AddressModel>> kAddressDefault{{.path = api::kAddressDefault}};
inline constexpr Call<AddressIdRequest, MessageAnswer> kAddressDelete{{.path = api::kAddressDelete}};
inline constexpr Call<NoFields, ObjectAnswer<AddressModel>> kAddressLast{{.path = api::kAddressLast}};
inline constexpr Call<AddressIdRequest, NoPayload> kAddressSetDefault{
    {.path = api::kAddressSetDefault, .sent = false}};
inline constexpr Call<AddressListRequest,
                      NullableAnswer<std::optional<std::vector<std::shared_ptr<AddressModel>>>>>
    kAddressList{{.path = api::kAddressList}};
inline constexpr Call<AddressForm, ObjectAnswer<NoPayload>> kAddressAdd{{.path = api::kAddressAdd}};
inline constexpr Call<AddressForm, ObjectAnswer<NoPayload>> kAddressEdit{{.path = api::kAddressEdit}};
inline constexpr Call<CityRequest, std::optional<std::vector<std::shared_ptr<BannerModel>>>> kAdList{
    {.path = api::kAdList}};
inline constexpr Call<CartDeletion, NoPayload> kCartDelete{{.path = api::kCartDelete}};
inline constexpr Call<CartLineCount, NoPayload> kCartEdit{{.path = api::kCartEdit, .reloadsCart = true}};
inline constexpr Call<CouponCodeRequest, MessageAnswer> kCouponBind{{.path = api::kCouponBind}};
inline constexpr Call<CouponsRequest, ListAnswer<std::shared_ptr<CouponModel>>> kCouponList{
    {.path = api::kCouponList}};
inline constexpr Call<OrderNoRequest, MessageAnswer> kOrderCancel{{.path = api::kOrderCancel}};
inline constexpr Call<OrderNoRequest, MessageAnswer> kOrderComplete{{.path = api::kOrderComplete}};
inline constexpr Call<OrderNoRequest, MessageAnswer> kOrderDelete{{.path = api::kOrderDelete}};
inline constexpr Call<OrderNoRequest, ObjectAnswer<OrderListModel>> kOrderDetail{{.path = api::kOrderDetail}};
inline constexpr Call<OrderPageRequest, ListAnswer<std::shared_ptr<OrderListModel>>> kOrderList{
    {.path = api::kOrderList}};
inline constexpr Call<ScoreRequest, NoPayload> kScoreAdd{{.path = api::kScoreAdd}};
inline constexpr Call<AuthCodeRequest, NoPayload> kSendAuthCode{{.path = api::kSendAuthCode}};
inline constexpr Call<ShopRequest, MessageAnswer> kShopFavouriteAdd{{.path = api::kShopFavouriteAdd}};
inline constexpr Call<ShopRequest, MessageAnswer> kShopFavouriteDelete{{.path = api::kShopFavouriteDelete}};
inline constexpr Call<NoFields, NoPayload> kUserLogOut{{.path = api::kUserLogOut}};
inline constexpr Call<LoginRequest, ObjectAnswer<nlohmann::json>> kUserQuickLoad{
    {.path = api::kUserQuickLoad}};

// The cart changed in the background, from a page that has already drawn the change.
inline constexpr Call<CartLineCount, NoPayload> kCartEditQuietly{
    {.path = api::kCartEdit, .feedback = CallFeedback::Quiet}};
inline constexpr Call<CartDeletion, NoPayload> kCartDeleteQuietly{
    {.path = api::kCartDelete, .feedback = CallFeedback::Quiet}};

}  // namespace qb::calls
