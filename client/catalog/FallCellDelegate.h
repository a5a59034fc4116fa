#pragma once

#include <memory>

#include "client/catalog/Goods.h"
#include "kit/ui/ImageView.h"

namespace qb {

// What a goods tile asks of the page that shows it (the shop page, the search pages).
class FallCellDelegate {
public:
    virtual ~FallCellDelegate() = default;
    // Put the item into the cart; `andImageView` is a copy of the tile's picture, already added to
    // the tile, for the page to throw into its cart button.
    virtual void addGood(const std::shared_ptr<Goods>& good,
                         const std::shared_ptr<kit::ImageView>& andImageView) = 0;
    // Open the item's goods page.
    virtual void showGoodDetail(const std::shared_ptr<Goods>& good) = 0;
};

}  // namespace qb
