#pragma once

#include <memory>

#include "client/cart/ShopCarModel.h"
#include "client/cart/ShopCellDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The cart's shop header row: in its top 35 points the shop's name with an arrow (the page opens the
// shop on a tap) and "删除" for the whole cart; below, the orange title bar of the activity lines,
// seen only when the page gives the row 70 points.
class ShopCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 35;
    static constexpr double kWithActivityHeight = 70;
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr const char* kActivityCaption = "可享优惠商品";

    ShopCell();

    void loadData(const std::shared_ptr<ShopCarModel>& model);

    void setDelegate(std::weak_ptr<ShopCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ShopCarModel>& model() const { return model_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::ImageView>& arrow() const { return arrow_; }
    const std::shared_ptr<kit::Button>& deleteButton() const { return deleteButton_; }

private:
    std::weak_ptr<ShopCellDelegate> delegate_;
    std::shared_ptr<ShopCarModel> model_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::ImageView> arrow_;
    std::shared_ptr<kit::Button> deleteButton_;
};

}  // namespace qb
