#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/account/UserCenterHeaderView.h"
#include "client/account/UserCenterTableHeaderView.h"
#include "client/core/BaseViewController.h"
#include "kit/gfx/Image.h"
#include "kit/ui/TableView.h"

namespace qb {

// "我的", the root of tab 4: the header with the login phone and the settings button, the strip of
// shortcuts (orders, coupons, messages) and the menu. Every entry opens its page on the tab's stack
// with the tab bar hidden; the page makes no server call and shows no no-network overlay.
class UserCenterController : public BaseViewController,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate {
public:
    static constexpr double kTabBarHeight = 49;

    const std::shared_ptr<UserCenterHeaderView>& headerView();
    const std::shared_ptr<UserCenterTableHeaderView>& tableHeaderView();
    const std::shared_ptr<kit::TableView>& myTableView();
    const std::vector<kit::Image>& images() const { return images_; }
    const std::vector<std::string>& titles() const { return titles_; }

    void configButtonClick() { pushConfigViewController(); }
    void handleGestureOrder() { pushOrderViewController(); }
    void handleGestureCoupon() { pushCouponViewController(); }
    void handleGestureMessage() { pushMessageViewController(); }

    void pushConfigViewController();
    void pushOrderViewController();
    void pushCouponViewController();
    void pushMessageViewController();
    void pushAddressViewController();
    void pushMyShopViewController();
    void pushJoinViewController();
    void pushWebController();
    void pushCustomerServiceViewController();
    void shareToFriends();

    int numberOfRows(kit::TableView&, int) override { return int(titles_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void attachActions();
    // Closes the share sheet left open over this page.
    void dismissShareSheet();

    std::shared_ptr<UserCenterHeaderView> headerView_;
    std::shared_ptr<UserCenterTableHeaderView> tableHeaderView_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::vector<kit::Image> images_;
    std::vector<std::string> titles_;
};

}  // namespace qb
