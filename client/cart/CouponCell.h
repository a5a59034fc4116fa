#pragma once

#include <memory>

#include "client/data/CouponModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A coupon drawn as a ticket: the coloured left part with price, title, area and description, the
// white right part with the validity dates and "立即使用>", a stamp for coupons no longer usable and a
// bubble for the last three days.
class CouponCell : public kit::TableViewCell {
public:
    static constexpr const char* kUseTitle = "立即使用>";
    static constexpr const char* kValidityTitle = "有效期";

    explicit CouponCell(std::string reuseIdentifier = {});

    // Fills every coupon-dependent text, colour, visibility and picture, then lays the cell out.
    // The owner may hide `usingButton` first.
    void setLayoutWithModel(const CouponModel& model);
    void setLayout();
    // "立即使用>": back to the home tab's root.
    void usingCurrentCoupon();

    void layoutSubviews() override;

    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }
    const std::shared_ptr<kit::View>& contentBGView() const { return contentBGView_; }
    const std::shared_ptr<kit::View>& expireBGView() const { return expireBGView_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& activityDomain() const { return activityDomain_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::View>& whiteDashLine() const { return whiteDashLine_; }
    const std::shared_ptr<kit::View>& grayDashLine() const { return grayDashLine_; }
    const std::shared_ptr<kit::ImageView>& remainDayImage() const { return remainDayImage_; }
    const std::shared_ptr<kit::Label>& remainDayLabel() const { return remainDayLabel_; }
    const std::shared_ptr<kit::Label>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<kit::Label>& startDate() const { return startDate_; }
    const std::shared_ptr<kit::Label>& endDate() const { return endDate_; }
    const std::shared_ptr<kit::Button>& usingButton() const { return usingButton_; }
    const std::shared_ptr<kit::ImageView>& statusImage() const { return statusImage_; }
    const std::shared_ptr<kit::ImageView>& leftSawtooth() const { return leftSawtooth_; }
    const std::shared_ptr<kit::ImageView>& rightSawtooth() const { return rightSawtooth_; }

protected:
    // Where the card starts: side cells leave room for their mark.
    virtual double cardX() const { return 20; }

private:
    std::shared_ptr<kit::View> bgView_, contentBGView_, expireBGView_, whiteDashLine_, grayDashLine_;
    std::shared_ptr<kit::Label> priceLabel_, titleLabel_, activityDomain_, contentLabel_, remainDayLabel_;
    std::shared_ptr<kit::Label> placeholderLabel_, startDate_, endDate_;
    std::shared_ptr<kit::ImageView> leftSawtooth_, rightSawtooth_, remainDayImage_, statusImage_;
    std::shared_ptr<kit::Button> usingButton_;
};

}  // namespace qb
