/*
 * Shows one order as a page with two child pages, the status log and the detail, which the
 * segmented control in the navigation bar swaps in place. A bottom tool bar holds the
 * customer-service button and a delete button. `setOrderModel` must run before the view loads,
 * because `statusVC()` and `detailVC()` read the order number once, when they create the children.
 * The chat summary `orderInfo_` is first built from the list record, then rebuilt whenever the
 * detail page reports its loaded detail. A confirmed delete calls the server, pops the page and
 * posts `OrderDeleted`.
 */
#include "client/orders/OrderInfoViewController.h"

#include "client/core/PopAction.h"
#include "client/core/Tools.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerCalls.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// These indices follow the order of the titles given to the segmented control below: the status
// title is first, the detail title second.
constexpr int kStatusSegment = 0;
constexpr int kDetailSegment = 1;
constexpr double kSegmentHeight = 28;
// The delete button is 80 wide and starts 95 from the right edge, which leaves a 15-point margin
// on the right.
constexpr double kDeleteWidth = 80, kDeleteHeight = 30, kDeleteFromRight = 95;
constexpr double kCustomerSize = 60, kCustomerX = 15;
const kit::Color kPageGrey = kit::Color::rgb255(237, 237, 237);

std::string userPhone() {
    return kit::UserDefaults::standard().stringForKey(kUserPhoneKey);
}

}  // namespace

void OrderInfoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(kPageGrey);
    double screenWidth = kit::Screen::main().bounds().width();
    segmentedControl_ = std::make_shared<kit::SegmentedControl>(
        std::vector<std::string>{"订单状态", OrderDetailViewController::kTitle});
    // The control is half the screen wide, so a 375-wide screen gives 187.5.
    segmentedControl_->setFrame({0, 0, screenWidth / 2, kSegmentHeight});
    segmentedControl_->setTintColor(kit::Color::whiteColor());
    segmentedControl_->setSelectedSegmentIndex(kStatusSegment);
    segmentedControl_->addTarget(kit::ControlEvent::ValueChanged,
                                 [this](kit::Control&) { segmentedControlClick(); });
    navigationItem()->setTitleView(segmentedControl_);

    // Both children are registered, but only the status page's view is added here; the detail view
    // enters only through the transition in `segmentedControlClick`.
    addChildViewController(statusVC());
    addChildViewController(detailVC());
    view()->addSubview(statusVC_->view());
    statusVC_->didMoveToParentViewController(this);
    detailVC_->didMoveToParentViewController(this);
    // The tool bar must exist before `uiLayout`, which sets the frames of its views without
    // checking them.
    createToolView();
    createCustomerServiceOrderInfo();
    // The listener holds the page weakly, so the detail page does not keep it alive; a null detail
    // leaves the summary from the list record.
    auto weak = weakAs<OrderInfoViewController>();
    detailVC_->addGoodsManagerListener([weak](const std::shared_ptr<OrderListModel>& detail) {
        if (auto page = weak.lock(); page && detail) page->createDetailOrderInfo(*detail);
    });
    uiLayout();
}

void OrderInfoViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Layout runs again on each appearance, so the frames follow the view's current bounds.
    uiLayout();
}

// The child pages are made the height the detail takes for "embedded": screen less bar and tool bar.
const std::shared_ptr<OrderStatusViewController>& OrderInfoViewController::statusVC() {
    // The child is created once. Its order number is taken at that moment, and a missing model
    // gives it an empty one.
    if (!statusVC_) {
        statusVC_ = std::make_shared<OrderStatusViewController>();
        statusVC_->setOrder_no(orderModel_ ? orderModel_->order_no : "");
    }
    return statusVC_;
}

const std::shared_ptr<OrderDetailViewController>& OrderInfoViewController::detailVC() {
    if (!detailVC_) {
        detailVC_ = std::make_shared<OrderDetailViewController>();
        detailVC_->setOrder_no(orderModel_ ? orderModel_->order_no : "");
    }
    return detailVC_;
}

void OrderInfoViewController::createToolView() {
    toolView_ = std::make_shared<kit::View>();
    toolView_->setBackgroundColor(kit::Color::whiteColor());
    lineView_ = std::make_shared<kit::View>();
    lineView_->setBackgroundColor(kPageGrey);
    toolView_->addSubview(lineView_);

    deleteButton_ = std::make_shared<kit::Button>(kit::ButtonType::System);
    deleteButton_->setTitle("删除订单");
    deleteButton_->setTitleColor(kit::Color::whiteColor());
    deleteButton_->setTitleFont(kit::Font::systemFont(14));
    deleteButton_->setBackgroundColor(kit::Color::rgb255(158, 120, 71));
    setCornerRadius(*deleteButton_, 4);
    deleteButton_->setExclusiveTouch(true);
    deleteButton_->setHidden(true);
    deleteButton_->addTarget(kit::ControlEvent::TouchUpInside,
                             [this](kit::Control&) { deleteButtonClick(); });
    toolView_->addSubview(deleteButton_);

    customerButton_ = std::make_shared<kit::Button>(kit::ButtonType::Custom);
    customerButton_->setBackgroundImage(packageImage("zxkf"));
    customerButton_->setExclusiveTouch(true);
    customerButton_->addTarget(kit::ControlEvent::TouchUpInside,
                               [this](kit::Control&) { customerServiceButtonClick(); });
    toolView_->addSubview(customerButton_);
    view()->addSubview(toolView_);
}

void OrderInfoViewController::uiLayout() {
    auto bounds = view()->bounds();
    double w = bounds.width(), h = bounds.height();
    // The tool bar sits on the bottom edge; with a height of 667 it spans y 587 to 667.
    toolView_->setFrame({0, h - kToolHeight, w, kToolHeight});
    lineView_->setFrame({0, 0, w, 0.5});
    // With w = 375 the button is at x 280 and y (80 - 30) / 2 = 25, centred in the bar.
    deleteButton_->setFrame(
        {w - kDeleteFromRight, (kToolHeight - kDeleteHeight) / 2, kDeleteWidth, kDeleteHeight});
    customerButton_->setFrame({kCustomerX, (kToolHeight - kCustomerSize) / 2, kCustomerSize, kCustomerSize});
    // Both children get the space between the navigation bar and the tool bar; with h = 667 that
    // is y 64 and height 667 - 80 - 64 = 523.
    kit::Rect child{0, kNavigationBottom, w, h - kToolHeight - kNavigationBottom};
    statusVC_->view()->setFrame(child);
    detailVC_->view()->setFrame(child);
}

void OrderInfoViewController::segmentedControlClick() {
    int index = segmentedControl_->selectedSegmentIndex();
    // The default is a move from status to detail; when the new index is the status segment, the
    // pair is swapped to go back from detail to status.
    std::shared_ptr<kit::ViewController> from = statusVC_, to = detailVC_;
    if (index == kStatusSegment) std::swap(from, to);
    auto weak = weakAs<OrderInfoViewController>();
    // Zero duration and no animations make this an instant swap. The completion reads the index
    // again and updates the bar's buttons for the page now shown.
    transitionFromViewController(from, to, 0, 0, {}, [weak](bool) {
        if (auto page = weak.lock())
            page->deleteButtonAndCustomerButtonControlAtCurrentViewController(
                page->segmentedControl_->selectedSegmentIndex());
    });
}

void OrderInfoViewController::deleteButtonAndCustomerButtonControlAtCurrentViewController(int index) {
    if (index == kDetailSegment) {
        // A missing model or a missing status counts as 0, which keeps the delete button hidden.
        // Only 6 and 8 show it, the same codes the list cell uses.
        int status = orderModel_ ? orderModel_->order_status.value_or(0) : 0;
        deleteButton_->setHidden(status != 6 && status != 8);
    } else if (index == kStatusSegment) {
        deleteButton_->setHidden(true);
    }
    // The customer button is shown after every switch. An index other than the two segments leaves
    // the delete button unchanged.
    customerButton_->setHidden(false);
}

void OrderInfoViewController::deleteButtonClick() {
    // The page is held weakly, so confirming after it has closed does nothing.
    Tools::confirmAlert("温馨提示", "您确定要删除订单吗?", [weak = weakAs<OrderInfoViewController>()] {
        if (auto page = weak.lock()) page->deleteCurrentOrder();
    });
}

void OrderInfoViewController::deleteCurrentOrder() {
    if (!orderModel_) return;
    NetWork::call(calls::kOrderDelete, {.order_no = orderModel_->order_no},
                  [page = sharedAs<OrderInfoViewController>()](const CallResult<MessageAnswer>& result) {
                      // A failed call or an answer that is not OK leaves the page open, with no
                      // message.
                      if (auto answer = result.answer(); !answer || !answer->isOk()) return;
                      // The page pops first, then `OrderDeleted` is posted to observers of that
                      // notification.
                      page->back();
                      kit::NotificationCenter::defaultCenter().post(OrderDeleted{});
                  });
}

void OrderInfoViewController::customerServiceButtonClick() {
    // The chat gets whichever summary is current: the list record's, or the detail's once it has
    // come.
    pushCustomerServiceViewController(*this, orderInfo_);
}

void OrderInfoViewController::createCustomerServiceOrderInfo() {
    // Without a model the summary stays the empty object set in the declaration.
    if (!orderModel_) return;
    const auto& order = *orderModel_;
    // These are seven entries; the user's phone comes from the user defaults and the rest from the
    // list record.
    orderInfo_ = {{"用户账号", userPhone()},          {"订单编号", order.order_no},
                  {"商品总金额", order.goods_amount}, {"实付金额", order.total_paid},
                  {"下单时间", order.add_time},       {"店铺名称", order.shop_name},
                  {"收货地址", order.address}};
}

void OrderInfoViewController::createDetailOrderInfo(const OrderListModel& detail) {
    // This replaces the whole summary with ten entries, adding the delivery fee, discount and
    // delivery type that the list record lacks.
    orderInfo_ = {{"用户账号", userPhone()},           {"订单编号", detail.order_no},
                  {"商品总金额", detail.goods_amount}, {"实付金额", detail.total_paid},
                  {"配送费", detail.post_fee},         {"优惠费用", detail.discount},
                  {"下单时间", detail.add_time},       {"店铺名称", detail.shop_name},
                  {"配送方式", detail.deliver_type},   {"收货地址", detail.address}};
}

}  // namespace qb
