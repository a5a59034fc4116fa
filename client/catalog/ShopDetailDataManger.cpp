/*
 * Wraps the shop goods call for one shop id: refreshWithCompelete fetches the series tree and
 * keeps the latest non-empty one, and the two lookups read only that stored tree, so they return
 * empty until a refresh has landed. getDataWithSeries flattens the sub-category list that
 * getAclssArrayWith picks for one series.
 */
#include "client/catalog/ShopDetailDataManger.h"

#include "client/catalog/CatalogCalls.h"
#include "client/data/NetWork.h"
#include "client/data/ServerValue.h"
#include "kit/base/Log.h"

namespace qb {

std::shared_ptr<ShopDetailDataManger> ShopDetailDataManger::initWithShopId(const std::string& shopId) {
    return std::make_shared<ShopDetailDataManger>(shopId);
}

ShopDetailDataManger::~ShopDetailDataManger() {
    kit::log("ShopDetailDataManger 释放了");
}

void ShopDetailDataManger::refreshWithCompelete(std::function<void()> compelete) {
    // The closure holds shared_from_this, so the manager must already be owned by a shared_ptr,
    // which initWithShopId guarantees.
    NetWork::call(
        calls::kShopGoods, {.shop_id = shopId_, .cat_id = "0", .son_cat_id = "0"},
        [self = shared_from_this(), compelete = std::move(compelete)](const CallResult<SeriesList>& result) {
            // With no answer the block is not run at all.
            if (!result.answer()) return;
            // Anything but a list of series leaves the tree as it was.
            if (!result.answer()->empty()) self->series_ = *result.answer();
            if (compelete) compelete();
        });
}

ShopDetailDataManger::ClassList ShopDetailDataManger::getAclssArrayWith(const std::string& seriesId) const {
    if (seriesId.empty() || !series_) return {};
    // Series are matched by integer value, so the string id is converted once here before the
    // scan.
    long long id = ServerValue::integer(seriesId);
    for (auto& series : *series_)
        if (series->cat_id == id) return series->list.value_or(ClassList{});

    return {};
}

std::vector<std::shared_ptr<Goods>> ShopDetailDataManger::getDataWithSeries(
    const std::string& seriesId) const {
    std::vector<std::shared_ptr<Goods>> goods;
    for (const auto& category : getAclssArrayWith(seriesId))
        if (category->goods_list)
            goods.insert(goods.end(), category->goods_list->begin(), category->goods_list->end());
    return goods;
}

}  // namespace qb
