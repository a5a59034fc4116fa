#pragma once

#include <memory>

#include "kit/base/Object.h"
#include "kit/ui/ViewController.h"

namespace qb {

// The pages the app makes by the class name each registers (KIT_REGISTER_CLASS): the tabs the app
// delegate builds, and the pages one area of the app opens in another area above or beside it, so
// the opener includes no header of the other area.
inline constexpr const char* kHomePage = "HomePageController";
inline constexpr const char* kNearbyShopsPage = "ShopViewController";
inline constexpr const char* kMyShopPage = "MyShopViewController";
inline constexpr const char* kUserCenterPage = "UserCenterController";
inline constexpr const char* kLoginPage = "LoginController";
inline constexpr const char* kJoinPage = "JoinViewController";
inline constexpr const char* kShoppingCartPage = "ShoppingCartController";
inline constexpr const char* kCouponListPage = "CouponViewController";
inline constexpr const char* kOrderListPage = "OrderViewController";
inline constexpr const char* kOrderDetailPage = "OrderDetailViewController";
inline constexpr const char* kMessagePage = "MessageViewController";
inline constexpr const char* kScanningPage = "ScanningViewController";

// A new page of the class registered as `className`, seen as `Page` (kit::ViewController or an
// interface the page implements); none when no class has that name or it is no `Page`.
template <typename Page = kit::ViewController>
std::shared_ptr<Page> makePage(const char* className) {
    return std::dynamic_pointer_cast<Page>(kit::makeObject(className));
}

}  // namespace qb
