#pragma once

#include <string>

namespace qb {

// What a page that opens an order's detail page sets on it.
class OrderDetailPage {
public:
    virtual ~OrderDetailPage() = default;

    virtual void setOrder_no(std::string orderNo) = 0;
};

}  // namespace qb
