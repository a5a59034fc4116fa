/*
 * Runs the orders page. The first page is loaded on creation, on a pull, on an OrderDeleted
 * notice, after a successful order action and after a payment the wallet reports as paid. Later
 * pages are asked after the last row's order id. orderManager_ holds the rows the table shows:
 * resolvingResponseObject replaces them, appendPage extends them, and each then reloads the table.
 * Row buttons, the timers and the notices reach the page only through weak references, so a page
 * that is gone simply ignores them.
 */
#include "client/orders/OrderViewController.h"

#include <nlohmann/json.hpp>

#include "client/cart/CartCalls.h"
#include "client/cart/PayManger.h"
#include "client/cart/Product.h"
#include "client/core/RefreshFrames.h"
#include "client/core/ShowHUD.h"
#include "client/core/Tools.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/RecordReader.h"
#include "client/data/User.h"
#include "client/orders/CommendViewController.h"
#include "client/orders/OrderInfoViewController.h"
#include "client/orders/OrderTableViewCell.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"

namespace qb {

namespace {

// The cursor for an empty list. appendPage compares against it too, so a page asked on an empty
// list is kept only while the list is still empty.
constexpr const char* kFirstCursor = "1";
// The only wallet result status that reloads the list. Any other status leaves the rows as they
// are.
constexpr long long kPaidStatus = 9000;
constexpr double kToastSeconds = 3.0;
const kit::Color kOrdersPageGrey = kit::Color::rgb255(237, 237, 237);

// The wallet's report of a payment.
struct PayResult {
    // Lists the members readAnswer fills from the wallet's report; resultStatus is the only one.
    static const RecordFields<PayResult> kFields;
    long long resultStatus = 0;
};

const RecordFields<PayResult> PayResult::kFields = {QB_FIELD(PayResult, resultStatus)};

using OrderList = ListAnswer<std::shared_ptr<OrderListModel>>;

}  // namespace

KIT_REGISTER_CLASS(OrderViewController)

void OrderViewController::createView() {
    setTitle("我的订单");
    view()->setBackgroundColor(kOrdersPageGrey);
    // The table is created and added before getOrderList, because the answer's reload goes through
    // tableView_ directly and does not create it.
    view()->addSubview(tableView());
    getOrderList();
    auto weak = weakAs<OrderViewController>();
    auto& center = kit::NotificationCenter::defaultCenter();
    // Another page deleting an order makes this list load its first page again.
    center.addObserver<OrderDeleted>(weak, [weak](const OrderDeleted&) {
        if (auto page = weak.lock()) page->getOrderList();
    });
    // A finished rating only redraws the rows already held; it does not ask the server.
    center.addObserver<CommentFinished>(weak, [weak](const CommentFinished&) {
        if (auto page = weak.lock()) page->commentDidFinish();
    });
    // Must come after tableView() has created the table, because setrefresh uses tableView_
    // directly for the footer.
    setrefresh();
}

void OrderViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Seeing the list clears the user's new-order flag each time the page appears.
    User::shareInstance().setHasNewOrder(false);
    uiLayout();
}

void OrderViewController::uiLayout() {
    tableView()->setFrame(view()->bounds());
}

const std::shared_ptr<kit::TableView>& OrderViewController::tableView() {
    if (tableView_) return tableView_;
    tableView_ = std::make_shared<kit::TableView>(kit::Rect(), kit::TableViewStyle::Plain);
    // The page grows after it appears when the tab bar slides away under its push: the list grows
    // with it rather than keep the size the page had on appearing.
    tableView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kOrdersPageGrey);
    // Every cell dequeued under kReuseIdentifier comes from this factory. cellForRow's
    // static_pointer_cast to OrderTableViewCell relies on that.
    tableView_->registerClass(OrderTableViewCell::kReuseIdentifier,
                              [] { return std::make_shared<OrderTableViewCell>(); });
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<OrderViewController>()));
    tableView_->setDelegate(
        std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<OrderViewController>()));
    return tableView_;
}

// Both controls end 1.5 s after they start, whatever the answer.
void OrderViewController::setrefresh() {
    // The pull and load-more blocks hold the page weakly. A pull that fires after the page is gone
    // does nothing.
    auto weak = weakAs<OrderViewController>();
    refreshHeader_ = kit::RefreshHeader::attach(*tableView(), [weak] {
        if (auto page = weak.lock()) {
            page->getOrderList();
            page->endLater([](OrderViewController& later) { later.refreshHeader_->endRefreshing(); });
        }
    });
    setRefreshFrames(*refreshHeader_);
    loadMoreFooter_ = kit::LoadMoreFooter::attach(*tableView_, [weak] {
        if (auto page = weak.lock()) {
            page->loadMoreData();
            page->endLater([](OrderViewController& later) { later.loadMoreFooter_->endRefreshing(); });
        }
    });
}

void OrderViewController::endLater(const std::function<void(OrderViewController&)>& end) {
    // The timer keeps only a weak page. If the page is gone after kRefreshSeconds (1.5 s), the
    // control is not ended.
    kit::RunLoop::main().after(kRefreshSeconds, [weak = weakAs<OrderViewController>(), end] {
        if (auto page = weak.lock()) end(*page);
    });
}

void OrderViewController::getOrderList() {
    auto weak = weakAs<OrderViewController>();
    // The first page carries no order_id, so the server starts from the newest order.
    NetWork::call(calls::kOrderList, {.goods_visible = "1", .page_num = kPageSize},
                  [weak](const CallResult<OrderList>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      // A failed call, or an answer for a page that is gone, changes nothing.
                      if (!page || !answer) return;
                      if (answer->answer) {
                          page->resolvingResponseObject(*answer->answer);
                          // Older orders are reachable again after the end was reached once.
                          page->loadMoreFooter_->setHidden(false);
                      } else if (answer->isNull) {
                          // An empty list clears the rows, so deleting the last order leaves no
                          // stale row behind. An answer with neither a list nor isNull is ignored.
                          page->resolvingResponseObject({});
                          Tools::showHUD(kNoOrdersText);
                      }
                  });
}

void OrderViewController::resolvingResponseObject(OrderManager::Orders list) {
    // Replaces the rows with the new first page and then reloads the table through the block.
    orderManager_.modelWithObject(std::move(list), [this] { tableView_->reloadData(); });
}

std::string OrderViewController::lastOrderId() const {
    const auto& orders = orderManager_.orderLists();
    // For example, rows with ids "A" and "B" give "B"; no rows give "1".
    return orders.empty() ? kFirstCursor : orders.back()->order_id;
}

void OrderViewController::loadMoreData() {
    std::string cursor = lastOrderId();
    auto weak = weakAs<OrderViewController>();
    NetWork::call(calls::kOrderList, {.order_id = cursor, .goods_visible = "1", .page_num = kPageSize},
                  [weak, cursor](const CallResult<OrderList>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      if (!page || !answer) return;
                      if (answer->answer) {
                          page->appendPage(cursor, *answer->answer);
                      } else if (answer->isNull) {
                          // No orders after the cursor: the footer stays hidden until the next
                          // successful first-page load shows it again.
                          Tools::showHUD(kNoMoreText);
                          page->loadMoreFooter_->setHidden(true);
                      }
                  });
}

// A page asked after a row that is no longer the last (the list was reloaded, or another page came
// first) would put orders twice or out of place: it is dropped.
void OrderViewController::appendPage(const std::string& cursor, const OrderManager::Orders& list) {
    // Example: a page asked after "B" arrives after a pull has made "J" the last row, so it is
    // dropped.
    if (cursor != lastOrderId()) return;
    // Copies the held rows, appends the page, and hands the whole list back to the manager before
    // redrawing.
    auto orders = orderManager_.orderLists();
    orders.insert(orders.end(), list.begin(), list.end());
    orderManager_.loadData(std::move(orders));
    tableView()->reloadData();
}

void OrderViewController::cancelCurrentOrderWithOrderNumber(const std::string& orderNo) {
    sendAction(calls::kOrderCancel, orderNo, "订单取消成功");
}

void OrderViewController::doneCurrentOrderWithOrderNumber(const std::string& orderNo) {
    sendAction(calls::kOrderComplete, orderNo, "收货成功");
}

void OrderViewController::deleteCurrentOrderWithOrderNumber(const std::string& orderNo) {
    // A delete shows no toast; only the reload follows.
    sendAction(calls::kOrderDelete, orderNo, nullptr);
}

void OrderViewController::sendAction(const Call<OrderNoRequest, MessageAnswer>& call,
                                     const std::string& orderNo, const char* toast) {
    NetWork::call(call, {.order_no = orderNo},
                  [page = sharedAs<OrderViewController>(), toast](const CallResult<MessageAnswer>& result) {
                      // A failed call, or an answer that is not isOk, stops here: no toast and no
                      // reload.
                      if (auto answer = result.answer(); !answer || !answer->isOk()) return;
                      if (toast)
                          ShowHUD::showOnlyCustomInfoWithString(
                              toast, [](ShowHUD&) {}, kToastSeconds, ShowHUD::shellHostView());
                      page->getOrderList();
                  });
}

// The wallet's result 9000 loads the first page again, so the paid order shows its new state.
void OrderViewController::payAginWith(const std::shared_ptr<OrderListModel>& order) {
    // The server returns the order's product for a second payment. Without a record, nothing
    // happens.
    NetWork::call(calls::kOrderRepay, {.order_no = order->order_no},
                  [weak = weakAs<OrderViewController>()](const CallResult<ObjectAnswer<Product>>& result) {
                      auto answer = result.answer();
                      if (!answer || !answer->record) return;
                      // The wallet's report is read only if the page still exists. requestData
                      // then reloads the first page.
                      PayManger::payWithProduct(answer->record, [weak](const nlohmann::json& report) {
                          auto page = weak.lock();
                          if (page && readAnswer<PayResult>(report).resultStatus == kPaidStatus)
                              page->requestData();
                      });
                  });
}

void OrderViewController::toCommentVC(const std::shared_ptr<OrderListModel>& order) {
    // The rating page gets the tapped order. When it is done, the CommentFinished notice reaches
    // commentDidFinish.
    auto page = std::make_shared<CommendViewController>();
    page->setModel(order);
    pushViewController(page, true);
}

void OrderViewController::commentDidFinish() {
    tableView()->reloadData();
}

int OrderViewController::numberOfRows(kit::TableView&, int) {
    // Returns the count of held orders, whatever section is asked.
    return int(orderManager_.orderLists().size());
}

std::shared_ptr<kit::TableViewCell> OrderViewController::cellForRow(kit::TableView& table,
                                                                    kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<OrderTableViewCell>(
        table.dequeueReusableCell(OrderTableViewCell::kReuseIdentifier));
    // The order is held by shared pointer in every handler below. A handler acts on this order
    // even after the cell is reused for another row.
    auto order = orderManager_.orderLists().at(std::size_t(indexPath.row));
    auto weak = weakAs<OrderViewController>();
    // Wraps a page action that takes the order number into a button handler. The page is reached
    // weakly, so a row never keeps the page alive.
    auto bound = [weak, order](void (OrderViewController::*action)(const std::string&)) {
        return [weak, order, action] {
            if (auto page = weak.lock()) (page.get()->*action)(order->order_no);
        };
    };
    // Same as bound, but the action gets the whole order model, as paying and rating need.
    auto withRecord = [weak,
                       order](void (OrderViewController::*action)(const std::shared_ptr<OrderListModel>&)) {
        return [weak, order, action] {
            if (auto page = weak.lock()) (page.get()->*action)(order);
        };
    };
    cell->setLayoutWithModel(*order, bound(&OrderViewController::cancelCurrentOrderWithOrderNumber),
                             bound(&OrderViewController::doneCurrentOrderWithOrderNumber),
                             bound(&OrderViewController::deleteCurrentOrderWithOrderNumber),
                             withRecord(&OrderViewController::toCommentVC),
                             withRecord(&OrderViewController::payAginWith));
    return cell;
}

std::optional<double> OrderViewController::heightForRow(kit::TableView&, kit::IndexPath) {
    // Every row has the same fixed height.
    return OrderTableViewCell::kRowHeight;
}

void OrderViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    auto page = std::make_shared<OrderInfoViewController>();
    // The tapped row's order opens in the order page.
    page->setOrderModel(orderManager_.orderLists().at(std::size_t(indexPath.row)));
    pushViewController(page, true);
}

}  // namespace qb
