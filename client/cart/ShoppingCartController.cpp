/*
 * Runs the cart page of one shop. requestData asks calls::kCartInfo for the page's shop or the
 * customer's last one; loadData keeps the answer in dataModel_ and redraws, and a missing cart
 * shows the empty view instead. The table holds the address row, the shop header with its activity
 * lines, the note, the plain lines and totals, and the coupon with its note. The customer's take
 * or decline of the coupon is kept per shop id in User's isActSelectDic and applied on each load.
 * Checkout checks the address, the delivery range and the minimum before opening the order page.
 */
#include "client/cart/ShoppingCartController.h"

#include <cmath>

#include "client/cart/CartCalls.h"
#include "client/cart/CartLook.h"
#include "client/cart/CreateOrderController.h"
#include "client/catalog/ShopDetailController.h"
#include "client/core/RefreshFrames.h"
#include "client/core/TabShell.h"
#include "client/core/Tools.h"
#include "client/data/AddressModel.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/User.h"
#include "client/location/ShopAddressSelectController.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/Sort.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/services/Location.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(ShoppingCartController)

namespace {

constexpr double kTabBarHeight = 49;
constexpr double kCartBarBottom = 64;
constexpr double kBottomInset = 50;
constexpr double kNoteHeight = 35;
constexpr double kGiftLineHeight = 200;
constexpr double kCouponHeight = 110;
constexpr double kActNoteHeight = 50;
constexpr double kEmptyPicture = 180;

// Note rows wrap their 12-point text over any number of lines and clip it, so a note given height
// 0 shows nothing.
std::shared_ptr<kit::TableViewCell> makeNoteCell(const kit::Color& background, const kit::Color& textColor) {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setClipsToBounds(true);
    cell->setBackgroundColor(background);
    cell->contentView()->setBackgroundColor(background);
    cell->textLabel()->setFont(kit::Font::systemFont(12));
    cell->textLabel()->setTextColor(textColor);
    cell->textLabel()->setNumberOfLines(0);
    return cell;
}

}  // namespace

// ---- building and loading

void ShoppingCartController::createView() {
    auto size = view()->bounds().size;
    // The table stops above the 49-point tab bar, or takes the whole view when isShowHiddenBu_ is
    // set: a 667-point view gives 618 or 667.
    double tableHeight = size.height - kTabBarHeight + (isShowHiddenBu_ ? kTabBarHeight : 0);
    tableView_ = std::make_shared<kit::TableView>(kit::Rect(0, 0, size.width, tableHeight),
                                                  kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(CartLook::pageGrey());
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setContentInset({0, 0, kBottomInset, 0});
    // Line, gift and coupon rows are dequeued from these factories; every other row is a fixed
    // cell made once in makeFixedRows and returned as it is.
    tableView_->registerClass(ShopCarCell::kReuseIdentifier, [] { return std::make_shared<ShopCarCell>(); });
    tableView_->registerClass(GiftCell::kReuseIdentifier, [] { return std::make_shared<GiftCell>(); });
    tableView_->registerClass(kCouponReuseIdentifier,
                              [] { return std::make_shared<CouponSideCell>(kCouponReuseIdentifier); });
    auto weak = weakAs<ShoppingCartController>();
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    view()->addSubview(tableView_);
    makeFixedRows();

    setTitle(kTitle);
    if (!isShowHiddenBu_) hiddenBackItem();
    view()->setBackgroundColor(CartLook::pageGrey());

    // Pulling reloads the cart and ends the spinner after kRefreshSeconds whether or not an answer
    // came; each step checks again that the page still lives.
    refreshHeader_ = kit::RefreshHeader::attach(*tableView_, [weak] {
        if (auto page = weak.lock()) page->requestData();
        kit::RunLoop::main().after(kRefreshSeconds, [weak] {
            if (auto page = weak.lock()) page->refreshHeader_->endRefreshing();
        });
    });
    setRefreshFrames(*refreshHeader_);
    requestData();
}

// The shop header and the totals row report to the page through weak delegates. The green note
// carries the activity's state, and the grey one with red text carries the coupon's tips.
void ShoppingCartController::makeFixedRows() {
    auto weak = weakAs<ShoppingCartController>();
    addressCell_ = std::make_shared<ShopCarAddressCell>();
    nothaveAddressCell_ = std::make_shared<NotHaveAddressCell>();
    nothaveAddressCell_->settitle(kNoConsigneeTitle);
    shopCell_ = std::make_shared<ShopCell>();
    shopCell_->setDelegate(weak);
    noteCell_ = makeNoteCell(colorWithHexString("#7bdc9f"), kit::Color::whiteColor());
    shopAccountCell_ = std::make_shared<ShopCarAccount>();
    shopAccountCell_->setDelegate(weak);
    actNoteCell_ = makeNoteCell(CartLook::pageGrey(), CartLook::red());
}

void ShoppingCartController::requestData() {
    CartOfShop cart;
    const auto& lastShopId = User::shareInstance().lastShopId();
    // The page's own shop id wins; otherwise the customer's last shop is used if it is a non-empty
    // text; otherwise the request goes without a shop id.
    if (!shop_id_.empty())
        cart.shop_id = shop_id_;
    else if (lastShopId && !lastShopId->empty())
        cart.shop_id = *lastShopId;
    auto weak = weakAs<ShoppingCartController>();
    NetWork::call(calls::kCartInfo, cart, [weak](const auto& result) {
        auto page = weak.lock();
        // A failed call, or a page already gone, leaves the cart shown as it was.
        if (auto answer = result.answer(); page && answer) page->loadData(answer->answer);
    });
}

void ShoppingCartController::loadData(std::shared_ptr<ShopCarModel> cart) {
    dataModel_ = std::move(cart);
    if (dataModel_) {
        shopCell_->loadData(dataModel_);
        applyActivity();
    }
    tableView_->reloadData();
    showFilledOrEmpty();
}

// The activity's texts, and the coupon as the customer last chose it for this shop.
void ShoppingCartController::applyActivity() {
    // Status 0 writes the no-activity title, and status 1 the activity's fourth and first tips;
    // any other status leaves both notes as the last load set them.
    switch (dataModel_->actStatus()) {
        case 0:
            noteCell_->textLabel()->setText(kNoActivityTitle);
            break;
        case 1:
            setNote(noteCell_, dataModel_->act_tips4);
            setNote(actNoteCell_, dataModel_->act_tips1);
            break;
        default:
            break;
    }
    const auto& coupon = dataModel_->act_ticket;
    // Without a coupon or a shop id, neither isRecommendCoupon_ nor the coupon's isSelect is
    // touched.
    if (!coupon || dataModel_->shop_id.empty()) return;
    // The coupon is recommended only while the server sent activity lines; its note then shows the
    // second tip in place of the first.
    isRecommendCoupon_ = !dataModel_->hasGifArray.empty();
    setNote(actNoteCell_, dataModel_->act_tips2);
    auto& choices = User::shareInstance().isActSelectDic();
    auto choice = choices.find(dataModel_->shop_id);
    // No stored choice counts as taking the coupon. A stored decline also merges the activity
    // lines into the plain ones, and any other stored value leaves isSelect as parsed.
    if (choice == choices.end() || choice->second == kTakeActivity) {
        coupon->isSelect = isRecommendCoupon_;
    } else if (choice->second == kDeclineActivity) {
        coupon->isSelect = false;
        declineActivity();
    }
}

void ShoppingCartController::declineActivity() {
    dataModel_->declineActivity();
    // The merge and the third tip go together, whether they come from a load with a stored decline
    // or from a tap on the coupon.
    setNote(actNoteCell_, dataModel_->act_tips3);
}

void ShoppingCartController::setNote(const std::shared_ptr<kit::TableViewCell>& cell,
                                     const std::string& text) {
    cell->textLabel()->setText(text);
}

// ---- filled and empty

void ShoppingCartController::showFilledOrEmpty() {
    // Scrolling stays off while no cart is loaded. The empty view is made on first need and, while
    // hidden, goes back to the page's bounds.
    tableView_->setScrollEnabled(dataModel_ != nullptr);
    if (!emptyImageView_) makeEmptyView();
    auto bounds = view()->bounds();
    if (dataModel_) {
        emptyImageView_->setHidden(true);
        emptyImageView_->setFrame(bounds);
        return;
    }
    // The navigation bar and the row shown first stay visible and usable above it. That row is the
    // address row (as last laid out) only for an address that names a consignee; a located point (a
    // map pick or a position fix) is also a delivery address but shows the 64-point "choose an
    // address" row, whose height is never stored. So the consignee decides, not the mere address:
    // keyed on the address, the view would cover that row, and the bar too while no address row was
    // ever laid out (height 0). The view keeps the page's size and only moves down: the picture and
    // "去逛逛" move with it.
    double top = kCartBarBottom + (hasConsignee() ? addressHeight_ - 10 : NotHaveAddressCell::kHeight);
    // Example: with addressHeight_ at 95, the view starts at 64 + 85 = 149.
    emptyImageView_->setFrame({0, top, bounds.width(), bounds.height()});
    emptyImageView_->setHidden(false);
}

void ShoppingCartController::makeEmptyView() {
    auto bounds = view()->bounds();
    emptyImageView_ = std::make_shared<kit::View>(bounds);
    emptyImageView_->setBackgroundColor(kit::Color::whiteColor());
    emptyImageView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    emptyImageView_->setHidden(true);
    view()->addSubview(emptyImageView_);

    // Example: in 375 by 667 bounds, the picture lands at (97.5, 93.5) and the button at (87.5,
    // 293.5); flexible side margins keep both centred when the width changes.
    double midX = bounds.width() / 2, midY = bounds.height() / 2;
    auto picture = std::make_shared<kit::ImageView>(
        kit::Rect(midX - kEmptyPicture / 2, midY - 150 - kEmptyPicture / 2, kEmptyPicture, kEmptyPicture));
    picture->setImage(packageImage("购物车空"));
    picture->setAutoresizingMask(kit::FlexibleLeftMargin | kit::FlexibleRightMargin);
    emptyImageView_->addSubview(picture);

    auto button = std::make_shared<kit::Button>(kit::Rect(midX - 100, bottom(*picture) + 20, 200, 50));
    button->setTitle(kEmptyButtonTitle);
    button->setTitleColor(colorWithHexString("999999"));
    button->setTitleFont(kit::Font::systemFont(16));
    setCornerRadius(*button, 5);
    setBorderWidth(*button, 1);
    setBorderColor(*button, colorWithHexString("d8d8d8"));
    button->setAutoresizingMask(picture->autoresizingMask());
    auto weak = weakAs<ShoppingCartController>();
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->toHome();
    });
    emptyImageView_->addSubview(button);
}

// ---- the table

bool ShoppingCartController::hasConsignee() const {
    const auto& address = User::shareInstance().addressModel();
    return address && !address->username.empty();
}

bool ShoppingCartController::couponChosen() const {
    return dataModel_ && dataModel_->act_ticket && dataModel_->act_ticket->isSelect;
}

int ShoppingCartController::numberOfSections(kit::TableView&) {
    // A loaded cart with a non-zero activity status gets 4 sections; no cart, or status 0, gets 3.
    return dataModel_ && dataModel_->actStatus() != 0 ? 4 : 3;
}

int ShoppingCartController::numberOfRows(kit::TableView&, int section) {
    switch (section) {
        case ActivitySection:
            // Row 0 is the shop header, and activity line i sits at row i + 1.
            return 1 + (dataModel_ ? int(dataModel_->hasGifArray.size()) : 0);
        case PlainSection:
            // Example: a cart with 2 plain lines gives this section 4 rows: the note at 0, the
            // lines at 1 and 2, and the totals at 3.
            return 2 + (dataModel_ ? int(dataModel_->notGiftArray.size()) : 0);
        case CouponSection:
            return 2;
        default:
            return 1;
    }
}

std::shared_ptr<kit::TableViewCell> ShoppingCartController::cellForRow(kit::TableView& table,
                                                                       kit::IndexPath indexPath) {
    auto row = std::size_t(indexPath.row);
    auto weak = weakAs<ShoppingCartController>();
    switch (indexPath.section) {
        case AddressSection:
            // The address row is filled from User's current address every time it is drawn.
            if (!hasConsignee()) return nothaveAddressCell_;
            addressCell_->reloadData(User::shareInstance().addressModel());
            return addressCell_;
        case ActivitySection: {
            if (row == 0) return shopCell_;
            auto cell =
                std::static_pointer_cast<GiftCell>(table.dequeueReusableCell(GiftCell::kReuseIdentifier));
            cell->setDelegate(weak);
            cell->loadData(dataModel_->hasGifArray.at(row - 1));
            // Activity lines show their badge when they have an activity name; the plain lines
            // below always hide it.
            cell->showActName(false);
            return cell;
        }
        case PlainSection: {
            if (row == 0) return noteCell_;
            // The row after the last plain line is the totals row, as is row 1 while no cart is
            // loaded; it is refilled each time it is drawn.
            if (!dataModel_ || row > dataModel_->notGiftArray.size()) {
                if (dataModel_) shopAccountCell_->loadData(dataModel_);
                return shopAccountCell_;
            }
            auto cell = std::static_pointer_cast<ShopCarCell>(
                table.dequeueReusableCell(ShopCarCell::kReuseIdentifier));
            cell->setDelegate(weak);
            cell->loadData(dataModel_->notGiftArray.at(row - 1));
            cell->showActName(true);
            return cell;
        }
        default:
            if (row == 1) return actNoteCell_;
            // Row 0 is the coupon, hidden without a ticket; its frame is set to the table's width
            // before the ticket is laid out.
            couponCell_ =
                std::static_pointer_cast<CouponSideCell>(table.dequeueReusableCell(kCouponReuseIdentifier));
            couponCell_->setHidden(!dataModel_->act_ticket);
            if (dataModel_->act_ticket) {
                couponCell_->setFrame({0, 0, table.bounds().width(), kCouponHeight});
                couponCell_->setLayoutWithModel(*dataModel_->act_ticket);
                couponCell_->sethiglight(dataModel_->act_ticket->isSelect);
            }
            return couponCell_;
    }
}

bool ShoppingCartController::withActivityLines() const {
    return dataModel_ && !dataModel_->hasGifArray.empty();
}

double ShoppingCartController::activityRowHeight(std::size_t row) const {
    // The 70-point header reveals the orange activity bar only when there are activity lines.
    if (row == 0) return withActivityLines() ? ShopCell::kWithActivityHeight : ShopCell::kHeight;
    const auto& gift = dataModel_->hasGifArray.at(row - 1)->gift_new;
    // An activity line whose gift has a non-zero goods id takes 200 points to show the gift;
    // otherwise it gets a plain line's height.
    return gift && gift->goods_id != 0 ? kGiftLineHeight : CartLook::kLineHeight;
}

double ShoppingCartController::plainRowHeight(std::size_t row) const {
    // The note between activity and plain lines shows only when both lists have lines; height 0
    // hides it.
    if (row == 0) return withActivityLines() && !dataModel_->notGiftArray.empty() ? kNoteHeight : 0;
    if (!dataModel_ || row > dataModel_->notGiftArray.size()) return ShopCarAccount::kHeight;
    return CartLook::kLineHeight;
}

std::optional<double> ShoppingCartController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    auto row = std::size_t(indexPath.row);
    switch (indexPath.section) {
        case AddressSection:
            if (!hasConsignee()) return NotHaveAddressCell::kHeight;
            addressCell_->reloadData(User::shareInstance().addressModel());
            // The measured height is kept for showFilledOrEmpty, which places the empty view under
            // this row.
            addressHeight_ = float(addressCell_->height());
            return addressHeight_;
        case ActivitySection:
            return activityRowHeight(row);
        case PlainSection:
            return plainRowHeight(row);
        default:
            // The coupon row takes 110 points only when there is a ticket, and the note under it
            // hides once the coupon is chosen.
            if (row == 0) return dataModel_ && dataModel_->act_ticket ? kCouponHeight : 0;
            return couponChosen() ? 0 : kActNoteHeight;
    }
}

std::optional<bool> ShoppingCartController::shouldHighlightRow(kit::TableView&, kit::IndexPath indexPath) {
    // Only the rows that open something are highlighted: the address row, the shop header and the
    // coupon.
    return indexPath.row == 0 && indexPath.section != PlainSection;
}

void ShoppingCartController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    if (indexPath.row != 0) return;
    switch (indexPath.section) {
        case AddressSection: {
            auto chooser = std::make_shared<ShopAddressSelectController>();
            // The chooser reports the picked address back through addressCellDidSelectModel.
            chooser->setDelegate(weakAs<ShoppingCartController>());
            pushViewController(chooser, true);
            break;
        }
        case ActivitySection: {
            if (!dataModel_) return;
            auto shop = std::make_shared<ShopDetailController>();
            shop->setShopId(dataModel_->shop_id);
            pushViewController(shop, true);
            break;
        }
        case CouponSection:
            couponTapped();
            break;
        default:
            break;
    }
}

// Taking the coupon again asks the server for the activity lines; declining merges them here.
void ShoppingCartController::couponTapped() {
    if (!dataModel_ || !dataModel_->act_ticket) return;
    auto& coupon = *dataModel_->act_ticket;
    // Without activity lines there is nothing to take, so the tap only repeats the second tip as a
    // toast and in the note.
    if (!isRecommendCoupon_) {
        CartLook::toast(dataModel_->act_tips2, kTipSeconds);
        setNote(actNoteCell_, dataModel_->act_tips2);
        return;
    }
    coupon.isSelect = !coupon.isSelect;
    auto& choices = User::shareInstance().isActSelectDic();
    if (coupon.isSelect) {
        choices[dataModel_->shop_id] = kTakeActivity;
        // Taking the coupon again needs the activity lines back; declining merged them away, so
        // only a new kCartInfo answer can restore them.
        requestData();
        return;
    }
    // The decline is stored before merging, so later loads of this shop repeat it.
    choices[dataModel_->shop_id] = kDeclineActivity;
    declineActivity();
    CartLook::toast(dataModel_->act_tips3, kTipSeconds);
    tableView_->reloadData();
}

// ---- the rows' and the chooser's reports

void ShoppingCartController::deleteShopCar(const std::shared_ptr<ShopCarModel>&) {
    // The row's cart is ignored: once confirmed, the delete always targets the cart the page
    // shows.
    Tools::confirmAlert(
        kDeleteShopTitle, "",
        [weak = weakAs<ShoppingCartController>()] {
            if (auto page = weak.lock()) page->deleteShownShop();
        },
        kDeleteShopTag);
}

// The page empties only once the server took the delete, and only while it still shows that shop.
void ShoppingCartController::deleteShownShop() {
    if (!dataModel_) return;
    auto weak = weakAs<ShoppingCartController>();
    // The shop id is taken when the call is sent, so an answer for a shop no longer shown changes
    // nothing.
    NetWork::call(
        calls::kCartDelete, {.shop_id = dataModel_->shop_id},
        [weak, shopId = dataModel_->shop_id](const CallResult<NoPayload>& result) {
            auto page = weak.lock();
            if (!result.answer() || !page || !page->dataModel_ || page->dataModel_->shop_id != shopId) return;
            page->dataModel_ = nullptr;
            page->tableView_->reloadData();
            page->showFilledOrEmpty();
        });
}

// ---- checkout

void ShoppingCartController::gotoAccount(const std::shared_ptr<ShopCarModel>& model) {
    const auto& address = User::shareInstance().addressModel();
    // The checks run in this order, and each stops checkout with its own toast: a consignee, a
    // district, the delivery range, then the minimum prompt.
    if (!hasConsignee()) {
        CartLook::toast(kChooseAddress, kTipSeconds);
        // The scroll is skipped on a table without sections, which has no address row to reach.
        if (tableView_->numberOfSections() > 0)
            tableView_->scrollToRow({AddressSection, 0}, kit::TableViewScrollPosition::Top, true);
        return;
    }
    if (address->district.empty()) {
        CartLook::toast(kUnusableAddress, kTipSeconds);
        return;
    }
    if (!withinDeliveryScope(*model, *address)) {
        CartLook::toast(kTooFar, kTipSeconds);
        return;
    }
    // The minimum prompt is asked only when the cart's total is under kMinimumCents and the cart
    // has both a fifth tip text and a coupon; otherwise checkout goes straight on.
    if (ShopCarAccount::totalsOf(*model).cents < kMinimumCents && !model->act_tips5.text.empty() &&
        model->act_ticket) {
        askBeforeCheckout(*model);
        return;
    }
    toSubmitWithShopAddress(model);
}

// A radius under 1 km counts as none; a point without coordinates lies at (0, 0).
bool ShoppingCartController::withinDeliveryScope(const ShopCarModel& cart,
                                                 const AddressModel& address) const {
    // Example: a scope of 0.5 sets no limit, while a scope of 3 allows up to 3000 metres between
    // the shop and the address.
    if (std::fabs(cart.shop_deliverscope) < 1) return true;
    // lat and lng are the shop's coordinates, copied from shop_lat and shop_lng when the cart was
    // parsed.
    kit::Coordinate shop{cart.lat, cart.lng};
    return shop.distanceTo(address.coordinate()) <= cart.shop_deliverscope * 1000.0;
}

void ShoppingCartController::askBeforeCheckout(const ShopCarModel& cart) {
    auto alert = kit::View::make<kit::Alert>(cart.act_tips5.text, "", "再去看看");
    // The cart the page shows when the customer answers goes to checkout.
    alert->addButton(ShopCarAccount::kCheckoutTitle, [weak = weakAs<ShoppingCartController>()] {
        if (auto page = weak.lock(); page && page->dataModel_)
            page->toSubmitWithShopAddress(page->dataModel_);
    });
    alert->setTag(kMinimumPromptTag);
    alert->show();
}

void ShoppingCartController::toSubmitWithShopAddress(const std::shared_ptr<ShopCarModel>& model) {
    // The cart_id texts of the activity lines come first, then those of the plain lines.
    std::vector<std::string> ids;
    for (const auto* lines : {&model->hasGifArray, &model->notGiftArray})
        for (const auto& line : *lines) ids.push_back(line->cart_id.text);
    if (ids.empty()) {
        CartLook::toast(kNoGoods, kTipSeconds);
        return;
    }
    std::string cartIds;
    // The ids left by removeTheSame are joined with commas: "12" and "15" give "12,15".
    for (const auto& id : removeTheSame(ids)) cartIds += (cartIds.empty() ? "" : ",") + id;
    auto order = std::make_shared<CreateOrderController>();
    order->setModel(model);
    order->setCartIds(cartIds);
    // The coupon as the customer chose it, whether or not its row has been drawn.
    if (model->act_ticket && model->act_ticket->isSelect) order->setActId(model->act_ticket->ticket_id);
    pushViewController(order, true);
}

// The chosen address becomes the customer's address in User and the page redraws with it; an empty
// page also moves its empty view under the new address row.
void ShoppingCartController::addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) {
    if (!isShowHiddenBu_) hideTabBarAnimated(*this, false);
    User::shareInstance().setAddressModel(model);
    addressCell_->reloadData(model);
    tableView_->reloadData();
    if (!dataModel_) showFilledOrEmpty();
}

// ---- appearing and leaving

void ShoppingCartController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto& user = User::shareInstance();
    // A refresh asked for through User reloads the cart once, and only when isShowHiddenBu_ is not
    // set; the flag is then cleared.
    if (user.isRefresh() && !isShowHiddenBu_) {
        requestData();
        user.setIsRefresh(false);
    }
    if (isShowHiddenBu_)
        hideTabBarAnimated(*this, false);
    else
        showTabBarAnimated(*this, true);
    // The table is redrawn on every appearance, so the address row follows whatever address User
    // holds.
    tableView_->reloadData();
}

// Back to the first shop page of the stack (a cart opened from a goods page skips it), else one page.
void ShoppingCartController::back() {
    auto* stack = navigationController();
    if (!stack) return;
    // The stack is searched from its root, so the shop page nearest the root is the one returned
    // to.
    for (const auto& page : stack->viewControllers())
        if (std::dynamic_pointer_cast<ShopDetailController>(page)) {
            stack->popToViewController(page.get(), true);
            return;
        }
    stack->popViewController(true);
}

// Shows the tab bar, pops to the root, and posts HomePageAsked on the default notification center.
void ShoppingCartController::toHome() {
    showTabBarAnimated(*this, true);
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
    kit::NotificationCenter::defaultCenter().post(HomePageAsked{});
}

}  // namespace qb
