#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "client/core/BaseViewController.h"

namespace qb {

// The cart page of one shop's server-held cart: the root of the cart tab, or pushed from a shop,
// goods or search page with its back button kept and the tab bar hidden.
class ShoppingCartController : public BaseViewController {
public:
    void createView() override;
    void viewWillAppear(bool animated) override;

    bool isShowHiddenBu() const { return isShowHiddenBu_; }
    void setIsShowHiddenBu(bool pushed) { isShowHiddenBu_ = pushed; }
    const std::string& shop_id() const { return shop_id_; }
    void setShop_id(std::string shopId) { shop_id_ = std::move(shopId); }

    // Reloads the cart from the server: the page's shop, else the session's last shop.
    void requestData() override;
    // The last cart the server sent; null before the first answer.
    const nlohmann::json& cartData() const { return cartData_; }

private:
    bool isShowHiddenBu_ = false;
    std::string shop_id_;
    nlohmann::json cartData_;
};

}  // namespace qb
