/*
 * Drives one order's detail page. On load it adds a lazily built table with a pull-to-refresh
 * header, and on first appearance it fetches the order by order_no_. The answer's record goes
 * through resolvingResponseObject: it regroups the goods in detailModel_, builds coloured section
 * bands when the order used an activity coupon, rewrites add_time as a formatted date, hands the
 * record to listeners, reloads the table, and fills and attaches the header and footer. The
 * table's data source and delegate methods read only detailModel_. Callbacks hold weak references,
 * so a pending fetch or refresh never keeps the page alive.
 */
#include "client/orders/OrderDetailViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/core/RefreshFrames.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/ServerCalls.h"
#include "client/data/ServerValue.h"
#include "client/orders/OrderGoodsTableViewCell.h"
#include "client/ui/SetRect.h"
#include "kit/base/Dates.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kBandLabelLeft = 15;

// Makes a full-width strip of section-header height with a white 14-point label at x 15.
// labelWidth bounds the label, and the font shrinks to fit the text inside it.
std::shared_ptr<kit::View> band(const kit::Color& color, const std::string& text, double labelWidth) {
    double w = kit::Screen::main().bounds().width();
    auto view =
        std::make_shared<kit::View>(kit::Rect(0, 0, w, OrderDetailViewController::kSectionHeaderHeight));
    view->setBackgroundColor(color);
    auto label = std::make_shared<kit::Label>(
        kit::Rect(kBandLabelLeft, 0, labelWidth, OrderDetailViewController::kSectionHeaderHeight));
    label->setBackgroundColor(color);
    label->setTextColor(kit::Color::whiteColor());
    label->setFont(kit::Font::systemFont(14));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setText(text);
    view->addSubview(label);
    return view;
}

}  // namespace

KIT_REGISTER_CLASS(OrderDetailViewController)

void OrderDetailViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(kit::Color::rgb255(237, 237, 237));
    view()->addSubview(tableView());
    // The refresh closure holds only a weak reference, so the refresh header it lives in does not
    // keep the controller alive.
    auto weak = weakAs<OrderDetailViewController>();
    refreshHeader_ = kit::RefreshHeader::attach(*tableView_, [weak] {
        if (auto page = weak.lock()) page->getOrderDetailInfo();
    });
    setRefreshFrames(*refreshHeader_);
    // A pull that gets no usable answer (an error code, no network) ends as well.
    endRefreshingOnAnyAnswer(weak, refreshHeader_);
}

void OrderDetailViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The table is resized on every appearance so it follows the view's current bounds.
    tableView()->setFrame(view()->bounds());
    // Only the first appearance fetches; later updates come from a pull or from requestData.
    if (!goodsManager_) getOrderDetailInfo();
}

const std::shared_ptr<kit::TableView>& OrderDetailViewController::tableView() {
    if (tableView_) return tableView_;
    tableView_ = std::make_shared<kit::TableView>(kit::Rect(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kit::Color::clear());
    // An empty footer stands in until the first answer installs the real footer view.
    tableView_->setTableFooterView(std::make_shared<kit::View>(kit::Rect()));
    tableView_->registerClass(OrderGoodsTableViewCell::kReuseIdentifier,
                              [] { return std::make_shared<OrderGoodsTableViewCell>(); });
    // The controller is both data source and delegate, handed over as shared pointers to itself.
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<OrderDetailViewController>()));
    tableView_->setDelegate(
        std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<OrderDetailViewController>()));
    return tableView_;
}

const std::shared_ptr<OrderDetailTableHeaderView>& OrderDetailViewController::headerView() {
    if (!headerView_) headerView_ = std::make_shared<OrderDetailTableHeaderView>();
    return headerView_;
}

const std::shared_ptr<OrderDetailTableFooterView>& OrderDetailViewController::footerView() {
    if (!footerView_) footerView_ = std::make_shared<OrderDetailTableFooterView>();
    return footerView_;
}

void OrderDetailViewController::getOrderDetailInfo() {
    auto weak = weakAs<OrderDetailViewController>();
    // The request is keyed by order_no_, so setOrder_no must run before the first fetch.
    NetWork::call(calls::kOrderDetail, {.order_no = order_no_}, [weak](const auto& result) {
        auto page = weak.lock();
        auto answer = result.answer();
        // If the page is gone or the call gave no answer, nothing happens here;
        // endRefreshingOnAnyAnswer stops the spinner in those cases.
        if (!page || !answer) return;
        page->endRefreshing();
        // An answer without a record ends the refresh but leaves the previous content on screen.
        if (answer->record) page->resolvingResponseObject(answer->record);
    });
}

void OrderDetailViewController::endRefreshing() {
    if (refreshHeader_ && refreshHeader_->isRefreshing()) refreshHeader_->endRefreshing();
}

void OrderDetailViewController::resolvingResponseObject(const std::shared_ptr<OrderListModel>& order) {
    // The model is regrouped first, because the band check, reloadData and the data source methods
    // all read detailModel_.
    detailModel_.resolvingOrderDetailModel(order);
    if (detailModel_.hasActTicket()) createTableViewSeactionHeaderView();
    // The formatted date is written into the shared record itself, so the header and the listeners
    // see the date text rather than the server integer.
    order->add_time =
        kit::formatDate(double(ServerValue::integer(order->add_time)), OrderListModel::kAddTimeFormat);
    setGoodsManager(order);
    tableView()->reloadData();
    headerView()->setLayoutWithModel(*order);
    footerView()->setLayoutWithModel(*order);
    // The header and footer are attached after their layout, so the table picks up their computed
    // heights.
    tableView_->setTableHeaderView(headerView_);
    tableView_->setTableFooterView(footerView_);
}

void OrderDetailViewController::setGoodsManager(std::shared_ptr<OrderListModel> order) {
    goodsManager_ = std::move(order);
    for (const auto& listener : listeners_) listener(goodsManager_);
}

void OrderDetailViewController::createTableViewSeactionHeaderView() {
    double w = kit::Screen::main().bounds().width();
    // There is one band per coupon group: a fixed caption over the lines with gifts, and the
    // order's act_tips over the plain lines, allowed nearly the full width.
    sectionHearders_ = {band(kit::Color::rgb255(255, 169, 39), "可享优惠商品", 100),
                        band(kit::Color::rgb255(104, 217, 140), detailModel_.act_tips, w - kBandLabelLeft)};
}

bool OrderDetailViewController::isEmbedded() {
    // Embedding is detected by an exact match of the view height against the screen height minus
    // 144.
    return height(*view()) == kit::Screen::main().bounds().height() - kEmbeddedRoom;
}

int OrderDetailViewController::numberOfSections(kit::TableView&) {
    // This gives one section without a coupon and two with one, as grouped in
    // OrderGoodsDetailModel.
    return int(detailModel_.goodsArray.size());
}

int OrderDetailViewController::numberOfRows(kit::TableView&, int section) {
    // at() throws if the table asks for a section that detailModel_ does not have.
    return int(detailModel_.goodsArray.at(std::size_t(section)).size());
}

std::shared_ptr<kit::TableViewCell> OrderDetailViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<OrderGoodsTableViewCell>(
        table.dequeueReusableCell(OrderGoodsTableViewCell::kReuseIdentifier));
    const auto& group = detailModel_.goodsArray.at(std::size_t(indexPath.section));
    cell->setLayoutWithModel(*group.at(std::size_t(indexPath.row)));
    return cell;
}

std::optional<double> OrderDetailViewController::heightForRow(kit::TableView&, kit::IndexPath) {
    return OrderGoodsTableViewCell::kRowHeight;
}

std::optional<double> OrderDetailViewController::heightForHeader(kit::TableView&, int) {
    // A height of 0 without a coupon keeps the single goods section free of any band.
    return detailModel_.hasActTicket() ? kSectionHeaderHeight : 0;
}

std::shared_ptr<kit::View> OrderDetailViewController::viewForHeader(kit::TableView&, int section) {
    // No band is returned without a coupon, or for a section beyond the two built bands.
    if (!detailModel_.hasActTicket() || std::size_t(section) >= sectionHearders_.size()) return nullptr;
    return sectionHearders_[std::size_t(section)];
}

// Embedded, the section bands scroll away with their rows instead of staying pinned at the top.
void OrderDetailViewController::didScroll(kit::ScrollView& scrollView) {
    if (!isViewLoaded() || !isEmbedded()) return;
    double offset = scrollView.contentOffset().y;
    // A negative offset is a pull to refresh, so the inset is left alone.
    if (offset < 0) return;
    auto inset = scrollView.contentInset();
    // An offset of 12 gives a top inset of −12. An offset of 50 is clamped to −30, exactly one
    // band height, so the band slides out of view.
    inset.top = -std::min(offset, kSectionHeaderHeight);
    scrollView.setContentInset(inset);
}

}  // namespace qb
