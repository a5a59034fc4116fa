#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

class CreateOrderController;

// The order page's money summary: goods, delivery fee, discount, payable amount and the number of
// pieces, worked out again from the api::kOrderConfirm answer and the page's choices on each load.
class OrderInfoCell : public kit::TableViewCell {
public:
    enum Tag { GoodsTag = 1000, FeeTag, DiscountTag, PayableTag, CountTag };
    static constexpr double kHeight = 130;

    OrderInfoCell();

    void loadData(const nlohmann::json& answer);
    void setCreateOrderCon(std::weak_ptr<CreateOrderController> page) { createOrderCon_ = std::move(page); }
    kit::Label& value(Tag tag) const;

private:
    std::shared_ptr<kit::View> panel_;
    std::weak_ptr<CreateOrderController> createOrderCon_;
};

}  // namespace qb
