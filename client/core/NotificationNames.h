#pragma once

// Every name the client broadcasts under (kit::NotificationCenter), in one place: a poster and its
// observers must spell a name alike, misspellings included, so each is written once.

namespace qb {

// The session.
inline constexpr const char* kLoginNotification = "LoginNotification";               // a login succeeded
inline constexpr const char* kLoginNeededNotification = "LoginChaoShiNotification";  // a login is needed

// The gateway: every answer ends a pull-to-refresh; the network answered, or did not.
inline constexpr const char* kEndRefreshNotification = "EndRfresh";
inline constexpr const char* kNetWorkWorksNotification = "NetWorkWorkAwals";
inline constexpr const char* kNetWorkNotWorkNotification = "NetWorkNotWork";

// The app and its shell.
inline constexpr const char* kStartNotification = "start";  // back in the foreground
inline constexpr const char* kToHomePageNotification = "ToHomePageCon";
inline constexpr const char* kUserLocationNotification = "UserLocation";
inline constexpr const char* kResetToZeroNotification = "resetToZero";

// Shops and their goods.
inline constexpr const char* kFavouriteNotification = "StoreShopShiNotification";
inline constexpr const char* kUnfavouriteNotification = "CanCalStoreShopfication";
inline constexpr const char* kRefreshMyShopNotification = "refreshMyShop";
inline constexpr const char* kShopViewRefreshNotification = "shopViewRefresh";
inline constexpr const char* kChangeAddressNotification = "changeAddress";
inline constexpr const char* kDianmingNotification = "dianming";
inline constexpr const char* kAddGoodNotification = "add_good";
inline constexpr const char* kMinGoodNotification = "min_good";

// Orders and addresses.
inline constexpr const char* kSelectTimeNotification = "selectTime";
inline constexpr const char* kHiddenDatePickNotification = "hiddenDatePick";
inline constexpr const char* kCommentFinishNotification = "COMMENT_FINISH_NOTIFICATION";
inline constexpr const char* kDeleteOrderNotification = "kDeleteOrderNotification";
inline constexpr const char* kRequestAddressNotification = "kRequestAddressNotifcation";

}  // namespace qb
