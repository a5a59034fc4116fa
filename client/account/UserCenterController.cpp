/*
 * Runs the user centre tab. A header showing the phone and a settings button sits above a table.
 * The table's header holds order, coupon and message tiles, and its rows come from the static
 * menuRows list. That list gives each row's icon, title and handler. viewDidLoad copies icons and
 * titles into images_ and titles_, and didSelectRow calls the handler at the same index. The page
 * hides the navigation bar while it shows, then brings the bar back and closes a share sheet when
 * it goes.
 */
#include "client/account/UserCenterController.h"

#include "client/account/ConfigViewController.h"
#include "client/account/MessageViewController.h"
#include "client/account/UserCenterCell.h"
#include "client/cart/CouponViewController.h"
#include "client/catalog/MyShopViewController.h"
#include "client/core/BaseWebViewController.h"
#include "client/core/PageByName.h"
#include "client/core/PopAction.h"
#include "client/core/ShareManger.h"
#include "client/core/TabShell.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerPaths.h"
#include "client/data/SiteAddress.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/location/AddressViewController.h"
#include "client/orders/OrderViewController.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/ShareService.h"
#include "kit/services/ShareSheetView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

KIT_REGISTER_CLASS(UserCenterController)

namespace {

const kit::Color kMenuGrey = kit::Color::rgb255(237, 237, 237);

struct MenuRow {
    const char* icon;
    const char* title;
    // The handler is a member function pointer, called on the page itself.
    void (UserCenterController::*action)();
};

const std::vector<MenuRow>& menuRows() {
    // Built once on the first call, and its order is the order of the rows.
    static const std::vector<MenuRow> kRows = {
        {"me_address", "我的收货地址", &UserCenterController::pushAddressViewController},
        {"me_favourite", "我收藏的店铺", &UserCenterController::pushMyShopViewController},
        {"me_share", "分享Quimbrel好友", &UserCenterController::shareToFriends},
        {"me_join", "招商加盟", &UserCenterController::pushJoinViewController},
        {"me_service", "在线客服", &UserCenterController::pushCustomerServiceViewController},
        {"me_help", "帮助中心", &UserCenterController::pushWebController},
    };
    return kRows;
}

}  // namespace

const std::shared_ptr<UserCenterHeaderView>& UserCenterController::headerView() {
    if (!headerView_) headerView_ = std::make_shared<UserCenterHeaderView>();
    return headerView_;
}

const std::shared_ptr<UserCenterTableHeaderView>& UserCenterController::tableHeaderView() {
    if (!tableHeaderView_) tableHeaderView_ = std::make_shared<UserCenterTableHeaderView>();
    return tableHeaderView_;
}

const std::shared_ptr<kit::TableView>& UserCenterController::myTableView() {
    if (!myTableView_) {
        myTableView_ = std::make_shared<kit::TableView>(kit::Rect{}, kit::TableViewStyle::Plain);
        myTableView_->setBackgroundColor(kMenuGrey);
        myTableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
        myTableView_->setRowHeight(UserCenterCell::kHeight);
        // The footer leaves a 14 gap below the last row, the same as the gap above each row.
        myTableView_->setTableFooterView(
            std::make_shared<kit::View>(kit::Rect{0, 0, 0, UserCenterCell::kGapHeight}));
        myTableView_->registerClass(UserCenterCell::kReuseIdentifier,
                                    [] { return std::make_shared<UserCenterCell>(); });
        // The table is given weak pointers as data source and delegate, so it does not keep the
        // page alive.
        myTableView_->setDataSource(weakAs<UserCenterController>());
        myTableView_->setDelegate(weakAs<UserCenterController>());
    }
    return myTableView_;
}

// ---- set-up

void UserCenterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // This page never shows the no-network overlay.
    auto& center = kit::NotificationCenter::defaultCenter();
    // The network observers are removed with the page given as a BaseViewController pointer, so
    // neither the no-network nor the network-back notice reaches this page.
    const auto* owner = static_cast<const BaseViewController*>(this);
    center.removeObserver<NetWorkNotWork>(owner);
    center.removeObserver<NetWorkWorks>(owner);
    hiddenBackItem();
    auto bounds = view()->bounds();
    double top = headerView()->frame().height();
    // The table starts under the header and ends above the tab bar.
    myTableView()->setFrame({0, top, bounds.width(), bounds.height() - top - kTabBarHeight});
    view()->addSubview(headerView());
    view()->addSubview(myTableView());
    myTableView()->setTableHeaderView(tableHeaderView());
    // images_ and titles_ take the menu order, which cellForRow and didSelectRow both rely on.
    for (const auto& row : menuRows()) {
        images_.push_back(packageImage(row.icon));
        titles_.emplace_back(row.title);
    }
    attachActions();
}

void UserCenterController::attachActions() {
    auto weak = weakAs<UserCenterController>();
    headerView()->configButton()->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->configButtonClick();
    });
    // The inner lambda copies weak and handler, so each gesture keeps no hold on the page and
    // still works after this function returns.
    auto onTap = [&](const std::shared_ptr<kit::View>& column, void (UserCenterController::*handler)()) {
        column->addGestureRecognizer(
            std::make_shared<kit::TapGestureRecognizer>([weak, handler](kit::TapGestureRecognizer&) {
                if (auto page = weak.lock()) ((*page).*handler)();
            }));
    };
    onTap(tableHeaderView()->orderView(), &UserCenterController::handleGestureOrder);
    onTap(tableHeaderView()->couponView(), &UserCenterController::handleGestureCoupon);
    onTap(tableHeaderView()->messageView(), &UserCenterController::handleGestureMessage);
}

void UserCenterController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto phone = kit::UserDefaults::standard().stringForKey(kUserPhoneKey);
    // An empty saved phone leaves the header as it was.
    if (!phone.empty()) headerView()->setPhone(phone);
    showTabBarAnimated(*this, true);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true, animated);
}

void UserCenterController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(false, animated);
    dismissShareSheet();
}

void UserCenterController::dismissShareSheet() {
    // The sheet covers the whole window from the view of the tab shell the page is in. Without a
    // shell only a sheet over the page's stack closes, or with the stack's bar hidden one over the
    // page.
    auto* stack = navigationController();
    auto shell = tabBarController();
    // The host is the tab shell's view if there is one. Without a shell it is the stack's view
    // while its bar shows, otherwise the page's own view.
    auto host = shell ? shell->view() : stack && !stack->isNavigationBarHidden() ? stack->view() : view();
    // Only a sheet inside the host closes; a sheet shown elsewhere stays.
    if (auto sheet = kit::ShareService::shared().sheetView(); sheet && sheet->isDescendantOf(host.get()))
        sheet->dismiss();
}

// ---- the menu

std::shared_ptr<kit::TableViewCell> UserCenterController::cellForRow(kit::TableView& table,
                                                                     kit::IndexPath indexPath) {
    auto cell =
        std::static_pointer_cast<UserCenterCell>(table.dequeueReusableCell(UserCenterCell::kReuseIdentifier));
    // at() throws out_of_range for a row beyond the copied icons or titles.
    auto row = std::size_t(indexPath.row);
    cell->setIcon(images_.at(row));
    cell->setTitle(titles_.at(row));
    return cell;
}

std::optional<double> UserCenterController::heightForRow(kit::TableView&, kit::IndexPath) {
    return UserCenterCell::kHeight;
}

void UserCenterController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    const auto& rows = menuRows();
    // An index outside the menu does nothing.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= rows.size()) return;
    (this->*rows[std::size_t(indexPath.row)].action)();
}

// ---- the pages

void UserCenterController::pushConfigViewController() {
    pushViewController(std::make_shared<ConfigViewController>(), true);
}

void UserCenterController::pushOrderViewController() {
    pushViewController(std::make_shared<OrderViewController>(), true);
}

void UserCenterController::pushCouponViewController() {
    pushViewController(std::make_shared<CouponViewController>(), true);
}

void UserCenterController::pushMessageViewController() {
    auto page = std::make_shared<MessageViewController>();
    // Coming back from the message page shows the tab bar again.
    page->setShowTabbarWhenBack(true);
    pushViewController(page, true);
}

void UserCenterController::pushAddressViewController() {
    pushViewController(std::make_shared<AddressViewController>(), true);
}

void UserCenterController::pushMyShopViewController() {
    auto page = std::make_shared<MyShopViewController>();
    page->setIsHiddenBackBu(true);
    pushViewController(page, true);
}

void UserCenterController::pushJoinViewController() {
    // Made by name: the join pages are a part of their own.
    auto page = makePage(kJoinPage);
    // When no page is made under that name, the call logs and the user centre stays where it is.
    if (!page) {
        kit::log(std::string("no page class ") + kJoinPage);
        return;
    }
    pushViewController(page, true);
}

void UserCenterController::pushWebController() {
    auto page = std::make_shared<BaseWebViewController>();
    page->setUrlString(siteAddress(site::kHelp));
    pushViewController(page, true);
}

void UserCenterController::pushCustomerServiceViewController() {
    // The customer service page is opened with an empty JSON object as its payload.
    qb::pushCustomerServiceViewController(*this, nlohmann::json::object());
}

void UserCenterController::shareToFriends() {
    ShareManger::shareWithWithController(this, std::nullopt);
}

}  // namespace qb
