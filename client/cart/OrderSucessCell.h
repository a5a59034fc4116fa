#pragma once

#include <memory>
#include <string>

#include "client/cart/OrderSucessDelegate.h"
#include "client/data/OrderListModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The placed order on a white panel: a tick, "订单提交成功", the expected delivery, payment style,
// amount and number, and the buttons "逛逛首页" and "查看订单". The values stay empty until filled.
class OrderSucessCell : public kit::TableViewCell {
public:
    static constexpr const char* kHeadline = "订单提交成功";
    static constexpr const char* kHomeTitle = "逛逛首页";
    static constexpr const char* kSeeOrderTitle = "查看订单";
    static constexpr const char* kCashOnDelivery = "货到付款";
    static constexpr const char* kWalletPayment = "支付宝支付";
    static constexpr const char* kWalletPayType = "20";
    static constexpr double kPanelHeight = 275;

    explicit OrderSucessCell(const std::string& reuseIdentifier = "sucessCell");

    void loadData(const OrderListModel& order);
    // Either button: home for the home button, the order otherwise.
    void buevent(const kit::Button& button);

    void setDelegate(std::weak_ptr<OrderSucessDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::Label>& sendLabel() const { return sendLabel_; }
    const std::shared_ptr<kit::Label>& payTypeLabel() const { return payTypeLabel_; }
    const std::shared_ptr<kit::Label>& accountLabe() const { return accountLabe_; }
    const std::shared_ptr<kit::Label>& orderNolabel() const { return orderNolabel_; }
    const std::shared_ptr<kit::Button>& homeButton() const { return homeButton_; }
    const std::shared_ptr<kit::Button>& seeOrderButton() const { return seeOrderButton_; }

private:
    std::shared_ptr<kit::Label> addLine(const char* caption, double y);
    std::shared_ptr<kit::Button> addButton(const char* title, double x);

    std::weak_ptr<OrderSucessDelegate> delegate_;
    std::shared_ptr<kit::View> panel_;
    std::shared_ptr<kit::ImageView> picture_;
    std::shared_ptr<kit::Label> sendLabel_, payTypeLabel_, accountLabe_, orderNolabel_;
    std::shared_ptr<kit::Button> homeButton_, seeOrderButton_;
};

}  // namespace qb
