/*
 * Lays out the dealer form through the JoinForm builders: twenty-seven text fields, then the two
 * identity-card slots and the licence slot, then the submit button. Each addField call stacks its
 * row below the previous one, so reordering the calls reorders both the screen and the texts sent.
 * The required flag decides which fields validInformation insists on.
 */
#include "client/account/JingXiaoShangView.h"

namespace qb {

// The fixed height passed here sets how far the page scrolls, not the rows actually laid out, so
// adding rows may need a larger kFormHeight.
JingXiaoShangView::JingXiaoShangView() : JoinForm(kFormHeight, "申请人信息") {
    userNameTextField = addField("name", "姓名", true);
    userSexTextField = addField("sex", "性别", true);
    userBirthTextField = addField("birth", "出生日期", true);
    userEducationTextField = addField("education", "学历", false);
    idCardAddressTextField = addField("idcardaddress", "身份证地址", true);
    idCardNumTextField = addField("idcard", "身份证号", true);
    mobilePhoneTextField = addField("mobile", "手机号码", true);
    phoneTextField = addField("phone", "固定电话", true);
    companyNameTextField = addField("shopname", "公司名称", true);
    companyAddressTextField = addField("shopaddress", "公司地址", true);
    companyPhoneTextField = addField("contact", "公司电话", true);
    mailboxTextField = addField("shopmail", "电子邮箱", true);
    majorBusinessTextField = addField("business", "主营业务", true);
    employeeTextField = addField("employee", "员工人数", false);
    jobTextField = addField("position", "职务", true);
    saleroomTextField = addField("sales", "年销售额", true);
    registeredBankrollTextField = addField("capital", "注册资金", true);
    joinAreaTextField = addField("address", "申请区域", true);
    putBankrollTextField = addField("invest", "投入资金", true);
    dealPlaceTextField = addField("place", "经营场所", true);
    dealAreaTextField = addField("dimension", "场所面积", true);
    advantageTextField = addField("advantage", "自身优势", true);
    reasonTextField = addField("reason", "申请理由", true);
    experienceTextField = addField("experience", "从业经历", false);
    networkTextField = addField("network", "销售网络", false);
    otherTextField = addField("other", "其他说明", false);
    planTextField = addField("plan", "经营计划", false);
    // The slots are added in the order 0, 1, 2, so the parts go out in tag order. The tag is what
    // selectedPicture records as the slot being picked.
    addPhotoSlot(0, "身份证正面", "idCardFront.jpg", "pic_positive", idCardFrontImage, idCardFrontButton);
    addPhotoSlot(1, "身份证反面", "idCardBackground.jpg", "pic_back", idCardBackgroundImage, idCardBgButton);
    addPhotoSlot(2, "营业执照", "license.jpg", "pic_license", licenseImage, licenseButton);
    addSubmitButton();
}

}  // namespace qb
