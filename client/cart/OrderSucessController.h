#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/cart/OrderSucessDelegate.h"
#include "client/core/BaseViewController.h"

namespace qb {

// "我的订单" after a placed order: the order's delivery time, payment style, amount and number, a
// share row when the order came with a share offer, and the nearby shops.
class OrderSucessController : public BaseViewController, public OrderSucessDelegate {
public:
    static constexpr const char* kTitle = "我的订单";

    // Set by the opener before the push.
    void setOrderNo(std::string orderNo) { orderNo_ = std::move(orderNo); }
    // The "share" value of the placed order's answer; kept only when it is a dictionary.
    void setShareDic(const nlohmann::json& shareDic);

    const std::string& orderNo() const { return orderNo_; }
    const std::optional<nlohmann::json>& shareDic() const { return shareDic_; }

    void toHome() override;
    void SeeOrder() override {}
    void back() override { toHome(); }

private:
    std::string orderNo_;
    std::optional<nlohmann::json> shareDic_;
};

}  // namespace qb
