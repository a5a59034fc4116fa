#pragma once

#include <memory>

#include "client/catalog/Goods.h"

namespace qb {

// What a search tile's shop strip asks of the global search page.
class SearchGoodCellDelegate {
public:
    virtual ~SearchGoodCellDelegate() = default;
    // Open the shop that sells the item.
    virtual void toShopDetail(const std::shared_ptr<Goods>& good) = 0;
};

}  // namespace qb
