/*
 * Binds ShopInfoModel and its nested PostTip to the record reader's field tables, so that
 * readShared can fill a shop's detail from one answer object. initWithDictionary is the only way
 * in here and hands back the shared model that the shop page's header keeps.
 */
#include "client/catalog/ShopInfoModel.h"

namespace qb {

// PostTip's table lists only tip, so nothing else in the nested post_tip object reaches the model.
const RecordFields<ShopInfoModel::PostTip> ShopInfoModel::PostTip::kFields{QB_FIELD(PostTip, tip)};

// Every data member except labaString is listed. Reading therefore never touches labaString, and
// it keeps whatever the caller assigns after the model is made.
const RecordFields<ShopInfoModel> ShopInfoModel::kFields{QB_FIELD(ShopInfoModel, shop_id),
                                                         QB_FIELD(ShopInfoModel, shop_name),
                                                         QB_FIELD(ShopInfoModel, shop_avatar),
                                                         QB_FIELD(ShopInfoModel, shop_address),
                                                         QB_FIELD(ShopInfoModel, city_name),
                                                         QB_FIELD(ShopInfoModel, shop_isvip),
                                                         QB_FIELD(ShopInfoModel, shop_opentime),
                                                         QB_FIELD(ShopInfoModel, shop_delivertime),
                                                         QB_FIELD(ShopInfoModel, shop_deliverscope),
                                                         QB_FIELD(ShopInfoModel, shop_updeliverfee),
                                                         QB_FIELD(ShopInfoModel, shop_post_fee),
                                                         QB_FIELD(ShopInfoModel, shop_orderphone1),
                                                         QB_FIELD(ShopInfoModel, shop_orderphone2),
                                                         QB_FIELD(ShopInfoModel, shop_ordercount),
                                                         QB_FIELD(ShopInfoModel, score),
                                                         QB_FIELD(ShopInfoModel, is_fav),
                                                         QB_FIELD(ShopInfoModel, shop_baidux),
                                                         QB_FIELD(ShopInfoModel, shop_baiduy),
                                                         QB_FIELD(ShopInfoModel, shop_hyx_button),
                                                         QB_FIELD(ShopInfoModel, shop_hyx_desc),
                                                         QB_FIELD(ShopInfoModel, post_tip),
                                                         QB_FIELD(ShopInfoModel, shop_isopen),
                                                         QB_FIELD(ShopInfoModel, shop_addtime),
                                                         QB_FIELD(ShopInfoModel, shop_type),
                                                         QB_FIELD(ShopInfoModel, shop_info),
                                                         QB_FIELD(ShopInfoModel, shop_account)};

// Unlike ShopModel::initWithDictionary, nothing is measured or patched after reading: the model
// holds exactly what the field table took from the answer, with the declared defaults for anything
// the reader left empty.
std::shared_ptr<ShopInfoModel> ShopInfoModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<ShopInfoModel>(dictionary);
}

}  // namespace qb
