#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// One favourite shop. Fields the answer left out or sent as null stay empty; `distance` is the text
// the list shows, measured by MyShopManager, never the answer's.
class MyShopModel {
public:
    static constexpr int kPickUpPoint = 3;

    static const RecordFields<MyShopModel> kFields;

    // A record with no field set when `dictionary` is not a dictionary.
    static std::shared_ptr<MyShopModel> initWithDictionary(const AnswerValue& dictionary);

    bool isPickUpPoint() const { return shop_isvip == kPickUpPoint; }

    // Sent as it came; compared with the shop a broadcast names by its integer value.
    Shown<long long> shop_id;
    std::string shop_name, shop_avatar;
    long long shop_isvip = 0;
    std::string shop_opentime, shop_orderphone1, shop_orderphone2;
    double shop_baidux = 0, shop_baiduy = 0;
    std::string shop_address, shop_delivertime, shop_deliverscope, shop_deliverfee;
    std::string shop_updeliverfee, shop_ordercount, shop_isopen, shopuser_free, shopuser_status;
    std::string distance;
};

}  // namespace qb
