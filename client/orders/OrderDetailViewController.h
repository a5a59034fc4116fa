#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/core/BaseViewController.h"
#include "client/core/OrderDetailPage.h"
#include "client/core/ToHomePage.h"
#include "client/data/OrderListModel.h"
#include "client/orders/OrderDetailTableFooterView.h"
#include "client/orders/OrderDetailTableHeaderView.h"
#include "client/orders/OrderGoodsDetailModel.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace qb {

// One order fetched by its number: the header block, the goods lines (grouped by the order's activity
// coupon) and the footer. Shown inside the order page, or alone after an order was placed, when its
// back leads to the home tab.
class OrderDetailViewController : public BaseViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public OrderDetailPage {
public:
    // Shown when the page stands alone; inside the order page its segment carries the name.
    static constexpr const char* kTitle = "订单详情";
    static constexpr double kSectionHeaderHeight = 30;
    // What the order page leaves of the screen for an embedded detail: navigation and bottom bar.
    static constexpr double kEmbeddedRoom = 144;

    using GoodsManagerListener = std::function<void(const std::shared_ptr<OrderListModel>&)>;

    const std::string& order_no() const { return order_no_; }
    void setOrder_no(std::string orderNo) override { order_no_ = std::move(orderNo); }

    // The record of the last answer; none before it. Listeners hear every new one.
    const std::shared_ptr<OrderListModel>& goodsManager() const { return goodsManager_; }
    void addGoodsManagerListener(GoodsManagerListener listener) { listeners_.push_back(std::move(listener)); }

    void getOrderDetailInfo();
    void resolvingResponseObject(const std::shared_ptr<OrderListModel>& order);
    void requestData() override { getOrderDetailInfo(); }
    void back() override { toHomePage(*this); }

    const std::shared_ptr<kit::TableView>& tableView();
    const std::shared_ptr<OrderDetailTableHeaderView>& headerView();
    const std::shared_ptr<OrderDetailTableFooterView>& footerView();
    OrderGoodsDetailModel& detailModel() { return detailModel_; }
    const std::vector<std::shared_ptr<kit::View>>& sectionHearders() const { return sectionHearders_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }

    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, int section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView&, int section) override;
    void didScroll(kit::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setGoodsManager(std::shared_ptr<OrderListModel> order);
    void createTableViewSeactionHeaderView();
    void endRefreshing();
    bool isEmbedded();

    std::string order_no_;
    std::shared_ptr<OrderListModel> goodsManager_;
    std::vector<GoodsManagerListener> listeners_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<OrderDetailTableHeaderView> headerView_;
    std::shared_ptr<OrderDetailTableFooterView> footerView_;
    OrderGoodsDetailModel detailModel_;
    std::vector<std::shared_ptr<kit::View>> sectionHearders_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
};

}  // namespace qb
