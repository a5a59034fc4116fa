/*
 * Declares the my-coupons page, which serves as its own table data source, table delegate and text
 * field delegate. Views are made lazily by their getters and the coupon list lives in a
 * CouponManager made on first use.
 */
#pragma once

#include <memory>
#include <vector>

#include "client/cart/CouponManager.h"
#include "client/core/BaseViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"

namespace qb {

// "优惠券": the customer's coupons as ticket cards, a field to bind a code bought elsewhere and the
// bar that opens the coupon rules.
class CouponViewController : public BaseViewController,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate,
                             public kit::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "优惠券";
    static constexpr const char* kCellIdentifier = "couponCell";
    static constexpr const char* kBindTitle = "绑  定";
    static constexpr const char* kRuleTitle = "优惠券使用说明";
    static constexpr const char* kCodePlaceholder = "请输入需绑定的第三方购买优惠券编码";
    static constexpr const char* kBadCodeToast = "输入格式有误";
    static constexpr const char* kNoCouponsMessage = "您还没有优惠券";
    static constexpr const char* kBoundMessage = "成功";
    static constexpr double kRowHeight = 110;

    // Read by back(): pops with the tab bar shown or hidden accordingly.
    bool showTabbarWhenBack() const { return showTabbarWhenBack_; }
    void setShowTabbarWhenBack(bool show) { showTabbarWhenBack_ = show; }

    void back() override;
    // A data refresh means fetching the coupon list again.
    void requestData() override { getCouponList(); }

    void getCouponList();
    void bindButtonClick();
    void bindCouponCode();
    bool whetherTheCouponCodeIsValid() const;
    void lookCouponRule();
    void uiLayout();
    // Replaces the stored list with `list`, then reloads the table.
    void resolvingResponseObject(std::vector<std::shared_ptr<CouponModel>> list);

    // Each getter makes its view on first call and returns the same one afterwards.
    const std::shared_ptr<kit::TextField>& textField();
    const std::shared_ptr<kit::Button>& bindButton();
    const std::shared_ptr<kit::View>& couponRule();
    const std::shared_ptr<kit::TableView>& tableView();
    CouponManager& couponManager();

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    // Every card row is 110 high; CouponCell lays its card out from this height.
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override { return kRowHeight; }
    std::optional<bool> textFieldShouldReturn(kit::TextField& field) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<kit::View> makeRuleBar();

    // False by default: back() pops with the tab bar hidden unless the opener sets it.
    bool showTabbarWhenBack_ = false;
    std::shared_ptr<kit::TextField> textField_;
    std::shared_ptr<kit::Button> bindButton_;
    std::shared_ptr<kit::View> couponRule_;
    // Kept apart from the bar so uiLayout can pin it to the bar's right end.
    std::shared_ptr<kit::Label> ruleArrow_;
    std::shared_ptr<kit::TableView> tableView_;
    // Null until couponManager() first runs.
    std::unique_ptr<CouponManager> couponManager_;
};

}  // namespace qb
