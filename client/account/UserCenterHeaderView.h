#pragma once

#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

// The user centre's header: a picture across the screen with the avatar, the customer's login phone
// under it and the settings button at the top right.
class UserCenterHeaderView : public kit::View {
public:
    // Screen width over this gives the height.
    static constexpr float kWidthToHeight = 2.4f;
    static constexpr double kAvatarSide = 70;
    static constexpr double kConfigSide = 40;

    UserCenterHeaderView();

    const std::shared_ptr<kit::ImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<kit::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<kit::Label>& userPhoneLabel() const { return userPhoneLabel_; }
    const std::shared_ptr<kit::Button>& configButton() const { return configButton_; }

    // Shows the phone, sized to fit and centred under the avatar.
    void setPhone(const std::string& phone);

    void layoutSubviews() override;

private:
    void placePhoneLabel();

    std::shared_ptr<kit::ImageView> backgroundImage_;
    std::shared_ptr<kit::ImageView> avatarImageView_;
    std::shared_ptr<kit::Label> userPhoneLabel_;
    std::shared_ptr<kit::Button> configButton_;
};

}  // namespace qb
