#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "client/core/BaseViewController.h"
#include "client/data/OrderListModel.h"
#include "client/orders/OrderDetailViewController.h"
#include "client/orders/OrderStatusViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/SegmentedControl.h"

namespace qb {

// The page of one order from the list: a switch in the navigation bar between the status log and the
// detail (two child pages exchanged in place), and a bottom bar with the customer-service button and,
// for a cancelled or completed order while the detail shows, "删除订单". The chat gets a summary of
// the order: the list's record until the detail has come, then the detail's.
class OrderInfoViewController : public BaseViewController {
public:
    static constexpr double kToolHeight = 80;
    static constexpr double kNavigationBottom = 64;

    const std::shared_ptr<OrderListModel>& orderModel() const { return orderModel_; }
    void setOrderModel(std::shared_ptr<OrderListModel> order) { orderModel_ = std::move(order); }

    void segmentedControlClick();
    void deleteButtonAndCustomerButtonControlAtCurrentViewController(int index);
    void deleteButtonClick();
    void deleteCurrentOrder();
    void customerServiceButtonClick();
    void createCustomerServiceOrderInfo();
    void back() override { popViewControllerIsShowTabBar(false); }

    const std::shared_ptr<kit::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<OrderStatusViewController>& statusVC();
    const std::shared_ptr<OrderDetailViewController>& detailVC();
    const std::shared_ptr<kit::View>& toolView() const { return toolView_; }
    const std::shared_ptr<kit::Button>& deleteButton() const { return deleteButton_; }
    const std::shared_ptr<kit::Button>& customerButton() const { return customerButton_; }
    // What the chat gets as extra information: 7 entries from the list's record, 10 from the detail.
    const nlohmann::json& orderInfo() const { return orderInfo_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createToolView();
    void uiLayout();
    void createDetailOrderInfo(const OrderListModel& detail);

    std::shared_ptr<OrderListModel> orderModel_;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
    std::shared_ptr<OrderStatusViewController> statusVC_;
    std::shared_ptr<OrderDetailViewController> detailVC_;
    std::shared_ptr<kit::View> toolView_, lineView_;
    std::shared_ptr<kit::Button> deleteButton_, customerButton_;
    nlohmann::json orderInfo_ = nlohmann::json::object();
};

}  // namespace qb
