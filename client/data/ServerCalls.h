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
// `core` here, the others in the table of the area whose records they answer with
// (`client/<area>/<Area>Calls.h`), since `core` includes no feature. Each is defined with QB_CALL,
// which lists it in CallTable. Most are named after their path; the quiet ones after what they do in
// the background.
namespace qb::calls {

QB_CALL(kAddressDefault, Call<NoFields, ObjectAnswer<AddressModel>>{{.path = api::kAddressDefault}});
QB_CALL(kAddressDelete, Call<AddressIdRequest, MessageAnswer>{{.path = api::kAddressDelete}});
QB_CALL(kAddressLast, Call<NoFields, ObjectAnswer<AddressModel>>{{.path = api::kAddressLast}});
QB_CALL(kAddressSetDefault,
        Call<AddressIdRequest, NoPayload>{{.path = api::kAddressSetDefault, .sent = false}});
QB_CALL(kAddressList,
        Call<AddressListRequest, NullableAnswer<std::optional<std::vector<std::shared_ptr<AddressModel>>>>>{
            {.path = api::kAddressList}});
QB_CALL(kAddressAdd, Call<AddressForm, ObjectAnswer<NoPayload>>{{.path = api::kAddressAdd}});
QB_CALL(kAddressEdit, Call<AddressForm, ObjectAnswer<NoPayload>>{{.path = api::kAddressEdit}});
QB_CALL(kAdList,
        Call<CityRequest, std::optional<std::vector<std::shared_ptr<BannerModel>>>>{{.path = api::kAdList}});
QB_CALL(kCartDelete, Call<CartDeletion, NoPayload>{{.path = api::kCartDelete}});
QB_CALL(kCartEdit, Call<CartLineCount, NoPayload>{{.path = api::kCartEdit, .reloadsCart = true}});
QB_CALL(kCouponBind, Call<CouponCodeRequest, MessageAnswer>{{.path = api::kCouponBind}});
QB_CALL(kCouponList,
        Call<CouponsRequest, ListAnswer<std::shared_ptr<CouponModel>>>{{.path = api::kCouponList}});
QB_CALL(kOrderCancel, Call<OrderNoRequest, MessageAnswer>{{.path = api::kOrderCancel}});
QB_CALL(kOrderComplete, Call<OrderNoRequest, MessageAnswer>{{.path = api::kOrderComplete}});
QB_CALL(kOrderDelete, Call<OrderNoRequest, MessageAnswer>{{.path = api::kOrderDelete}});
QB_CALL(kOrderDetail, Call<OrderNoRequest, ObjectAnswer<OrderListModel>>{{.path = api::kOrderDetail}});
QB_CALL(kOrderList,
        Call<OrderPageRequest, ListAnswer<std::shared_ptr<OrderListModel>>>{{.path = api::kOrderList}});
QB_CALL(kScoreAdd, Call<ScoreRequest, NoPayload>{{.path = api::kScoreAdd}});
QB_CALL(kSendAuthCode, Call<AuthCodeRequest, NoPayload>{{.path = api::kSendAuthCode}});
QB_CALL(kShopFavouriteAdd, Call<ShopRequest, MessageAnswer>{{.path = api::kShopFavouriteAdd}});
QB_CALL(kShopFavouriteDelete, Call<ShopRequest, MessageAnswer>{{.path = api::kShopFavouriteDelete}});
QB_CALL(kUserLogOut, Call<NoFields, NoPayload>{{.path = api::kUserLogOut}});
QB_CALL(kUserQuickLoad, Call<LoginRequest, ObjectAnswer<nlohmann::json>>{{.path = api::kUserQuickLoad}});

// The cart changed in the background, from a page that has already drawn the change.
QB_CALL(kCartEditQuietly,
        Call<CartLineCount, NoPayload>{{.path = api::kCartEdit, .feedback = CallFeedback::Quiet}});
QB_CALL(kCartDeleteQuietly,
        Call<CartDeletion, NoPayload>{{.path = api::kCartDelete, .feedback = CallFeedback::Quiet}});

}  // namespace qb::calls
