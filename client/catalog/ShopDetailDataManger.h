#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/SeriesModel.h"

namespace qb {

// The goods tree of one shop (api::kShopGoods): series holding sub-categories holding goods.
// The shop page owns one per goods load; the series panel and the in-shop search only look at it.
class ShopDetailDataManger : public std::enable_shared_from_this<ShopDetailDataManger> {
public:
    using SeriesList = std::vector<std::shared_ptr<SeriesModel>>;
    using ClassList = std::vector<std::shared_ptr<ClassModel>>;

    static std::shared_ptr<ShopDetailDataManger> initWithShopId(const std::string& shopId);

    // Loads the tree (loading HUD), then runs the block for every answer the gateway hands over; an
    // answer that is not a non-empty list keeps the series loaded before. The request keeps the
    // manager alive until it is answered.
    void refreshWithCompelete(std::function<void()> compelete);
    // None until an answer with at least one series arrived.
    const std::optional<SeriesList>& getSeries() const { return series_; }
    // The sub-categories of the first series whose id has the same integer value; empty without an
    // id, without a matching series or when it has no list.
    ClassList getAclssArrayWith(const std::string& seriesId) const;
    // Every goods item of one series, sub-category after sub-category.
    std::vector<std::shared_ptr<Goods>> getDataWithSeries(const std::string& seriesId) const;

    const std::string& shopId() const { return shopId_; }

    explicit ShopDetailDataManger(std::string shopId) : shopId_(std::move(shopId)) {}
    ~ShopDetailDataManger();

private:
    std::string shopId_;
    std::optional<SeriesList> series_;
};

}  // namespace qb
