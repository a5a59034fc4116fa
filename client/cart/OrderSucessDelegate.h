#pragma once

namespace qb {

// What the order-success card's two buttons ask of its page.
class OrderSucessDelegate {
public:
    virtual ~OrderSucessDelegate() = default;
    virtual void toHome() = 0;
    virtual void SeeOrder() = 0;
};

}  // namespace qb
