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

inline constexpr Call<CartItem, CartCount> kCartAdd{{.path = api::kCartAdd, .reloadsCart = true}};
inline constexpr Call<CartItem, ObjectAnswer<CartCount>> kCartCount{{.path = api::kCartCount}};
inline constexpr Call<CategoriesRequest, std::vector<std::shared_ptr<CategoryModel>>> kCategoryList{
    {.path = api::kCategoryList}};
inline constexpr Call<ShopGoodsRequest, std::vector<std::shared_ptr<SeriesModel>>> kShopGoods{
    {.path = api::kShopGoods}};
inline constexpr Call<AreaShopsRequest, Shops> kShopAreaShops{{.path = api::kShopAreaShops}};
inline constexpr Call<CategoryShopsRequest, ObjectAnswer<CategoryShop>> kShopCategoryShops{
    {.path = api::kShopCategoryShops}};
inline constexpr Call<NoFields, ListAnswer<std::shared_ptr<MyShopModel>>> kShopFavourites{
    {.path = api::kShopFavourites}};
inline constexpr Call<ShopRequest, ObjectAnswer<ShopInfoModel>> kShopInfo{{.path = api::kShopInfo}};
inline constexpr Call<PositionRequest, Shops> kShopLoved{{.path = api::kShopLoved}};
inline constexpr Call<NearShopsRequest, Shops> kShopNearList{{.path = api::kShopNearList}};
inline constexpr Call<GoodsSearchRequest, std::optional<std::vector<std::shared_ptr<Goods>>>>
    kShopSearchGoods{{.path = api::kShopSearchGoods}};

// A shop's promotion, and the one of the customer's city: one path asked by a shop or by a city.
inline constexpr Call<ShopRequest, ShopPromotion> kShopPromotion{{.path = api::kShopPromotion}};
inline constexpr Call<CityRequest, ShopPromotion> kCityPromotion{{.path = api::kShopPromotion}};

// The near shops where "no list" means something of its own: the order-success page tells an
// answer that is no list apart from an empty one, where the shop lists read both as no shops.
inline constexpr Call<NearShopsRequest, std::optional<Shops>> kShopNearListOrNone{
    {.path = api::kShopNearList}};

// A good thrown into the cart in the background, from a page that has already drawn it.
inline constexpr Call<CartItem, CartCount> kCartAddQuietly{
    {.path = api::kCartAdd, .feedback = CallFeedback::Quiet}};

}  // namespace calls

}  // namespace qb
