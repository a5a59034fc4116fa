#pragma once

#include <string>

namespace qb {

// Hears of the goods detail page's cart changes: the cart badge's and the total's texts afterwards.
class GoodDetailDelegate {
public:
    virtual ~GoodDetailDelegate() = default;
    virtual void didSelelCount(const std::string& count, const std::string& andPrice) = 0;
};

}  // namespace qb
