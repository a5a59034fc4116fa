/*
 * Lists one order's status log in a table. The table is built lazily by `tableView()`, with this
 * page as its data source and delegate. `getOrderStatus` creates the manager, then asks the server
 * for the log of `order_no_`. The answer goes to `resolvingResponseObject`, which replaces the
 * entries and reloads. A null manager means the log was never asked for, which `viewWillAppear`
 * uses to fetch only once; the pull header asks again.
 */
#include "client/orders/OrderStatusViewController.h"

#include <nlohmann/json.hpp>

#include "client/core/AnswerToMember.h"
#include "client/core/RefreshFrames.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/orders/OrderCalls.h"
#include "client/orders/OrderStatusCell.h"

namespace qb {

void OrderStatusViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(kit::Color::rgb255(237, 237, 237));
    // This first call to `tableView()` creates the table.
    view()->addSubview(tableView());
    setRefersh();
}

// The log is asked for once, when the page first appears; later only a pull asks again.
void OrderStatusViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The table fills the page's current bounds on each appearance.
    tableView()->setFrame(view()->bounds());
    if (!statusManager_) getOrderStatus();
}

void OrderStatusViewController::setRefersh() {
    auto weak = weakAs<OrderStatusViewController>();
    refreshHeader_ = kit::RefreshHeader::attach(*tableView(), [weak] {
        if (auto page = weak.lock()) page->getOrderStatus();
    });
    setRefreshFrames(*refreshHeader_);
    // Any answer ends a pull, and so does a failed call.
    endRefreshingOnAnyAnswer(weak, refreshHeader_);
}

const std::shared_ptr<kit::TableView>& OrderStatusViewController::tableView() {
    // The table is built once; later calls return the same one.
    if (tableView_) return tableView_;
    tableView_ = std::make_shared<kit::TableView>(kit::Rect(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kit::Color::clear());
    tableView_->registerClass(OrderStatusCell::kReuseIdentifier,
                              [] { return std::make_shared<OrderStatusCell>(); });
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<OrderStatusViewController>()));
    tableView_->setDelegate(
        std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<OrderStatusViewController>()));
    return tableView_;
}

void OrderStatusViewController::getOrderStatus() {
    // The manager is created before the call, so a second appearance does not ask again while the
    // first answer is pending.
    if (!statusManager_) statusManager_ = std::make_shared<OrderStatusManager>();
    // The page is passed weakly, so a closed page is not kept alive. `kNoDataText` is handed to
    // the helper for an answer without a list.
    NetWork::call(calls::kOrderStatusLog, {.order_no = order_no_},
                  answerListOrNone(weakAs<OrderStatusViewController>(),
                                   &OrderStatusViewController::resolvingResponseObject, kNoDataText));
}

void OrderStatusViewController::resolvingResponseObject(OrderStatusManager::Entries list) {
    // A 10-point blank header sits above the first row.
    tableView()->setTableHeaderView(
        std::make_shared<kit::View>(kit::Rect(0, 0, view()->bounds().width(), kHeaderGap)));
    // The table reloads only after the entries have been replaced.
    statusManager_->modelWithObject(std::move(list), [this] { tableView_->reloadData(); });
}

int OrderStatusViewController::numberOfRows(kit::TableView&, int) {
    // Before the first request there are zero rows, so `cellForRow` is not asked and its use of
    // the manager has one to read.
    return statusManager_ ? int(statusManager_->status().size()) : 0;
}

std::shared_ptr<kit::TableViewCell> OrderStatusViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<OrderStatusCell>(
        table.dequeueReusableCell(OrderStatusCell::kReuseIdentifier));
    cell->layoutWithModels(statusManager_->status(), indexPath);
    return cell;
}

std::optional<double> OrderStatusViewController::heightForRow(kit::TableView&, kit::IndexPath) {
    // The height is fixed to the cell's `kRowHeight`, which the cell's own layout assumes.
    return OrderStatusCell::kRowHeight;
}

}  // namespace qb
