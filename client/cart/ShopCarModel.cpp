/*
 * Parses a shop's cart answer and keeps its lines in two lists: activity lines (those with a gift)
 * and plain lines. declineActivity folds the first list into the second, and countOfGoods and
 * hasCartLine search both.
 */
#include "client/cart/ShopCarModel.h"

#include <algorithm>

namespace qb {

const RecordFields<ShopCarModel> ShopCarModel::kFields = {
    QB_FIELD(ShopCarModel, shop_name), QB_FIELD(ShopCarModel, shop_deliverscope),
    QB_FIELD(ShopCarModel, shop_lng),  QB_FIELD(ShopCarModel, shop_lat),
    QB_FIELD(ShopCarModel, act_tips1), QB_FIELD(ShopCarModel, act_tips2),
    QB_FIELD(ShopCarModel, act_tips3), QB_FIELD(ShopCarModel, act_tips4),
    QB_FIELD(ShopCarModel, act_tips5), QB_FIELD(ShopCarModel, act_status),
    QB_FIELD(ShopCarModel, act_desc),  QB_FIELD(ShopCarModel, goods_list),
};

// Names the two keys that initWithDictionary reads by hand below, each with the shape it is read
// as.
const std::vector<ValueShape::Field> ShopCarModel::kKeysReadByHand = {{"shop_id", &shapeFor<std::string>},
                                                                      {"act_ticket", &shapeFor<CouponModel>}};

std::shared_ptr<ShopCarModel> ShopCarModel::initWithDictionary(const AnswerValue& dictionary) {
    auto cart = std::make_shared<ShopCarModel>();
    if (!dictionary.isObject()) return cart;
    kFields.read(*cart, dictionary);
    // A null keeps the shop id "(null)"; only an object is a coupon, which comes chosen.
    if (auto shopId = dictionary["shop_id"]; !shopId.isNull()) cart->shop_id = shopId.text();
    if (auto ticket = dictionary["act_ticket"]; ticket.isObject()) {
        cart->act_ticket = CouponModel::initWithDictionary(ticket);
        cart->act_ticket->isSelect = true;
    }
    // This must run after kFields.read, which is what fills goods_list; the shop's coordinates are
    // then copied so lng and lat start at the shop's point.
    cart->splitLines();
    cart->lng = cart->shop_lng;
    cart->lat = cart->shop_lat;
    return cart;
}

void ShopCarModel::splitLines() {
    Lines plain, withGift;
    // gift_new decides the list, and each line keeps its answer order within it. goods_list is
    // cleared because its entries have been moved from.
    for (auto& line : goods_list) (line->gift_new ? withGift : plain).push_back(std::move(line));
    notGiftArray = std::move(plain);
    hasGifArray = std::move(withGift);
    goods_list.clear();
}

void ShopCarModel::declineActivity() {
    Lines merged;
    for (const auto& activityLine : hasGifArray) {
        auto cartId = activityLine->cart_id.value;
        auto plain = std::find_if(notGiftArray.begin(), notGiftArray.end(),
                                  [&](const auto& line) { return line->cart_id.value == cartId; });
        if (plain == notGiftArray.end()) {
            activityLine->gift_new = nullptr;
            merged.push_back(activityLine);
            continue;
        }
        auto sum = (activityLine->countValue() + (*plain)->countValue()).orZero();
        (*plain)->count = {std::to_string(sum), sum};
        merged.push_back(*plain);
    }
    for (const auto& line : notGiftArray)
        if (std::find(merged.begin(), merged.end(), line) == merged.end()) merged.push_back(line);
    notGiftArray = std::move(merged);
    hasGifArray.clear();
}

CheckedInteger ShopCarModel::countOfGoods(long long goodsId) const {
    CheckedInteger total = 0;
    // A goods has at most one activity line; should a cart hold more, the last one counts.
    for (const auto& line : hasGifArray)
        if (line->goods_id == goodsId) total = line->countValue();
    for (const auto& line : notGiftArray)
        if (line->goods_id == goodsId) total += line->countValue();
    // Example: an activity line with count 2 and plain lines with counts 3 and 1 give 6.
    return total;
}

bool ShopCarModel::hasCartLine(long long cartId) const {
    for (const auto* lines : {&hasGifArray, &notGiftArray})
        for (const auto& line : *lines)
            if (line->cart_id.value == cartId) return true;
    return false;
}

}  // namespace qb
