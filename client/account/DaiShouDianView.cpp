/*
 * Builds the sale-point form by calling the JoinForm builders from top to bottom: ten text fields,
 * each under its request key and marked as required or optional, then three photo slots, then the
 * submit button. The slot calls run 2, 0, 1, and that call order is the order in which the photo
 * parts are sent.
 */
#include "client/account/DaiShouDianView.h"

namespace qb {

DaiShouDianView::DaiShouDianView() : JoinForm(kFormHeight, "申请人信息") {
    userNameTextField = addField("name", "姓名", true);
    idCardNumTextField = addField("identity", "身份证号", true);
    mobilePhoneTextField = addField("mobile", "手机号码", true);
    phoneTextField = addField("phone", "固定电话", false);
    shopNameTextField = addField("shopname", "店铺名称", true);
    licenseTextField = addField("license", "营业执照号", false);
    shopkeeperTextField = addField("owner", "店主姓名", true);
    shopMobilePhoneTextField = addField("ownermobile", "店主手机", true);
    shopPhoneTextField = addField("ownerphone", "店铺电话", false);
    shopAddressTextField = addField("address", "店铺地址", false);
    addPhotoSlot(2, "本人照片", "person.jpg", "pic_card", personImage, personButton);
    addPhotoSlot(0, "身份证正面", "idCardFront.jpg", "pic_positive", idCardFrontImage, idCardFrontButton);
    addPhotoSlot(1, "身份证反面", "idCardBackground.jpg", "pic_back", idCardBgImage, idCardBgButton);
    addSubmitButton();
}

}  // namespace qb
