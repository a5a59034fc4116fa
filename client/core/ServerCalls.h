#pragma once

#include "client/core/ServerPaths.h"

namespace qb {

// What the customer sees while a call runs: the loading HUD (and the network broadcasts), or
// nothing, for what the app does in the background.
enum class CallFeedback { LoadingHUD, Quiet };

// How the gateway makes one call: everything it decides about a call besides its fields.
struct ServerCall {
    const char* path;
    CallFeedback feedback = CallFeedback::LoadingHUD;
    // The cart page reloads the next time it shows, since the call changed what is in a cart: marked
    // when the call is sent and again when it ends, answered or not.
    bool reloadsCart = false;
    // Whether the transport may send it again on a connection that dropped before the answer: an
    // order must come from a second tap, never from the transport.
    bool resendable = true;
    // False for a call the app never sends: it returns at once, nothing runs.
    bool sent = true;
};

// Every call the app makes, in one table. Most are named after their path; the quiet ones after
// what they do in the background.
namespace calls {

inline constexpr ServerCall kAdList{.path = api::kAdList};
inline constexpr ServerCall kAddressAdd{.path = api::kAddressAdd};
inline constexpr ServerCall kAddressDelete{.path = api::kAddressDelete};
inline constexpr ServerCall kAddressEdit{.path = api::kAddressEdit};
inline constexpr ServerCall kAddressDefault{.path = api::kAddressDefault};
inline constexpr ServerCall kAddressLast{.path = api::kAddressLast};
inline constexpr ServerCall kAddressList{.path = api::kAddressList};
inline constexpr ServerCall kAddressSetDefault{.path = api::kAddressSetDefault, .sent = false};
inline constexpr ServerCall kCartAdd{.path = api::kCartAdd, .reloadsCart = true};
inline constexpr ServerCall kCartDelete{.path = api::kCartDelete};
inline constexpr ServerCall kCartEdit{.path = api::kCartEdit, .reloadsCart = true};
inline constexpr ServerCall kCartInfo{.path = api::kCartInfo};
inline constexpr ServerCall kCartCount{.path = api::kCartCount};
inline constexpr ServerCall kCategoryList{.path = api::kCategoryList};
inline constexpr ServerCall kCouponBind{.path = api::kCouponBind};
inline constexpr ServerCall kCouponList{.path = api::kCouponList};
inline constexpr ServerCall kShopGoods{.path = api::kShopGoods};
inline constexpr ServerCall kJoinConfig{.path = api::kJoinConfig};
inline constexpr ServerCall kJoinDealer{.path = api::kJoinDealer};
inline constexpr ServerCall kJoinSalePoint{.path = api::kJoinSalePoint};
inline constexpr ServerCall kJoinShop{.path = api::kJoinShop};
inline constexpr ServerCall kMessageList{.path = api::kMessageList};
inline constexpr ServerCall kOrderAdd{.path = api::kOrderAdd, .reloadsCart = true, .resendable = false};
inline constexpr ServerCall kOrderCancel{.path = api::kOrderCancel};
inline constexpr ServerCall kOrderComplete{.path = api::kOrderComplete};
inline constexpr ServerCall kOrderConfirm{.path = api::kOrderConfirm};
inline constexpr ServerCall kOrderDelete{.path = api::kOrderDelete};
inline constexpr ServerCall kOrderDetail{.path = api::kOrderDetail};
inline constexpr ServerCall kOrderList{.path = api::kOrderList};
inline constexpr ServerCall kOrderRepay{.path = api::kOrderRepay};
inline constexpr ServerCall kOrderStatusLog{.path = api::kOrderStatusLog};
inline constexpr ServerCall kAreaList{.path = api::kAreaList};
inline constexpr ServerCall kChangeCode{.path = api::kChangeCode};
inline constexpr ServerCall kCityList{.path = api::kCityList};
inline constexpr ServerCall kSendAuthCode{.path = api::kSendAuthCode};
inline constexpr ServerCall kScoreAdd{.path = api::kScoreAdd};
inline constexpr ServerCall kScoreOptions{.path = api::kScoreOptions};
inline constexpr ServerCall kShopAreaShops{.path = api::kShopAreaShops};
inline constexpr ServerCall kShopCategoryShops{.path = api::kShopCategoryShops};
inline constexpr ServerCall kShopFavouriteAdd{.path = api::kShopFavouriteAdd};
inline constexpr ServerCall kShopFavouriteDelete{.path = api::kShopFavouriteDelete};
inline constexpr ServerCall kShopFavourites{.path = api::kShopFavourites};
inline constexpr ServerCall kShopInfo{.path = api::kShopInfo};
inline constexpr ServerCall kShopPromotion{.path = api::kShopPromotion};
inline constexpr ServerCall kShopLoved{.path = api::kShopLoved};
inline constexpr ServerCall kShopNearList{.path = api::kShopNearList};
inline constexpr ServerCall kShopSearchGoods{.path = api::kShopSearchGoods};
inline constexpr ServerCall kUserLogOut{.path = api::kUserLogOut};
inline constexpr ServerCall kUserQuickLoad{.path = api::kUserQuickLoad};

// The cart changed in the background, from a page that has already drawn the change.
inline constexpr ServerCall kCartAddQuietly{.path = api::kCartAdd, .feedback = CallFeedback::Quiet};
inline constexpr ServerCall kCartEditQuietly{.path = api::kCartEdit, .feedback = CallFeedback::Quiet};
inline constexpr ServerCall kCartDeleteQuietly{.path = api::kCartDelete, .feedback = CallFeedback::Quiet};

}  // namespace calls

}  // namespace qb
