#pragma once

#include <memory>
#include <string>

#include "client/catalog/SearchGoodController.h"
#include "client/catalog/ShopDetailDataManger.h"

namespace qb {

// The search among the goods a shop page has loaded, without asking the server: plain tiles with
// add buttons over the cart bar, which counts only the adds made here and what the goods page
// reports. Back returns to the shop page.
class InShopSearchController : public SearchGoodController {
public:
    const std::string& shopId() const { return shopId_; }
    void setShopId(std::string shopId) { shopId_ = std::move(shopId); }
    // Held, not owned: the shop page owns its goods.
    std::shared_ptr<ShopDetailDataManger> dataManger() const { return dataManger_.lock(); }
    void setDataManger(const std::shared_ptr<ShopDetailDataManger>& manager) { dataManger_ = manager; }

    // Every listing of an item whose name holds the text, series by series, sub-category by
    // sub-category: an item listed twice is found twice.
    void request() override;
    void toShopCar() override;
    void back() override;

protected:
    void viewDidLoad() override;
    double tileExtraHeight() const override;

private:
    std::string shopId_;
    std::weak_ptr<ShopDetailDataManger> dataManger_;
};

}  // namespace qb
