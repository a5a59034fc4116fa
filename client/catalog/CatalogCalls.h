#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/CartCount.h"
#include "client/catalog/CategoryModel.h"
#include "client/catalog/Goods.h"
#include "client/catalog/MyShopModel.h"
#include "client/catalog/SeriesModel.h"
#include "client/catalog/ShopInfoModel.h"
#include "client/catalog/ShopModel.h"
#include "client/catalog/ShopPromotion.h"
#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"

namespace qb {

// The shop a category shortcut opens.
struct CategoryShop {
    static const RecordFields<CategoryShop> kFields;
    std::string shop_id;
};
inline const RecordFields<CategoryShop> CategoryShop::kFields{QB_FIELD(CategoryShop, shop_id)};

// The calls of the catalog's area (ServerCalls.h has the table's shape).
namespace calls {

using Shops = std::vector<std::shared_ptr<ShopModel>>;

QB_CALL(kCartAdd, Call<CartItem, CartCount>{{.path = api::kCartAdd, .reloadsCart = true}});
QB_CALL(kCartCount, Call<CartItem, ObjectAnswer<CartCount>>{{.path = api::kCartCount}});
QB_CALL(kCategoryList,
        Call<CategoriesRequest, std::vector<std::shared_ptr<CategoryModel>>>{{.path = api::kCategoryList}});
QB_CALL(kShopGoods,
        Call<ShopGoodsRequest, std::vector<std::shared_ptr<SeriesModel>>>{{.path = api::kShopGoods}});
QB_CALL(kShopAreaShops, Call<AreaShopsRequest, Shops>{{.path = api::kShopAreaShops}});
QB_CALL(kShopCategoryShops,
        Call<CategoryShopsRequest, ObjectAnswer<CategoryShop>>{{.path = api::kShopCategoryShops}});
QB_CALL(kShopFavourites,
        Call<NoFields, ListAnswer<std::shared_ptr<MyShopModel>>>{{.path = api::kShopFavourites}});
QB_CALL(kShopInfo, Call<ShopRequest, ObjectAnswer<ShopInfoModel>>{{.path = api::kShopInfo}});
QB_CALL(kShopLoved, Call<PositionRequest, Shops>{{.path = api::kShopLoved}});
QB_CALL(kShopNearList, Call<NearShopsRequest, Shops>{{.path = api::kShopNearList}});
QB_CALL(kShopSearchGoods, Call<GoodsSearchRequest, std::optional<std::vector<std::shared_ptr<Goods>>>>{
                              {.path = api::kShopSearchGoods}});

// A shop's promotion, and the one of the customer's city: one path asked by a shop or by a city.
QB_CALL(kShopPromotion, Call<ShopRequest, ShopPromotion>{{.path = api::kShopPromotion}});
QB_CALL(kCityPromotion, Call<CityRequest, ShopPromotion>{{.path = api::kShopPromotion}});

// The near shops where "no list" means something of its own: the order-success page tells an
// answer that is no list apart from an empty one, where the shop lists read both as no shops.
QB_CALL(kShopNearListOrNone, Call<NearShopsRequest, std::optional<Shops>>{{.path = api::kShopNearList}});

// A good thrown into the cart in the background, from a page that has already drawn it.
QB_CALL(kCartAddQuietly, Call<CartItem, CartCount>{{.path = api::kCartAdd, .feedback = CallFeedback::Quiet}});

}  // namespace calls

}  // namespace qb
