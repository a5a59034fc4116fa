#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "client/account/DaiShouDianView.h"
#include "client/account/JingXiaoShangView.h"
#include "client/account/JoinType.h"
#include "client/account/WangDianView.h"
#include "client/core/BaseViewController.h"
#include "client/data/AnswerShapes.h"
#include "client/ui/QBPickerView.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/ScrollView.h"

namespace qb {

// The application form of one kind: the kind's form in a scrolling area, a bank picker (shop), and
// a photo for each slot, taken or chosen, scaled down and kept as a JPEG in the kind's folder under
// the image cache until the page goes. Submitting checks the required fields and sends one signed
// multipart form; after the server has taken it, back returns straight to the join page.
class JoinInformationEditVC : public BaseViewController,
                              public kit::ScrollViewDelegate,
                              public QBPickerViewDelegate {
public:
    static constexpr const char* kIncompleteText = "请填写完整信息";
    static constexpr const char* kCameraDeniedText = "请在设置里检查相机权限";
    static constexpr const char* kNoAlbumText = "请检查您的设备的相册权限";
    static constexpr const char* kSubmittedTitle = "资料已提交成功";
    static constexpr double kToastSeconds = 3.0;
    static constexpr double kLongestSide = 400;

    ~JoinInformationEditVC() override;

    JoinType type() const { return type_; }
    void setType(JoinType type) { type_ = type; }

    // The kind's photo action and submit check (the submit button, the photo buttons).
    void selectedPicture(const kit::Button& button);
    void validityInformation();
    void p_bankNameButtonSelected();
    void p_keyboardWillShouNotification();
    void handlingNewImage(const kit::Image& image);
    static bool cameraAuthorizationStatus();
    static bool albumAuthorizationStatus();
    // The size a picked photo is scaled to: 400 on its longer side, the ratio kept to two decimals.
    static kit::Size scaledSize(kit::Size original);
    static kit::Image imageWithImage(const kit::Image& image, kit::Size scaledToSize);
    // Stores the photo as a JPEG in the kind's folder; answers it as read back, nothing on failure.
    std::optional<kit::Image> saveImage(const kit::Image& image, const std::string& withName);
    // Library/Caches/default/Join_img/<kind's folder>; empty for a page of no known kind.
    const std::filesystem::path& imagePath();
    void back() override;

    bool isSubmitSuccess() const { return submitSuccess_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    // The form of the page's kind, whichever it is; null for a page of no known kind.
    const std::shared_ptr<JoinForm>& form() const { return form_; }
    const std::shared_ptr<WangDianView>& wangDian() const { return wangDian_; }
    const std::shared_ptr<JingXiaoShangView>& jingXiaoShang() const { return jingXiaoShang_; }
    const std::shared_ptr<DaiShouDianView>& daiShouDian() const { return daiShouDian_; }
    const std::shared_ptr<kit::ActionSheet>& actionSheet() const { return actionSheet_; }
    const std::shared_ptr<kit::ImagePickerController>& imagePicker() const { return imagePicker_; }
    const std::shared_ptr<QBPickerView>& bankPicker() const { return pickerView_; }

    void didScroll(kit::ScrollView&) override;
    std::optional<bool> pickerViewConfirmClickedTitle(QBPickerView&, const std::string& title) override;

protected:
    void createView() override;
    void viewDidAppear(bool animated) override;
    void willMoveToParent(kit::ViewController* parent) override;

private:
    void loadForm();
    void wireForm();
    void showToast(const char* text);
    QBPickerView& pickerView();
    kit::ActionSheet& photoSheet();
    void takePhoto();
    void choosePhoto();
    void presentPicker(kit::ImagePickerController::SourceType source);
    void pickerFinished(const std::optional<kit::Image>& picked);
    void submit();
    void answered(const MessageAnswer& answer);
    void removePhotos();

    JoinType type_ = JoinType::WangDian;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<WangDianView> wangDian_;
    std::shared_ptr<JingXiaoShangView> jingXiaoShang_;
    std::shared_ptr<DaiShouDianView> daiShouDian_;
    std::shared_ptr<JoinForm> form_;
    std::shared_ptr<kit::ActionSheet> actionSheet_;
    std::shared_ptr<kit::ImagePickerController> imagePicker_;
    std::optional<std::filesystem::path> imagePath_;
    std::shared_ptr<QBPickerView> pickerView_;
    std::set<std::filesystem::path> storedPhotos_;
    bool submitSuccess_ = false;
};

}  // namespace qb
