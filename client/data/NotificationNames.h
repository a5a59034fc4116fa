#pragma once

#include <memory>

#include "client/data/CityModel.h"
#include "kit/services/Location.h"

// Every broadcast of the client (kit::NotificationCenter events), in one place, each with the name
// it is known by: a poster and its observers name the same struct. Broadcasts that carry a record
// of a feature live beside that record (client/catalog/ShopBroadcasts.h, client/cart/SelectTimeView.h).

namespace qb {

// The session.
struct LoggedIn {  // a login succeeded
    static constexpr const char* kName = "LoginNotification";
};
struct LoginNeeded {
    static constexpr const char* kName = "LoginChaoShiNotification";
};

// The gateway: every answer ends a pull-to-refresh; the network answered, or did not.
struct RefreshEnded {
    static constexpr const char* kName = "EndRfresh";
};
struct NetWorkWorks {
    static constexpr const char* kName = "NetWorkWorkAwals";
};
struct NetWorkNotWork {
    static constexpr const char* kName = "NetWorkNotWork";
};

// The app and its shell.
struct BackInForeground {
    static constexpr const char* kName = "start";
};
struct HomePageAsked {
    static constexpr const char* kName = "ToHomePageCon";
};
struct UserLocated {  // the home page got a position
    static constexpr const char* kName = "UserLocation";
    kit::Location position;
};
struct ResetToZero {
    static constexpr const char* kName = "resetToZero";
};

// Shops.
struct MyShopsChanged {  // the order form added a shop to the favourites
    static constexpr const char* kName = "refreshMyShop";
};
struct ShopViewRefresh {  // the home page's delivery city changed
    static constexpr const char* kName = "shopViewRefresh";
    std::shared_ptr<CityModel> city;
};
struct AddressChanged {  // the customer asked to change the delivery address
    static constexpr const char* kName = "changeAddress";
};

// Orders and addresses.
struct HideDatePick {
    static constexpr const char* kName = "hiddenDatePick";
};
struct CommentFinished {
    static constexpr const char* kName = "COMMENT_FINISH_NOTIFICATION";
};
struct OrderDeleted {
    static constexpr const char* kName = "kDeleteOrderNotification";
};
struct AddressSaved {
    static constexpr const char* kName = "kRequestAddressNotifcation";
};

}  // namespace qb
