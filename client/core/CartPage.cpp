/*
 * Makes a cart page by name and, when it is a CartPage, marks it pushed and sets its shop.
 */
#include "client/core/CartPage.h"

#include "client/core/PageByName.h"

namespace qb {

std::shared_ptr<kit::ViewController> makePushedCartPage(std::optional<std::string> shopId) {
    auto page = makePage(kShoppingCartPage);
    // A page that is not a CartPage is returned unconfigured.
    if (auto cart = std::dynamic_pointer_cast<CartPage>(page)) {
        cart->setIsShowHiddenBu(true);
        if (shopId) cart->setShop_id(std::move(*shopId));
    }
    return page;
}

}  // namespace qb
