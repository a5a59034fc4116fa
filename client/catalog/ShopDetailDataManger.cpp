#include "client/catalog/ShopDetailDataManger.h"

#include <nlohmann/json.hpp>

#include "client/core/NetWork.h"
#include "client/core/ServerValue.h"
#include "kit/base/Log.h"

namespace qb {

std::shared_ptr<ShopDetailDataManger> ShopDetailDataManger::initWithShopId(std::string shopId) {
    return std::shared_ptr<ShopDetailDataManger>(new ShopDetailDataManger(std::move(shopId)));
}

ShopDetailDataManger::~ShopDetailDataManger() { kit::log("ShopDetailDataManger 释放了"); }

void ShopDetailDataManger::refreshWithCompelete(std::function<void()> completion) {
    std::weak_ptr<ShopDetailDataManger> weak = weak_from_this();
    nlohmann::json fields{{"shop_id", shopId_}, {"cat_id", "0"}, {"son_cat_id", "0"}};
    NetWork::POST(
        "goods/shop_goods", fields,
        [weak, completion = std::move(completion)](kit::RequestId, const nlohmann::json& data) {
            auto self = weak.lock();
            if (!self) return;
            if (data.is_array() && !data.empty()) {
                Series series;
                for (const auto& element : data) series.push_back(SeriesModel::initWithDictionary(element));
                self->series_ = std::move(series);
            }
            if (completion) completion();
        },
        nullptr);
}

std::optional<ShopDetailDataManger::Classes> ShopDetailDataManger::getAclssArrayWith(
    const std::string& seriesId) const {
    if (seriesId.empty()) return Classes{};
    if (!series_) return std::nullopt;
    long long wanted = ServerValue::integer(seriesId);
    for (const auto& series : *series_) {
        if (ServerValue::integer(series->cat_id) == wanted) return series->list.value_or(Classes{});
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<Goods>> ShopDetailDataManger::getDataWithSeries(const std::string& seriesId) const {
    std::vector<std::shared_ptr<Goods>> goods;
    for (const auto& category : getAclssArrayWith(seriesId).value_or(Classes{})) {
        if (category->goods_list) goods.insert(goods.end(), category->goods_list->begin(), category->goods_list->end());
    }
    return goods;
}

}  // namespace qb
