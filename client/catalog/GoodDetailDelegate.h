#pragma once

#include <string>

namespace qb {

// What the goods page tells the page that opened it after each change of the cart.
class GoodDetailDelegate {
public:
    virtual ~GoodDetailDelegate() = default;
    // The cart badge's text and the total's text, as the goods page shows them.
    virtual void didSelelCount(const std::string& count, const std::string& andPrice) = 0;
};

}  // namespace qb
