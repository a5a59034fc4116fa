#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// One shop of a shop list. Fields the answer left out or sent as null stay empty; the distance in
// metres is the answer's, or else measured from the session's last position and cut to two
// decimals.
class ShopModel {
public:
    static constexpr int kVipShop = 1;
    static constexpr int kOrdinaryShop = 2;
    static constexpr int kPickUpPoint = 3;

    static const RecordFields<ShopModel> kFields;

    static std::shared_ptr<ShopModel> initWithDictionary(const AnswerValue& dictionary);

    // The kind code's integer value.
    long long kind() const { return shop_isvip; }
    bool isPickUpPoint() const { return kind() == kPickUpPoint; }
    // The shop's point: latitude `shop_baiduy`, longitude `shop_baidux` (0 where missing).
    double latitude() const { return shop_baiduy; }
    double longitude() const { return shop_baidux; }

    std::string shop_id, shop_name, shop_avatar, shop_address, city_name;
    long long shop_isvip = 0;
    std::string shop_opentime, shop_delivertime, shop_deliverfee, shop_updeliverfee, shop_deliverscope;
    ShownText shop_orderphone1, shop_orderphone2;
    std::string shop_totalordercount;
    double shop_baidux = 0, shop_baiduy = 0;
    // The rating; absent when the answer had none (or sent no number or text).
    std::optional<double> score;
    // Drawn as sent up to a kilometre, rounded from its whole metres beyond.
    Shown<long long> distance;
    std::string shop_opentime1, shop_opentime2, shop_delivertime1, shop_delivertime2;
};

}  // namespace qb
