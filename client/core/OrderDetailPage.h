#pragma once

#include <string>

namespace qb {

// What a page that opens an order's detail page sets on it; the success page after checkout asks
// for the order by the same path as the detail page.
class OrderDetailPage {
public:
    static constexpr const char* kDetailPath = "order/detail";

    virtual ~OrderDetailPage() = default;

    virtual void setOrder_no(std::string orderNo) = 0;
};

}  // namespace qb
