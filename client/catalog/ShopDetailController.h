#pragma once

#include <memory>
#include <string>

#include "client/catalog/CategoryModel.h"
#include "client/core/StandInPage.h"

namespace qb {

// The shop page, opened on one shop and, from a category shortcut, on one category.
class ShopDetailController : public StandInPage {
public:
    ShopDetailController() : StandInPage("店铺") {}
    const std::string& shopId() const { return shopId_; }
    void setShopId(std::string shopId) { shopId_ = std::move(shopId); }
    const std::shared_ptr<CategoryModel>& cateModel() const { return cateModel_; }
    void setCateModel(std::shared_ptr<CategoryModel> category) { cateModel_ = std::move(category); }

private:
    std::string shopId_;
    std::shared_ptr<CategoryModel> cateModel_;
};

}  // namespace qb
