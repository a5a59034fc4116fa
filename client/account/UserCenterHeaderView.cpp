/*
 * Builds the header's four subviews once, sized to the screen width with a height of width over
 * kWidthToHeight, and places them in layoutSubviews. setPhone and layoutSubviews both end in
 * placePhoneLabel, because a new phone changes the label's size while a new frame moves its
 * centre.
 */
#include "client/account/UserCenterHeaderView.h"

#include "client/ui/PackageImage.h"
#include "kit/ui/Screen.h"

namespace qb {

UserCenterHeaderView::UserCenterHeaderView() {
    double width = kit::Screen::main().bounds().width();
    // On a 375-point-wide screen the header is 375 / 2.4 = 156.25 high.
    setFrame({0, 0, width, double(float(width) / kWidthToHeight)});
    backgroundImage_ = std::make_shared<kit::ImageView>(packageImage("me_header"));
    avatarImageView_ = std::make_shared<kit::ImageView>(packageImage("me_avatar"));
    userPhoneLabel_ = std::make_shared<kit::Label>();
    userPhoneLabel_->setTextColor(kit::Color::whiteColor());
    userPhoneLabel_->setFont(kit::Font::boldSystemFont(20));
    userPhoneLabel_->setTextAlignment(kit::TextAlignment::Center);
    configButton_ = std::make_shared<kit::Button>();
    configButton_->setImage(packageImage("me_config"));
    configButton_->setAccessibilityLabel("设置");
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{
             backgroundImage_, avatarImageView_, userPhoneLabel_, configButton_})
        addSubview(part);
}

void UserCenterHeaderView::setPhone(const std::string& phone) {
    userPhoneLabel_->setText(phone);
    placePhoneLabel();
}

void UserCenterHeaderView::layoutSubviews() {
    auto size = bounds().size;
    backgroundImage_->setFrame(bounds());
    // The avatar is centred across and starts a quarter of the way down: at 375 × 156.25 it sits
    // at x 152.5, y about 39.06.
    avatarImageView_->setFrame({(size.width - kAvatarSide) / 2, size.height / 4, kAvatarSide, kAvatarSide});
    // The button's left edge is 45 from the right edge and it is 40 wide, which leaves 5 points to
    // the edge.
    configButton_->setFrame({size.width - 45, 20, kConfigSide, kConfigSide});
    placePhoneLabel();
}

void UserCenterHeaderView::placePhoneLabel() {
    userPhoneLabel_->sizeToFit();
    // The label is centred halfway between the avatar's bottom and the header's bottom: 39.0625 +
    // 70 = 109.0625, then (109.0625 + 156.25) / 2 ≈ 132.66.
    double avatarBottom = bounds().height() / 4 + kAvatarSide;
    userPhoneLabel_->setCenter({bounds().width() / 2, (avatarBottom + bounds().height()) / 2});
}

}  // namespace qb
