#pragma once

#include <memory>

#include "client/catalog/ShopScoreView.h"
#include "client/data/OrderListModel.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// The bottom of an order's detail: goods and gift counts, the money lines and, once the order is
// rated, the customer's stars. It sizes its own height.
class OrderDetailTableFooterView : public kit::View {
public:
    static constexpr double kRowHeight = 44;

    OrderDetailTableFooterView();

    void setLayoutWithModel(const OrderListModel& order);
    void uiLayoutWithModel(const OrderListModel& order);

    struct Counts {
        long long goods = 0, gifts = 0, all = 0;
    };
    // Goods by the "1" lines' counts; gifts by the "0" lines' counts and the gifts of "1" lines; each
    // 0 when it cannot be held or takes a count that cannot be read.
    static Counts countsOf(const OrderListModel& order);

    const std::shared_ptr<kit::Label>& goodsCountLabel() const { return goodsCountLabel_; }
    const std::shared_ptr<kit::Label>& giftCountLabel() const { return giftCountLabel_; }
    const std::shared_ptr<kit::Label>& totalCountLabel() const { return totalCountLabel_; }
    const std::shared_ptr<kit::Label>& goodsFeeLabel() const { return goodsFeeLabel_; }
    const std::shared_ptr<kit::Label>& postFeeLabel() const { return postFeeLabel_; }
    const std::shared_ptr<kit::Label>& discountFeeLabel() const { return discountFeeLabel_; }
    const std::shared_ptr<kit::Label>& paidFeeLabel() const { return paidFeeLabel_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<ShopScoreView>& scoreView() const { return scoreView_; }
    const std::shared_ptr<kit::View>& spacingView1() const { return spacingView1_; }
    const std::shared_ptr<kit::View>& spacingView2() const { return spacingView2_; }

private:
    std::shared_ptr<kit::Label> addLabel(const char* text);
    std::shared_ptr<kit::View> addLine(const kit::Color& color);
    // Places a caption and its value on the row after `end`; answers the caption's end.
    double placeRow(kit::Label& caption, kit::Label& value, double end, double pad, double lineHeight);

    std::shared_ptr<kit::Label> goodsCount_, giftCount_, totalCount_, goodsFee_, postFee_, discountFee_,
        paidFee_, scoreLabel_;
    std::shared_ptr<kit::Label> goodsCountLabel_, giftCountLabel_, totalCountLabel_, goodsFeeLabel_,
        postFeeLabel_, discountFeeLabel_, paidFeeLabel_;
    std::shared_ptr<kit::View> line_, topLine_, spacingView1_, spacingView2_;
    std::shared_ptr<ShopScoreView> scoreView_;
};

}  // namespace qb
