/*
 * Builds the cart page and reloads the cart from the server when the session's refresh flag is
 * set. The pushed form hides the tab bar instead and never reloads on appearing.
 */
#include "client/app/ShoppingCartController.h"

#include "client/app/VornTabBarCategory.h"
#include "client/core/NetWork.h"
#include "client/core/User.h"

namespace qb {

KIT_REGISTER_CLASS(ShoppingCartController)

void ShoppingCartController::createView() {
    setTitle("购物车");
    // The pushed form keeps its back button; the tab root drops it.
    if (!isShowHiddenBu_) hiddenBackItem();
}

void ShoppingCartController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (isShowHiddenBu_) {
        hideTabBarAnimated(*this, false);
        return;
    }
    auto& user = User::shareInstance();
    if (!user.isRefresh()) return;
    // The flag is cleared before the request, so one set flag gives one reload.
    user.setIsRefresh(false);
    requestData();
}

void ShoppingCartController::requestData() {
    std::string shopId = shop_id_.empty() ? User::shareInstance().lastShopId().value_or("") : shop_id_;
    // With no page shop id and no last shop, nothing is sent.
    if (shopId.empty()) return;
    auto weak = weakAs<ShoppingCartController>();
    NetWork::POST("cart/get_info", nlohmann::json{{"shop_id", shopId}},
                  [weak](kit::RequestId, const nlohmann::json& data) {
                      // An answer that arrives after the page is gone is dropped.
                      if (auto page = weak.lock()) page->cartData_ = data;
                  },
                  nullptr);
}

}  // namespace qb
