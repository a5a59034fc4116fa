#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/SeriesModel.h"

namespace qb {

// One shop's goods tree (series → sub-categories → goods), loaded from the server for the shop
// page and the in-shop search.
class ShopDetailDataManger : public std::enable_shared_from_this<ShopDetailDataManger> {
public:
    using Series = std::vector<std::shared_ptr<SeriesModel>>;
    using Classes = std::vector<std::shared_ptr<ClassModel>>;

    static std::shared_ptr<ShopDetailDataManger> initWithShopId(std::string shopId);
    ~ShopDetailDataManger();

    const std::string& shopId() const { return shopId_; }
    // Loads the tree, then runs `completion` for every answer the gateway hands over; an answer
    // without series keeps the tree as it was.
    void refreshWithCompelete(std::function<void()> completion);
    // Unset until an answer with at least one series arrived.
    const std::optional<Series>& getSeries() const { return series_; }
    // The sub-categories of the series whose id has the same number; an empty list without an id,
    // nothing when no series matches.
    std::optional<Classes> getAclssArrayWith(const std::string& seriesId) const;
    // Every goods item of one series, sub-category after sub-category.
    std::vector<std::shared_ptr<Goods>> getDataWithSeries(const std::string& seriesId) const;

private:
    explicit ShopDetailDataManger(std::string shopId) : shopId_(std::move(shopId)) {}

    std::string shopId_;
    std::optional<Series> series_;
};

}  // namespace qb
