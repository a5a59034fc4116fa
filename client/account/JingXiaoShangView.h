/*
 * Declares the dealer form: a JoinForm subclass whose constructor fills the public outlets below,
 * one per text field and one per photo slot, so the page can reach a given field or picture
 * directly.
 */
#pragma once

#include <memory>

#include "client/account/JoinForm.h"

namespace qb {

// The dealer application form.
class JingXiaoShangView : public JoinForm {
public:
    // This is the scroll content height, and it is not computed from the rows, so it has to be
    // raised when rows are added.
    static constexpr double kFormHeight = 2300;

    JingXiaoShangView();

    std::shared_ptr<kit::TextField> userNameTextField, userSexTextField, userBirthTextField,
        userEducationTextField, idCardAddressTextField, idCardNumTextField, mobilePhoneTextField,
        phoneTextField, companyNameTextField, companyAddressTextField, companyPhoneTextField,
        mailboxTextField, majorBusinessTextField, employeeTextField, jobTextField, saleroomTextField,
        registeredBankrollTextField, joinAreaTextField, putBankrollTextField, dealPlaceTextField,
        dealAreaTextField, advantageTextField, reasonTextField, experienceTextField, networkTextField,
        otherTextField, planTextField;
    // These are filled by addPhotoSlot. A picture stays empty until a photo is stored, and only
    // slots holding a picture are uploaded.
    std::shared_ptr<kit::ImageView> idCardFrontImage, idCardBackgroundImage, licenseImage;
    std::shared_ptr<kit::Button> idCardFrontButton, idCardBgButton, licenseButton;
};

}  // namespace qb
