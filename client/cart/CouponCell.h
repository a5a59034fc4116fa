#pragma once

#include <memory>

#include "client/cart/CouponModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A coupon drawn as a ticket: the coloured left part with the face value, name, area and description
// (and a bubble while it ends within three days), the white right part with the validity dates and
// "立即使用>", and a stamp across both for a coupon that is in use, used or expired.
class CouponCell : public kit::TableViewCell {
public:
    static constexpr const char* kUseTitle = "立即使用>";
    static constexpr const char* kValidityCaption = "有效期";

    explicit CouponCell(std::string reuseIdentifier = {});

    // Fills and lays out the card for one coupon; an owner that hides usingButton first gets the
    // dates centred in the white part.
    void setLayoutWithModel(const std::shared_ptr<CouponModel>& model);
    void setLayout();
    // The use button's action: back to the home tab.
    void usingCurrentCoupon();

    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }
    const std::shared_ptr<kit::View>& contentBGView() const { return contentBGView_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& activityDomain() const { return activityDomain_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::ImageView>& remainDayImage() const { return remainDayImage_; }
    const std::shared_ptr<kit::Label>& remainDayLabel() const { return remainDayLabel_; }
    const std::shared_ptr<kit::View>& expireBGView() const { return expireBGView_; }
    const std::shared_ptr<kit::Label>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<kit::Label>& startDate() const { return startDate_; }
    const std::shared_ptr<kit::Label>& endDate() const { return endDate_; }
    const std::shared_ptr<kit::Button>& usingButton() const { return usingButton_; }
    const std::shared_ptr<kit::View>& grayDashLine() const { return grayDashLine_; }
    const std::shared_ptr<kit::ImageView>& statusImage() const { return statusImage_; }

protected:
    // Where the card starts: room for a selection mark in subclasses.
    virtual double cardLeft() const { return 20; }

private:
    void showStatus(const CouponModel& model);

    std::shared_ptr<kit::View> bgView_, contentBGView_, expireBGView_, whiteDashLine_, grayDashLine_;
    std::shared_ptr<kit::ImageView> leftSawtooth_, rightSawtooth_, remainDayImage_, statusImage_;
    std::shared_ptr<kit::Label> priceLabel_, titleLabel_, activityDomain_, contentLabel_, remainDayLabel_,
        placeholderLabel_, startDate_, endDate_;
    std::shared_ptr<kit::Button> usingButton_;
};

}  // namespace qb
