#pragma once

#include <memory>

#include "client/catalog/FallCellDelegate.h"
#include "client/catalog/Goods.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionReusableView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

// The goods tile of the goods grids: a square picture (corner badge, restocking mark) over a
// white panel with the name and pungency, activity labels, weight and unit, price and the struck
// list price, and an add button. Its layout follows the frame it is made with.
class GoodCell : public kit::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WaterfallCell";
    static constexpr int kInfoPanelTag = 1000;
    static constexpr int kAddButtonTag = 2000;
    static constexpr double kInfoPanelHeight = 105;

    explicit GoodCell(const kit::Rect& frame);

    // Rewrites everything the item decides, so a reused tile shows nothing of its previous item.
    virtual void loadData(const std::shared_ptr<Goods>& good);

    std::shared_ptr<FallCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FallCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // The picture tap: opens the goods page through the delegate.
    void tapEvent();
    // The add button: the restocking toast, or the delegate's addGood with a picture copy.
    void ButtonEvent();

    const std::shared_ptr<Goods>& good() const { return good_; }
    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::ImageView>& cornerBadge() const { return cornerBadge_; }
    const std::shared_ptr<kit::Label>& restockingLabel() const { return restockingLabel_; }
    const std::shared_ptr<kit::View>& infoPanel() const { return infoPanel_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& actLabel() const { return actLabel_; }
    const std::shared_ptr<kit::Label>& secondActLabel() const { return secondActLabel_; }
    const std::shared_ptr<kit::Label>& weightLabel() const { return weightLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& originalPriceLabel() const { return originalPriceLabel_; }
    const std::shared_ptr<kit::View>& strikeLine() const { return strikeLine_; }
    const std::shared_ptr<kit::Button>& addButton() const { return addButton_; }

private:
    void buildPicture(double width);
    void buildInfoPanel(double width);
    void showActivities();
    void showListPrice();
    void showRestocking();

    std::shared_ptr<kit::ImageView> picture_, cornerBadge_;
    std::shared_ptr<kit::Label> restockingLabel_;
    std::shared_ptr<kit::View> infoPanel_;
    std::shared_ptr<kit::Label> nameLabel_, actLabel_, secondActLabel_, weightLabel_, priceLabel_,
        originalPriceLabel_;
    std::shared_ptr<kit::View> strikeLine_;
    std::shared_ptr<kit::Button> addButton_;
    std::shared_ptr<Goods> good_;
    std::weak_ptr<FallCellDelegate> delegate_;
};

}  // namespace qb
