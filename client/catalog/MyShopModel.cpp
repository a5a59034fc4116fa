/*
 * Describes how a favourite-shop record is read from an answer. kFields names the members that
 * readShared may fill, and initWithDictionary hands the answer value to readShared to build one
 * shared record.
 */
#include "client/catalog/MyShopModel.h"

namespace qb {

// There are 18 members here. `distance` is left out, so it is only ever set by MyShopManager and
// never read from the answer.
const RecordFields<MyShopModel> MyShopModel::kFields{
    QB_FIELD(MyShopModel, shop_id),          QB_FIELD(MyShopModel, shop_name),
    QB_FIELD(MyShopModel, shop_avatar),      QB_FIELD(MyShopModel, shop_isvip),
    QB_FIELD(MyShopModel, shop_opentime),    QB_FIELD(MyShopModel, shop_orderphone1),
    QB_FIELD(MyShopModel, shop_orderphone2), QB_FIELD(MyShopModel, shop_baidux),
    QB_FIELD(MyShopModel, shop_baiduy),      QB_FIELD(MyShopModel, shop_address),
    QB_FIELD(MyShopModel, shop_delivertime), QB_FIELD(MyShopModel, shop_deliverscope),
    QB_FIELD(MyShopModel, shop_deliverfee),  QB_FIELD(MyShopModel, shop_updeliverfee),
    QB_FIELD(MyShopModel, shop_ordercount),  QB_FIELD(MyShopModel, shop_isopen),
    QB_FIELD(MyShopModel, shopuser_free),    QB_FIELD(MyShopModel, shopuser_status)};

std::shared_ptr<MyShopModel> MyShopModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<MyShopModel>(dictionary);
}

}  // namespace qb
