#include "client/catalog/ShopInfoModel.h"

#include "client/core/RecordValues.h"

namespace qb {

std::shared_ptr<ShopInfoModel> ShopInfoModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto info = std::make_shared<ShopInfoModel>();
    using I = ShopInfoModel;
    fillJsonFields<I>(*info, dictionary,
                      {{"shop_id", &I::shop_id},
                       {"shop_name", &I::shop_name},
                       {"shop_avatar", &I::shop_avatar},
                       {"shop_address", &I::shop_address},
                       {"city_name", &I::city_name},
                       {"shop_isvip", &I::shop_isvip},
                       {"shop_opentime", &I::shop_opentime},
                       {"shop_delivertime", &I::shop_delivertime},
                       {"shop_deliverscope", &I::shop_deliverscope},
                       {"shop_updeliverfee", &I::shop_updeliverfee},
                       {"shop_post_fee", &I::shop_post_fee},
                       {"shop_orderphone1", &I::shop_orderphone1},
                       {"shop_orderphone2", &I::shop_orderphone2},
                       {"shop_ordercount", &I::shop_ordercount},
                       {"score", &I::score},
                       {"is_fav", &I::is_fav},
                       {"shop_baidux", &I::shop_baidux},
                       {"shop_baiduy", &I::shop_baiduy},
                       {"shop_hyx_button", &I::shop_hyx_button},
                       {"shop_hyx_desc", &I::shop_hyx_desc},
                       {"post_tip", &I::post_tip},
                       {"shop_isopen", &I::shop_isopen},
                       {"shop_addtime", &I::shop_addtime},
                       {"shop_type", &I::shop_type},
                       {"shop_info", &I::shop_info},
                       {"shop_account", &I::shop_account}});
    return info;
}

}  // namespace qb
