/*
 * Fills the shop application form from top to bottom, in call order: fifteen text fields, a bank
 * choice button, five numbered photo slots and the submit button. Each call assigns the public
 * member it returns or is given, so moving a call changes both the on-screen order and which field
 * the beside-button lands next to.
 */
#include "client/account/WangDianView.h"

namespace qb {

WangDianView::WangDianView() : JoinForm(kFormHeight, "申请人信息") {
    usernameTextField = addField("name", "姓名", true);
    idCardTextField = addField("idcard", "身份证号", true);
    mobilePhoneTextField = addField("mobile", "手机号码", true);
    phoneTextField = addField("phone", "固定电话", false);
    shopCodeTextField = addField("code", "店铺编码", true);
    shopNameTextField = addField("shopname", "店铺名称", true);
    businessLicenseTextField = addField("license", "营业执照号", false);
    shopkepperTextField = addField("owner", "店主姓名", true);
    shopMobilePhoneTextField = addField("ownermobile", "店主手机", true);
    shopPhoneTextField = addField("ownerphone", "店铺电话", false);
    shopAddressTextField = addField("address", "店铺地址", true);
    bankNameTextField = addField("bank", "开户银行", true);
    // Called right after the bank field, which is the last field added at this point.
    bankSelectedButton = addButtonBesideLastField("选择银行 >");
    bankUserTextField = addField("bankname", "开户人", true);
    bankBranchTextField = addField("bankbranch", "开户支行", true);
    bankAccountTextField = addField("bankaccount", "银行账号", true);
    // The last two arguments are the members this slot assigns; the slots are numbered 0 to 4 in
    // the order they are added.
    addPhotoSlot(0, "本人照片", "person.jpg", "pic_card", userImage, userButton);
    addPhotoSlot(1, "身份证正面", "idCardFront.jpg", "pic_positive", personCardFrontImage,
                 personCardFrontButton);
    addPhotoSlot(2, "身份证反面", "idCardBackground.jpg", "pic_back", personCardBgImage, personCardBgButton);
    addPhotoSlot(3, "营业执照", "license.jpg", "pic_license", businessLicenseImage, businessLicenseButton);
    addPhotoSlot(4, "银行卡", "bankNumber.jpg", "pic_bank", bankCardImage, bankCardButton);
    addSubmitButton();
}

}  // namespace qb
