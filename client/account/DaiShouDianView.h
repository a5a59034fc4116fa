#pragma once

#include <memory>

#include "client/account/JoinForm.h"

namespace qb {

// The sale-point application form. Its photos are sent in an order of their own: the person's
// photo (slot 2) first.
class DaiShouDianView : public JoinForm {
public:
    static constexpr double kFormHeight = 1100;

    DaiShouDianView();

    std::shared_ptr<kit::TextField> userNameTextField, idCardNumTextField, mobilePhoneTextField,
        phoneTextField, shopNameTextField, licenseTextField, shopkeeperTextField, shopMobilePhoneTextField,
        shopPhoneTextField, shopAddressTextField;
    std::shared_ptr<kit::ImageView> personImage, idCardFrontImage, idCardBgImage;
    std::shared_ptr<kit::Button> personButton, idCardFrontButton, idCardBgButton;
};

}  // namespace qb
