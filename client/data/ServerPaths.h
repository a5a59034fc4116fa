#pragma once

// Every path the client asks the chain's servers for, in one place: their spelling is what the
// server speaks, so each is written once. The demo server and the tests keep their own copies, the
// independent check that the two sides agree.

namespace qb {

// The gateway's calls, below its base path (urls are the server address, kRestBase, then the path).
namespace api {

inline constexpr const char* kRestBase = "rest_2";

inline constexpr const char* kAdList = "ad/get_list";

inline constexpr const char* kAddressAdd = "address/add";
inline constexpr const char* kAddressDelete = "address/del";
inline constexpr const char* kAddressEdit = "address/edit";
inline constexpr const char* kAddressDefault = "address/get_default";
inline constexpr const char* kAddressLast = "address/get_last";
inline constexpr const char* kAddressList = "address/get_list";
inline constexpr const char* kAddressSetDefault = "address/set_default";

inline constexpr const char* kCartAdd = "cart/add";
inline constexpr const char* kCartDelete = "cart/del";
inline constexpr const char* kCartEdit = "cart/edit";
inline constexpr const char* kCartInfo = "cart/get_info";
inline constexpr const char* kCartCount = "cart/get_num";

inline constexpr const char* kCategoryList = "category/get_list";

inline constexpr const char* kCouponBind = "coupon/bind_ticket";
inline constexpr const char* kCouponList = "coupon/get_list";

inline constexpr const char* kShopGoods = "goods/shop_goods";

inline constexpr const char* kJoinConfig = "join/config";
inline constexpr const char* kJoinDealer = "join/dealer";
inline constexpr const char* kJoinSalePoint = "join/sale";
inline constexpr const char* kJoinShop = "join/shop";

inline constexpr const char* kMessageList = "message/get_list";

inline constexpr const char* kOrderAdd = "order/add";
inline constexpr const char* kOrderCancel = "order/cancel";
inline constexpr const char* kOrderComplete = "order/complete";
inline constexpr const char* kOrderConfirm = "order/confirm";
inline constexpr const char* kOrderDelete = "order/del";
inline constexpr const char* kOrderDetail = "order/detail";
inline constexpr const char* kOrderList = "order/get_list";
inline constexpr const char* kOrderRepay = "order/repay";
inline constexpr const char* kOrderStatusLog = "order/status_log";

inline constexpr const char* kAreaList = "public/area_list";
inline constexpr const char* kChangeCode = "public/change_code";
inline constexpr const char* kCityList = "public/city_list";
inline constexpr const char* kSendAuthCode = "public/send_auth_code";

inline constexpr const char* kScoreAdd = "score/add";
inline constexpr const char* kScoreOptions = "score/get_option";

inline constexpr const char* kShopAreaShops = "shop/area_shop";
inline constexpr const char* kShopCategoryShops = "shop/category_shop";
inline constexpr const char* kShopFavouriteAdd = "shop/favorite_add";
inline constexpr const char* kShopFavouriteDelete = "shop/favorite_del";
inline constexpr const char* kShopFavourites = "shop/favorite_shops";
inline constexpr const char* kShopInfo = "shop/get_info";
inline constexpr const char* kShopPromotion = "shop/get_promotion";
inline constexpr const char* kShopLoved = "shop/love_shop";
inline constexpr const char* kShopNearList = "shop/near_list";
inline constexpr const char* kShopSearchGoods = "shop/search_goods";

inline constexpr const char* kUserLogOut = "user/log_out";
inline constexpr const char* kUserQuickLoad = "user/quick_load";

}  // namespace api

// The pages of the chain's site, below its host (siteAddress).
namespace site {

inline constexpr const char* kShopAgreement = "/agreement/agreement1";
inline constexpr const char* kDealerAgreement = "/agreement/agreement2";
inline constexpr const char* kTicketActivity = "/activity/ticket_activity";
inline constexpr const char* kGoodsDetail = "/app/detail";
inline constexpr const char* kHelp = "/app/help";
inline constexpr const char* kDownload = "/download/";
inline constexpr const char* kUserAgreement = "/home/agreement/quimbrel_agreement";
inline constexpr const char* kCouponRules = "/ticket/help";

}  // namespace site

}  // namespace qb
