/*
 * Declares the three-column shortcut strip and exposes each column's container, icon and label so
 * the owner can reach them. The private Column bundles one column's three members by reference,
 * which lets one pair of helpers build and lay out any of the columns.
 */
#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

// The user centre's strip of three shortcuts, each an icon over its word: orders, coupons, messages.
class UserCenterTableHeaderView : public kit::View {
public:
    // The strip's height in points; the labels fill whatever is left below the icons, 38 points at
    // this height.
    static constexpr double kHeight = 80;
    static constexpr const char* kOrderTitle = "订单";
    static constexpr const char* kCouponTitle = "优惠券";
    static constexpr const char* kMessageTitle = "消息";

    UserCenterTableHeaderView();

    const std::shared_ptr<kit::View>& orderView() const { return orderView_; }
    const std::shared_ptr<kit::View>& couponView() const { return couponView_; }
    const std::shared_ptr<kit::View>& messageView() const { return messageView_; }
    const std::shared_ptr<kit::ImageView>& orderImageView() const { return orderImageView_; }
    const std::shared_ptr<kit::ImageView>& couponImageView() const { return couponImageView_; }
    const std::shared_ptr<kit::ImageView>& messageImageView() const { return messageImageView_; }
    const std::shared_ptr<kit::Label>& orderLabel() const { return orderLabel_; }
    const std::shared_ptr<kit::Label>& couponLabel() const { return couponLabel_; }
    const std::shared_ptr<kit::Label>& messageLabel() const { return messageLabel_; }

    void layoutSubviews() override;

private:
    // These are references to this view's own members, so a Column is valid only while the view
    // lives and can never be re-seated to another column.
    struct Column {
        std::shared_ptr<kit::View>& view;
        std::shared_ptr<kit::ImageView>& image;
        std::shared_ptr<kit::Label>& label;
    };
    void makeColumn(Column column, const char* picture, const char* title);
    void layoutColumn(Column column, double x, double width);

    // Empty until the constructor's makeColumn calls assign them.
    std::shared_ptr<kit::View> orderView_, couponView_, messageView_;
    std::shared_ptr<kit::ImageView> orderImageView_, couponImageView_, messageImageView_;
    std::shared_ptr<kit::Label> orderLabel_, couponLabel_, messageLabel_;
    // Laid out at one third and two thirds of the width, on the column borders.
    std::shared_ptr<kit::ImageView> firstSeparator_, secondSeparator_;
};

}  // namespace qb
