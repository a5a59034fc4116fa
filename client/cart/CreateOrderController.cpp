/*
 * Drives the order confirmation page: createView builds the rows, the choosers and the submit bar,
 * wires every chooser to the shared OrderForm, then calls requestData. The confirmation answer is
 * kept in confirmation_ and feeds the time chooser, the coupon list and the rows, and viewLoadData
 * prices form_ against it. Submitting checks the delivery hours and the consignee, sends the order
 * and moves orderState_ from Sending to either Ready or AnswerLost. From AnswerLost,
 * checkLostOrder reads the cart before anything is confirmed or sent again. A placed order may
 * lead to a favourite prompt, then the order-success page.
 */
#include "client/cart/CreateOrderController.h"

#include <algorithm>

#include "client/cart/CartCalls.h"
#include "client/cart/CartLook.h"
#include "client/cart/OrderSucessController.h"
#include "client/cart/ShoppingCartController.h"
#include "client/core/PageByName.h"
#include "client/core/Tools.h"
#include "client/data/AddressModel.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "kit/base/Dates.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/Reversed.h"
#include "kit/base/WallClock.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

constexpr double kOrderBarBottom = 64;
constexpr double kTipHeight = 40;

// The whole hour of the first two characters of a clock time ("18:00" → 18), 0 when unreadable.
long long hourOf(const std::string& clock) {
    return ServerValue::integer(nlohmann::json(clock.substr(0, 2)));
}

}  // namespace

CreateOrderController::~CreateOrderController() {
    kit::log("订单确认页面释放了");
}

// ---- building

void CreateOrderController::createView() {
    // Without an address id at the start only pick-up is possible, by a consignee typed in here.
    form_.setOrderOf(model_ ? model_->shop_id : "", cartIds_, actId_,
                     OrderForm::hasAddressId(addressId()) ? OrderForm::Consignee::OfTheAddress
                                                          : OrderForm::Consignee::Typed);
    setTitle(kTitle);
    headView_ = addTitleBar();
    setAutomaticallyAdjustsScrollViewInsets(false);
    auto bounds = view()->bounds();
    // The table fills the space between the 64-point title bar and the submit bar at the bottom.
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, kOrderBarBottom, bounds.width(),
                  bounds.height() - kOrderBarBottom - SubmitOrderView::kHeight},
        kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(CartLook::pageGrey());
    auto weak = weakAs<CreateOrderController>();
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    view()->addSubview(tableView_);
    // makeRows must run before wireForm, which hands callbacks to the remark and consignee cells
    // and to the choosers. The consignee cell exists only when the form takes one, so
    // form_.setOrderOf has to come before both.
    makeRows();
    subOrderView_ = std::make_shared<SubmitOrderView>();
    subOrderView_->setDelegate(weak);
    view()->addSubview(subOrderView_);
    makeChoosers();
    wireForm();
    // Only in the pick-up case does the time chooser get notSendGood, and this happens before the
    // first confirmation arrives.
    if (form_.takesConsignee()) selectTimeView_->notSendGood();
    requestData();
}

void CreateOrderController::makeRows() {
    // Exactly one of the two address-row cells exists; cellForRow and heightForRow choose between
    // them by whether addressCell_ is set.
    if (form_.takesConsignee()) {
        phoneAndNameCell_ = PhoneAndNameCell::make();
    } else {
        addressCell_ = std::make_shared<ShopCarAddressCell>();
        addressCell_->hiddenArrow();
    }
    payAndPeiSongCell_ = std::make_shared<PayAndPeiSongCell>();
    reMarkCell_ = RemarksCell::make();
    couponsCell_ = std::make_shared<CouponsCell>();
    orderInfoCell_ = std::make_shared<OrderInfoCell>();
    manSongCell_ = std::make_shared<kit::TableViewCell>();
    manSongCell_->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    manSongCell_->textLabel()->setFont(kit::Font::systemFont(16));
    manSongCell_->textLabel()->setTextColor(CartLook::red());
}

void CreateOrderController::makeChoosers() {
    orderCouponCon_ = std::make_shared<OrderCouponController>();
    selectTimeCon_ = std::make_shared<SelectTimeController>();
    selectTimeView_ = SelectTimeView::make();
    selectTimeCon_->setSelectTimeView(selectTimeView_);
    couponView_ = CouponsView::make();
    orderCouponCon_->setCouponView(couponView_);
    datePick_ = DatePick::make();
    // The picker holds the time view only weakly, so its callback does not keep the view alive; a
    // date picked after the view is gone is dropped.
    datePick_->setDateBlock(
        [weakChooser = std::weak_ptr<SelectTimeView>(selectTimeView_)](const std::string& date) {
            if (auto chooser = weakChooser.lock()) chooser->setOtherString(date);
        });
    selectTimeCon_->setDatePick(datePick_);
}

// A choice of delivery, payment style or coupon changes what is priced and shown; the remark and the
// consignee change only what is sent.
void CreateOrderController::wireForm() {
    auto weak = weakAs<CreateOrderController>();
    // changes turns a form edit into a chooser callback. It holds the page weakly, does nothing
    // once the page is gone, and passes the chooser's arguments to the edit. When redraw is set it
    // reprices through viewLoadData; for example, a coupon tap runs form.setCoupon(coupon) and
    // then viewLoadData.
    auto changes = [weak](auto change, bool redraw) {
        return [weak, change, redraw](const auto&... chosen) {
            auto page = weak.lock();
            if (!page) return;
            change(page->form_, chosen...);
            if (redraw) page->viewLoadData();
        };
    };
    selectTimeView_->setPayStyleChosen(
        changes([](OrderForm& form, OrderForm::PayStyle style) { form.setPayStyle(style); }, true));
    selectTimeView_->setDeliveryChosen(
        changes([](OrderForm& form, OrderForm::Delivery delivery,
                   const std::string& text) { form.chooseDelivery(delivery, text); },
                true));
    couponView_->setCouponChosen(changes(
        [](OrderForm& form, const std::shared_ptr<CouponModel>& coupon) { form.setCoupon(coupon); }, true));
    reMarkCell_->setRemarkChanged(
        changes([](OrderForm& form, const std::string& remark) { form.setRemark(remark); }, false));
    if (phoneAndNameCell_)
        phoneAndNameCell_->setConsigneeChanged(
            changes([](OrderForm& form, const std::string& name,
                       const std::string& phone) { form.setConsignee(name, phone); },
                    false));
}

std::string CreateOrderController::addressId() {
    const auto& address = User::shareInstance().addressModel();
    std::string id = address ? address->addressid : "";
    return id.empty() ? "0" : id;
}

// ---- the confirmation

void CreateOrderController::requestData() {
    // A cart check under way sends nothing. After a lost answer the cart check decides first and
    // confirms only if the order's lines are still in the cart. Ready and Sending fall through to
    // a plain confirm.
    switch (orderState_) {
        case OrderState::AnswerLost:
            return checkLostOrder([](CreateOrderController& page) { page.confirm(); });
        case OrderState::Placed:
            return showPlacedAlert();
        case OrderState::Checking:
            return;
        default:
            return confirm();
    }
}

void CreateOrderController::confirm() {
    auto weak = weakAs<CreateOrderController>();
    // A failed call, an answer without a record, or a page that is already gone leaves the page
    // unchanged.
    NetWork::call(calls::kOrderConfirm, form_.confirmationRequest(addressId()),
                  [weak](const CallResult<ObjectAnswer<OrderConfirmation>>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      if (page && answer && answer->record) page->loadData(*answer->record);
                  });
}

void CreateOrderController::loadData(const OrderConfirmation& answer) {
    // Stored before viewLoadData, which prices only once confirmation_ is set.
    confirmation_ = answer;
    selectTimeView_->loadData(answer.book_hour);
    couponView_->setCanUserDataArray(answer.ticket_list);
    if (answer.tips.isNonEmptyText()) manSongCell_->textLabel()->setText(answer.tips.text);
    viewLoadData();
    // With a pay_status of 0 the row keeps its own caption, and the time chooser's closePay is
    // called.
    bool walletOffered = answer.pay_status != 0;
    payAndPeiSongCell_->label()->setText(walletOffered ? kWalletCaption : PayAndPeiSongCell::kCaption);
    if (!walletOffered) selectTimeView_->closePay();
    // The reload makes the address row re-read the session's address and re-measure its height.
    tableView_->reloadData();
}

// No amount is shown before the server has priced the order.
void CreateOrderController::viewLoadData() {
    if (confirmation_) {
        auto amounts = form_.price(*confirmation_);
        orderInfoCell_->loadData(amounts, *confirmation_);
        subOrderView_->loadData(amounts);
    }
    const auto& offered = couponView_->canUserDataArray();
    // The coupon row has three states. A chosen coupon shows its name. With none chosen but some
    // offered, the row shows the count, so 3 offered coupons fill kCouponCount with 3. With none
    // offered the label is emptied, since that overload ignores the marker text.
    if (const auto& chosen = form_.coupon()) {
        couponsCell_->loadData(chosen);
    } else if (!offered.empty()) {
        couponsCell_->loadData(std::shared_ptr<CouponModel>());
        couponsCell_->disPriceLabel()->setText(kit::format(kCouponCount, long(offered.size())));
    } else {
        couponsCell_->loadData("111");
    }
    payAndPeiSongCell_->loadData(form_);
}

// ---- the form

std::shared_ptr<kit::TableViewCell> CreateOrderController::cellForRow(kit::TableView&,
                                                                      kit::IndexPath indexPath) {
    switch (indexPath.row) {
        case AddressRow:
            if (!addressCell_) return phoneAndNameCell_;
            // The address cell is refilled from the session's address on every draw and every
            // measure, so its height follows the current address.
            addressCell_->reloadData(User::shareInstance().addressModel());
            return addressCell_;
        case PayRow:
            return payAndPeiSongCell_;
        case RemarkRow:
            return reMarkCell_;
        case CouponRow:
            return couponsCell_;
        case SummaryRow:
            return orderInfoCell_;
        default:
            return manSongCell_;
    }
}

std::optional<double> CreateOrderController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    switch (indexPath.row) {
        case AddressRow:
            if (!addressCell_) return PhoneAndNameCell::kHeight;
            addressCell_->reloadData(User::shareInstance().addressModel());
            return addressCell_->height();
        case PayRow:
            return PayAndPeiSongCell::kHeight;
        case RemarkRow:
            return RemarksCell::kHeight;
        case CouponRow:
            return CouponsCell::kHeight;
        case SummaryRow:
            return OrderInfoCell::kHeight;
        default:
            return kTipHeight;
    }
}

void CreateOrderController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    // Only the payment row and the coupon row open a chooser page, and every tap also forces the
    // keyboard down.
    table.deselectRow(indexPath, true);
    if (auto* stack = navigationController()) {
        if (indexPath.row == PayRow) stack->pushViewController(selectTimeCon_, true);
        if (indexPath.row == CouponRow) stack->pushViewController(orderCouponCon_, true);
    }
    view()->endEditing(kit::View::EndEditing::Force);
}

void CreateOrderController::didScroll(kit::ScrollView&) {
    Tools::hiddenKeyboard();
}

// ---- placing the order

bool CreateOrderController::deliversNow() const {
    // Reads the opening window from the slot strings. The hour before the first slot's dash is the
    // start, and the hour after the last slot's dash is the end: slots "09:00-10:00" through
    // "20:00-21:00" give 9 to 21. A last slot with no dash gives an end of 0.
    if (!confirmation_ || confirmation_->book_hour.empty()) return false;
    const auto& first = confirmation_->book_hour.front();
    const auto& last = confirmation_->book_hour.back();
    auto dash = last.find('-');
    long long start = hourOf(first.substr(0, first.find('-')));
    long long end = dash == std::string::npos ? 0 : hourOf(last.substr(dash + 1));
    long long hour = ServerValue::integer(nlohmann::json(kit::formatDate(kit::WallClock::now(), "HH")));
    // A window that wraps past midnight, such as 22 to 2, accepts hours from 22 on and hours below
    // 2. When start equals end, no hour passes.
    if (start <= end) return hour >= start && hour < end;
    return hour >= start || hour < end;
}

std::optional<OrderRequest> CreateOrderController::orderRequest() const {
    // Only an instant order is checked against the shop's hours here.
    if (form_.isInstant() && !deliversNow()) {
        CartLook::toast(kClosed, kToastSeconds);
        return std::nullopt;
    }
    if (auto missing = form_.missingConsignee()) {
        CartLook::toast(*missing == OrderForm::Missing::Name ? kNoName : kNoPhone, kToastSeconds);
        return std::nullopt;
    }
    return form_.orderRequest(addressId());
}

// One tap sends at most one order: after a lost answer only once the cart shows it was not placed.
void CreateOrderController::submitOrder() {
    // A tap is dropped while the order call or the cart call is under way. Once the cart has shown
    // the order placed, a tap only repeats the alert.
    if (isSubmitting()) return;
    if (orderState_ == OrderState::Placed) return showPlacedAlert();
    auto order = orderRequest();
    if (!order) return;
    // After a lost answer, the request built now waits for the cart check and is sent only if the
    // order's lines are still in the cart.
    if (orderState_ == OrderState::AnswerLost)
        return checkLostOrder([order = *order](CreateOrderController& page) { page.placeOrder(order); });
    placeOrder(*order);
}

// The call keeps the page alive until its end: an answer or a refusal frees "提交订单"; a lost answer
// is never sent again by itself.
void CreateOrderController::placeOrder(const OrderRequest& order) {
    auto self = sharedAs<CreateOrderController>();
    orderState_ = OrderState::Sending;
    using Placed = NullableAnswer<std::shared_ptr<PlacedOrder>>;
    NetWork::call(calls::kOrderAdd, order, [self](const CallResult<Placed>& result) {
        // noAnswer is the only result that leaves the outcome unknown. Any other result, a refusal
        // included, returns the state to Ready so the button works again.
        if (result.noAnswer()) return void(self->orderState_ = OrderState::AnswerLost);
        self->orderState_ = OrderState::Ready;
        if (auto answer = result.answer(); answer && answer->answer) self->orderPlaced(*answer->answer);
    });
}

// A placed order takes all its lines out of the cart at once, so the cart is the server's word on
// whether the lost order exists; asking it changes nothing.
void CreateOrderController::checkLostOrder(std::function<void(CreateOrderController&)> next) {
    auto self = sharedAs<CreateOrderController>();
    // Checking makes isSubmitting true and makes requestData return early, so neither path can
    // start a second call in the meantime.
    orderState_ = OrderState::Checking;
    NetWork::call(calls::kCartInfo, {.shop_id = form_.shopId()},
                  [self, next = std::move(next)](
                      const CallResult<NullableAnswer<std::shared_ptr<ShopCarModel>>>& result) {
                      // Without the cart the order stays as unknown as it was; a null cart holds no line.
                      auto cart = result.answer();
                      if (!cart) return void(self->orderState_ = OrderState::AnswerLost);
                      if (!cart->answer || !self->cartHoldsOrderLines(*cart->answer)) {
                          self->orderState_ = OrderState::Placed;
                          return self->showPlacedAlert();
                      }
                      // The lines are still in the cart, so the lost order was not placed. The
                      // state returns to Ready before next runs, which lets placeOrder move it to
                      // Sending.
                      self->orderState_ = OrderState::Ready;
                      next(*self);
                  });
}

bool CreateOrderController::cartHoldsOrderLines(const ShopCarModel& cart) const {
    for (std::size_t start = 0; start < cartIds_.size();) {
        auto end = std::min(cartIds_.find(',', start), cartIds_.size());
        if (cart.hasCartLine(ServerValue::integer(nlohmann::json(cartIds_.substr(start, end - start)))))
            return true;
        start = end + 1;
    }
    return false;
}

void CreateOrderController::showPlacedAlert() {
    auto alert = kit::View::make<kit::Alert>(kPlacedTitle, kPlacedMessage);
    alert->addCancelButton(kSeeOrders, [weak = weakAs<CreateOrderController>()] {
        if (auto page = weak.lock()) page->openOrderList();
    });
    alert->show();
}

// The order list takes the place of everything above the stack's root, as after a placed order.
void CreateOrderController::openOrderList() {
    auto* stack = navigationController();
    if (!stack) return;
    auto root = stack->viewControllers().front();
    stack->setViewControllers({root, makePage(kOrderListPage)}, true);
}

void CreateOrderController::orderPlaced(const PlacedOrder& answer) {
    // A vshop_id of 0 skips the favourite prompt and goes straight to the order-success page.
    if (answer.vshop_id.value == 0) {
        toOrderStatus(answer);
        return;
    }
    // Either answer goes on to the order-success page; "立即收藏" keeps the shop first.
    std::weak_ptr<CreateOrderController> weak = weakAs<CreateOrderController>();
    auto alert = kit::View::make<kit::Alert>(kFavouritePrompt, "");
    alert->addCancelButton("暂不收藏", [weak, answer] {
        if (auto page = weak.lock()) page->toOrderStatus(answer);
    });
    alert->addButton("立即收藏", [weak, answer] {
        if (auto page = weak.lock()) {
            page->addFavourite(answer.vshop_id.text);
            page->toOrderStatus(answer);
        }
    });
    alert->show();
}

void CreateOrderController::addFavourite(const std::string& shopId) {
    NetWork::call(calls::kShopFavouriteAdd, {.shop_id = shopId}, [](const CallResult<MessageAnswer>& result) {
        // MyShopsChanged is posted only when the call brings an answer; a failed call posts
        // nothing.
        if (result.answer()) kit::NotificationCenter::defaultCenter().post(MyShopsChanged{});
    });
}

void CreateOrderController::toOrderStatus(const PlacedOrder& answer) {
    auto success = std::make_shared<OrderSucessController>();
    success->setOrderNo(answer.order_no);
    // The share data is passed on only when it is a JSON object.
    if (answer.share.is_object()) success->setShareDic(answer.share);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(false, false);
    pushViewController(success, true);
}

void CreateOrderController::back() {
    auto* stack = navigationController();
    if (!stack) return;
    const auto& pages = stack->viewControllers();
    // Searches from the top of the stack, so it returns to the nearest shopping cart below this
    // page. With no cart page in the stack, nothing happens.
    for (const auto& page : kit::reversed(pages))
        if (std::dynamic_pointer_cast<ShoppingCartController>(page)) {
            stack->popToViewController(page.get(), true);
            return;
        }
}

}  // namespace qb
