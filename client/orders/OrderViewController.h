#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/core/BaseViewController.h"
#include "client/data/ServerCalls.h"
#include "client/orders/OrderManager.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace qb {

// "我的订单": the customer's orders ten at a time, newest first, each row with the actions of its
// state (cancel, confirm receipt, delete, pay, rate); a tap opens the order page. A pull reloads
// the first page and shows the load-more footer again; a next page joins the list only while the
// last row is still the one it was asked after.
class OrderViewController : public BaseViewController,
                            public kit::TableViewDataSource,
                            public kit::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "10";
    static constexpr double kRefreshSeconds = 1.5;
    static constexpr const char* kNoOrdersText = "您还没有订单";
    static constexpr const char* kNoMoreText = "没有更多订单";

    void getOrderList();
    void loadMoreData();
    void requestData() override { getOrderList(); }
    void resolvingResponseObject(OrderManager::Orders list);

    void cancelCurrentOrderWithOrderNumber(const std::string& orderNo);
    void doneCurrentOrderWithOrderNumber(const std::string& orderNo);
    void deleteCurrentOrderWithOrderNumber(const std::string& orderNo);
    void payAginWith(const std::shared_ptr<OrderListModel>& order);
    void toCommentVC(const std::shared_ptr<OrderListModel>& order);
    void commentDidFinish();

    void setrefresh();
    void uiLayout();
    void back() override { popViewControllerIsShowTabBar(true); }

    const std::shared_ptr<kit::TableView>& tableView();
    OrderManager& orderManager() { return orderManager_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<kit::LoadMoreFooter>& loadMoreFooter() const { return loadMoreFooter_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void createView() override;
    void viewWillAppear(bool animated) override;

private:
    // The cursor of the next page: the last row's id, or "1" without rows.
    std::string lastOrderId() const;
    void appendPage(const std::string& cursor, const OrderManager::Orders& list);
    // An order action on "order_no": on {"msg": "ok"} the toast (when there is one) and a reload.
    void sendAction(const Call<OrderNoRequest, MessageAnswer>& call, const std::string& orderNo,
                    const char* toast);
    void endLater(const std::function<void(OrderViewController&)>& end);

    std::shared_ptr<kit::TableView> tableView_;
    OrderManager orderManager_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
    std::shared_ptr<kit::LoadMoreFooter> loadMoreFooter_;
};

}  // namespace qb
