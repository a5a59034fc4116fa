/*
 * Declares the shop application form; its fields, photo views and buttons are public members the
 * constructor assigns, for outside code to read or fill.
 */
#pragma once

#include <memory>

#include "client/account/JoinForm.h"

namespace qb {

// The shop application form.
class WangDianView : public JoinForm {
public:
    // Passed to JoinForm as the form's height.
    static constexpr double kFormHeight = 1700;

    WangDianView();

    std::shared_ptr<kit::TextField> usernameTextField, idCardTextField, mobilePhoneTextField, phoneTextField,
        shopCodeTextField, shopNameTextField, businessLicenseTextField, shopkepperTextField,
        shopMobilePhoneTextField, shopPhoneTextField, shopAddressTextField, bankNameTextField,
        bankUserTextField, bankBranchTextField, bankAccountTextField;
    std::shared_ptr<kit::ImageView> userImage, personCardFrontImage, personCardBgImage, businessLicenseImage,
        bankCardImage;
    std::shared_ptr<kit::Button> userButton, personCardFrontButton, personCardBgButton, businessLicenseButton,
        bankCardButton, bankSelectedButton;
};

}  // namespace qb
