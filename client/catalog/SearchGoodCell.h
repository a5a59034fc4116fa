#pragma once

#include <memory>

#include "client/catalog/GoodCell.h"
#include "client/catalog/SearchGoodCellDelegate.h"

namespace qb {

// The tile of the search pages. At the global search page's height (half the screen width plus
// 110) it carries a strip with the item's shop name, which opens that shop, and no add button;
// at any other height it is the plain goods tile.
class SearchGoodCell : public GoodCell {
public:
    static constexpr double kShopStripExtra = 110;

    explicit SearchGoodCell(const kit::Rect& frame);

    void loadData(const std::shared_ptr<Goods>& good) override;

    std::shared_ptr<SearchGoodCellDelegate> delegated() const { return delegated_.lock(); }
    void setDelegated(std::weak_ptr<SearchGoodCellDelegate> delegated) { delegated_ = std::move(delegated); }

    // The shop-name tap: the delegated's toShopDetail with the item.
    void toShopDetail();

    // Null on a tile without the shop strip.
    const std::shared_ptr<kit::View>& shopStrip() const { return shopStrip_; }
    const std::shared_ptr<kit::Label>& shopNameLabel() const { return shopNameLabel_; }

private:
    void addShopStrip(const kit::Rect& frame);

    std::shared_ptr<kit::View> shopStrip_;
    std::shared_ptr<kit::Label> shopNameLabel_;
    std::weak_ptr<SearchGoodCellDelegate> delegated_;
};

}  // namespace qb
