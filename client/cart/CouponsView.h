#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/data/CouponModel.h"
#include "kit/ui/TableView.h"

namespace qb {

// The coupons the server offers for one order, one of which the customer may choose: a tap chooses
// a coupon, a tap on the chosen one drops it. Screen-sized.
class CouponsView : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    static constexpr const char* kEmptyNotice = "暂无满足使用条件的优惠券";
    static constexpr const char* kCellIdentifier = "CouponsView_coupon";
    static constexpr double kRowHeight = 120;

    static std::shared_ptr<CouponsView> make();
    CouponsView();

    // An order's "ticket_list": a non-empty list replaces the offered coupons; anything else shows
    // the empty notice over what is there. The choice is left as it is either way.
    void setCanUserDataArray(const std::optional<std::vector<std::shared_ptr<CouponModel>>>& ticketList);
    // Told after each tap with the chosen coupon, or null when the tap dropped the choice.
    void setCouponChosen(std::function<void(const std::shared_ptr<CouponModel>&)> block) {
        couponChosen_ = std::move(block);
    }

    const std::vector<std::shared_ptr<CouponModel>>& canUserDataArray() const { return canUserDataArray_; }
    // The coupon tapped last, or null; the customer's choice only while its isSelect is set.
    const std::shared_ptr<CouponModel>& selectCouponModel() const { return selectCouponModel_; }
    // The chosen coupon, or null when none is chosen.
    std::shared_ptr<CouponModel> chosenCoupon() const;
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::View>& emptyNotice() const { return emptyNotice_; }

    int numberOfRows(kit::TableView&, int) override { return int(canUserDataArray_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override { return kRowHeight; }
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

private:
    void showEmptyNotice(bool shown);

    std::vector<std::shared_ptr<CouponModel>> canUserDataArray_;
    std::shared_ptr<CouponModel> selectCouponModel_;
    std::function<void(const std::shared_ptr<CouponModel>&)> couponChosen_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::View> emptyNotice_;
};

}  // namespace qb
