#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/core/BaseViewController.h"
#include "client/orders/OrderStatusManager.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace qb {

// The history of one order as a timeline, fetched when the page first appears and then by a pull.
// The first child page of the order page. A pull ends when any answer (or none) comes back.
class OrderStatusViewController : public BaseViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate {
public:
    static constexpr const char* kNoDataText = "暂无数据";
    static constexpr double kHeaderGap = 10;

    const std::string& order_no() const { return order_no_; }
    void setOrder_no(std::string orderNo) { order_no_ = std::move(orderNo); }

    void getOrderStatus();
    void resolvingResponseObject(OrderStatusManager::Entries list);
    void requestData() override { getOrderStatus(); }
    void setRefersh();

    const std::shared_ptr<kit::TableView>& tableView();
    // None until the log was first asked for.
    const std::shared_ptr<OrderStatusManager>& statusManager() const { return statusManager_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::string order_no_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<OrderStatusManager> statusManager_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
};

}  // namespace qb
