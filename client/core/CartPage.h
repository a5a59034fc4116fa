#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/ViewController.h"

namespace qb {

// What the shop and search pages set on the cart page they open, and ask of it when they return to it.
class CartPage {
public:
    virtual ~CartPage() = default;

    // Opened over another page (with a back button), not as the cart tab.
    virtual void setIsShowHiddenBu(bool pushed) = 0;
    // The shop whose goods the page shows first.
    virtual void setShop_id(std::string shopId) = 0;
    // Loads the cart anew from the server.
    virtual void requestData() = 0;
};

// A new cart page to push over another page (so with its back button), showing the goods of `shopId`
// first when one is given.
std::shared_ptr<kit::ViewController> makePushedCartPage(std::optional<std::string> shopId = std::nullopt);

}  // namespace qb
