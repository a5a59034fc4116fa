#pragma once

#include <memory>
#include <string>

#include "client/catalog/Goods.h"
#include "client/catalog/ShopInfoModel.h"

// The broadcasts (kit::NotificationCenter events) that carry a shop or goods record; the others are
// in client/data/NotificationNames.h.

namespace qb {

// A shop became a favourite: its detail from the shop page's header, none from a scanned shop code.
struct ShopFavourited {
    static constexpr const char* kName = "StoreShopShiNotification";
    std::shared_ptr<ShopInfoModel> shop;
};

// A shop left the favourites on its page.
struct ShopUnfavourited {
    static constexpr const char* kName = "CanCalStoreShopfication";
    std::string shopId;
};

// A goods item to add to the shop page's cart (nothing in the app posts it).
struct AddGood {
    static constexpr const char* kName = "add_good";
    std::shared_ptr<Goods> good;
};

}  // namespace qb
