#pragma once

#include <memory>
#include <string>

#include "client/catalog/ShopDetailDataManger.h"
#include "client/core/StandInPage.h"

namespace qb {

// The search among one shop's goods, opened with the text, the shop and its loaded goods.
class InShopSearchController : public StandInPage {
public:
    InShopSearchController() : StandInPage("搜索") {}
    const std::string& searchString() const { return searchString_; }
    void setSearchString(std::string text) { searchString_ = std::move(text); }
    const std::string& shopId() const { return shopId_; }
    void setShopId(std::string shopId) { shopId_ = std::move(shopId); }
    // Held, not owned: the shop page owns its goods.
    std::shared_ptr<ShopDetailDataManger> dataManger() const { return dataManger_.lock(); }
    void setDataManger(const std::shared_ptr<ShopDetailDataManger>& manager) { dataManger_ = manager; }

private:
    std::string searchString_;
    std::string shopId_;
    std::weak_ptr<ShopDetailDataManger> dataManger_;
};

}  // namespace qb
