#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/cart/ShopCarGoodModel.h"
#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/CouponModel.h"
#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"
#include "kit/base/Object.h"

namespace qb {

// The cart of one shop as api::kCartInfo sends it: the shop, its activity texts and coupon, and the
// lines split into activity lines (with a gift) and plain lines, each list in answer order. The shop
// id is text ("(null)" when missing or null); the coupon is read only from an object.
class ShopCarModel : public kit::Object {
public:
    using Lines = std::vector<std::shared_ptr<ShopCarGoodModel>>;

    static const RecordFields<ShopCarModel> kFields;
    // The keys initWithDictionary reads itself, beside its table.
    static const std::vector<ValueShape::Field> kKeysReadByHand;

    // Any value: a non-dictionary gives a cart without lines or coupon and the shop id "(null)".
    // Nulls and unknown keys are ignored.
    static std::shared_ptr<ShopCarModel> initWithDictionary(const AnswerValue& dictionary);

    // Drops the gifts: every activity line is merged into the plain line of the same cart line id
    // (their counts summed; 0 when the sum cannot be held) or becomes a plain line itself; the other
    // plain lines follow in order.
    void declineActivity();
    // How many of the goods the cart holds: its activity line (the last, should there be more)
    // and all its plain lines.
    CheckedInteger countOfGoods(long long goodsId) const;
    // Whether one of its lines has the cart line id.
    bool hasCartLine(long long cartId) const;
    long long actStatus() const { return act_status; }

    std::string shop_id = "(null)";
    std::string shop_name;
    // The delivery radius in km.
    double shop_deliverscope = 0, lng = 0, lat = 0, shop_lng = 0, shop_lat = 0;
    std::string act_tips1, act_tips2, act_tips3, act_tips4;
    // The prompt before a checkout under the minimum, asked only when it is a text.
    SentText act_tips5;
    long long act_status = 0;
    std::shared_ptr<CouponModel> act_ticket;
    std::string act_desc;
    // The lines as sent, emptied once split into the two lists below.
    Lines goods_list;
    Lines notGiftArray;
    Lines hasGifArray;

private:
    void splitLines();
};

}  // namespace qb
