#include "client/cart/ShopCarModel.h"

#include <algorithm>
#include <map>

#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<ShopCarModel> ShopCarModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto cart = std::make_shared<ShopCarModel>();
    if (!dictionary.is_object()) return cart;
    for (const auto& [key, value] : dictionary.items()) cart->setValue(value, key);
    cart->splitLines();
    cart->lng = cart->shop_lng;
    cart->lat = cart->shop_lat;
    return cart;
}

void ShopCarModel::setValue(const nlohmann::json& value, const std::string& key) {
    if (value.is_null()) return;
    if (key == "shop_id") {
        shop_id = ServerValue::text(value);
        return;
    }
    if (key == "act_ticket") {
        act_ticket = nullptr;
        if (!value.is_object()) return;
        act_ticket = CouponModel::initWithDictionary(value);
        act_ticket->isSelect = true;
        return;
    }
    static const std::map<std::string, nlohmann::json ShopCarModel::*> kFields = {
        {"shop_name", &ShopCarModel::shop_name}, {"shop_deliverscope", &ShopCarModel::shop_deliverscope},
        {"shop_lng", &ShopCarModel::shop_lng},   {"shop_lat", &ShopCarModel::shop_lat},
        {"act_tips1", &ShopCarModel::act_tips1}, {"act_tips2", &ShopCarModel::act_tips2},
        {"act_tips3", &ShopCarModel::act_tips3}, {"act_tips4", &ShopCarModel::act_tips4},
        {"act_tips5", &ShopCarModel::act_tips5}, {"act_status", &ShopCarModel::act_status},
        {"act_desc", &ShopCarModel::act_desc},   {"goods_list", &ShopCarModel::goods_list},
    };
    if (auto field = kFields.find(key); field != kFields.end()) this->*(field->second) = value;
}

void ShopCarModel::splitLines() {
    if (!goods_list.is_array()) return;
    Lines plain, withGift;
    for (const auto& entry : goods_list) {
        auto line = ShopCarGoodModel::initWithDictionary(entry);
        (line->gift_new ? withGift : plain).push_back(std::move(line));
    }
    notGiftArray = std::move(plain);
    hasGifArray = std::move(withGift);
    goods_list = nlohmann::json::array();
}

void ShopCarModel::declineActivity() {
    Lines merged;
    for (const auto& activityLine : hasGifArray) {
        auto cartId = ServerValue::integer(activityLine->cart_id);
        auto plain = std::find_if(notGiftArray.begin(), notGiftArray.end(), [&](const auto& line) {
            return ServerValue::integer(line->cart_id) == cartId;
        });
        if (plain == notGiftArray.end()) {
            activityLine->gift_new = nullptr;
            merged.push_back(activityLine);
            continue;
        }
        (*plain)->count = std::to_string((activityLine->countValue() + (*plain)->countValue()).orZero());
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
        if (ServerValue::integer(line->goods_id) == goodsId) total = line->countValue();
    for (const auto& line : notGiftArray)
        if (ServerValue::integer(line->goods_id) == goodsId) total += line->countValue();
    return total;
}

bool ShopCarModel::hasCartLine(long long cartId) const {
    for (const auto* lines : {&hasGifArray, &notGiftArray})
        for (const auto& line : *lines)
            if (ServerValue::integer(line->cart_id) == cartId) return true;
    return false;
}

long long ShopCarModel::actStatus() const {
    return ServerValue::integer(act_status);
}

}  // namespace qb
