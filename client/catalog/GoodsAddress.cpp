/*
 * Builds a goods item's web address from the item's ids and the session's city; both city ids are
 * empty when no city is set.
 */
#include "client/catalog/GoodsAddress.h"

#include "client/data/CityModel.h"
#include "client/data/ServerPaths.h"
#include "client/data/SiteAddress.h"
#include "client/data/User.h"

namespace qb {

std::string goodsDetailAddress(const Goods& item) {
    auto city = User::shareInstance().cityModel();
    auto address = siteAddress(site::kGoodsDetail);
    // The assertion is computed from the bare site address, before the query is added to it.
    return withQuery(address, {
                                  {"shop_id", item.shop_id},
                                  {"goods_id", item.goods_id},
                                  {"city_id", city ? city->city_id : ""},
                                  {"assertion", siteAssertion(address)},
                                  {"province_id", city ? city->province_id : ""},
                              });
}

}  // namespace qb
