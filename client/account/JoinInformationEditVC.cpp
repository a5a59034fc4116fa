/*
 * Runs the join application page. createView puts a scroll area under the bar, and loadForm builds
 * the form for type_, so type_ has to be set before the view is created. A photo button records
 * its slot on the form and opens the camera-or-album sheet; the picked image is then scaled,
 * stored as a JPEG in the kind's cache folder and shown in that slot's picture. storedPhotos_
 * tracks every file written, and those files are deleted when the page leaves its stack or is
 * destroyed. Submitting uploads the field texts plus the file of each slot that holds a picture; a
 * successful answer sets submitSuccess_, which changes what back does.
 */
#include "client/account/JoinInformationEditVC.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "client/account/AccountCalls.h"
#include "client/account/JoinViewController.h"
#include "client/core/PageByName.h"
#include "client/core/ShowHUD.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "kit/base/AppHome.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/CaptureSession.h"
#include "kit/ui/Alert.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

// The bar height. The scroll area starts at this point and is shortened by the same amount.
constexpr double kBarBottom = 64;
const char* const kPhotoFolder = "default/Join_img";
// The choices shown in the bank picker, in this order.
const std::vector<std::string> kBanks = {"中国银行", "建设银行", "工商银行", "交通银行", "农业银行"};

// What differs between the three kinds of application.
struct Kind {
    const char* title;
    const char* folder;
    const Call<FormTexts, MessageAnswer>* call;
};

std::optional<Kind> kindOf(JoinType type) {
    switch (type) {
        case JoinType::WangDian:
            return Kind{"店铺加盟申请表", "WangDian", &calls::kJoinShop};
        case JoinType::JingXiaoShang:
            return Kind{"经销商加盟申请表", "JingXiaoShang", &calls::kJoinDealer};
        case JoinType::DaiShouDian:
            return Kind{"代售点加盟申请表", "DaiShouDian", &calls::kJoinSalePoint};
    }
    // Reached for any type value that matches none of the cases; callers then skip building a form
    // or give an empty folder.
    return std::nullopt;
}

// Read once: the forms keep the width they were laid out at for the whole run.
double screenWidth() {
    static const double kWidth = kit::Screen::main().bounds().width();
    return kWidth;
}

// The ratio of the shorter side to the longer one, rounded to two decimals as text and read back.
float roundedRatio(double shorter, double longer) {
    // Example: 1080 / 1920 is 0.5625, which is printed as "0.56" and read back as 0.56.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", shorter / longer);
    return std::strtof(text, nullptr);
}

}  // namespace

JoinInformationEditVC::~JoinInformationEditVC() {
    // This also covers a page that is destroyed without first being removed from its parent.
    removePhotos();
}

void JoinInformationEditVC::createView() {
    // The form starts under the bar by its own frame: the bar's inset on top of that would leave
    // an empty band above it.
    setAutomaticallyAdjustsScrollViewInsets(false);
    auto size = view()->bounds().size;
    // The scroll area covers the view below the bar; for example, a view 667 tall leaves 603.
    scrollView_ =
        std::make_shared<kit::ScrollView>(kit::Rect{0, kBarBottom, size.width, size.height - kBarBottom});
    // The page is the delegate so that didScroll can close the keyboard and the bank picker.
    scrollView_->setDelegate(weakAs<JoinInformationEditVC>());
    view()->addSubview(scrollView_);
    loadForm();
}

void JoinInformationEditVC::loadForm() {
    auto kind = kindOf(type_);
    if (!kind) return;
    // form_ and the typed pointer share one form. The typed pointer lets the shop-only code check
    // which kind of form was built.
    switch (type_) {
        case JoinType::WangDian:
            form_ = wangDian_ = std::make_shared<WangDianView>();
            break;
        case JoinType::JingXiaoShang:
            form_ = jingXiaoShang_ = std::make_shared<JingXiaoShangView>();
            break;
        case JoinType::DaiShouDian:
            form_ = daiShouDian_ = std::make_shared<DaiShouDianView>();
            break;
    }
    scrollView_->addSubview(form_);
    setTitle(kind->title);
    wireForm();
    // Only the shop form has the bank picker, so only that form listens for the keyboard in order
    // to hide the picker.
    if (wangDian_) {
        auto weak = weakAs<JoinInformationEditVC>();
        kit::NotificationCenter::defaultCenter().addObserver<kit::Window::KeyboardWillShow>(
            weak, [weak](const kit::Window::KeyboardWillShow&) {
                if (auto page = weak.lock()) page->p_keyboardWillShouNotification();
            });
    }
    // The width is the screen width cached on first use, and the height is the form's declared
    // height, not the height of its laid-out rows.
    scrollView_->setContentSize({screenWidth(), form_->formHeight()});
}

void JoinInformationEditVC::wireForm() {
    auto weak = weakAs<JoinInformationEditVC>();
    // The handlers capture a weak pointer, so the form's buttons do not keep the page alive.
    form_->submitButton()->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->validityInformation();
    });
    // One handler serves all slots; the tapped button's tag tells which slot it was.
    for (const auto& slot : form_->photoSlots())
        kit::addAction(*slot.button, kit::ControlEvent::TouchUpInside, [weak](kit::Button& button) {
            if (auto page = weak.lock()) page->selectedPicture(button);
        });
    if (wangDian_)
        wangDian_->bankSelectedButton->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto page = weak.lock()) page->p_bankNameButtonSelected();
        });
}

void JoinInformationEditVC::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!form_) return;
    auto frame = form_->frame();
    // Each time the page appears, the form's height is set back to its declared height, keeping
    // its origin and width.
    frame.size.height = form_->formHeight();
    form_->setFrame(frame);
}

void JoinInformationEditVC::willMoveToParent(kit::ViewController* parent) {
    BaseViewController::willMoveToParent(parent);
    // The photos are sent by this page only: they do not outlive its stay on the stack.
    if (!parent) removePhotos();
}

void JoinInformationEditVC::showToast(const char* text) {
    ShowHUD::showOnlyCustomInfoWithString(text, nullptr, kToastSeconds, ShowHUD::shellHostView());
}

// Bank picker

QBPickerView& JoinInformationEditVC::pickerView() {
    // Created on first use and added over the page's view, so it sits above the scroll area.
    if (!pickerView_) {
        pickerView_ = QBPickerView::initWithDataArray(kBanks);
        pickerView_->setDelegate(weakAs<JoinInformationEditVC>());
        view()->addSubview(pickerView_);
    }
    return *pickerView_;
}

void JoinInformationEditVC::p_bankNameButtonSelected() {
    pickerView().setHidden(false);
    // Editing ends once the picker is shown, so no text field keeps the keyboard up beside it.
    view()->endEditing(kit::View::EndEditing::Force);
}

std::optional<bool> JoinInformationEditVC::pickerViewConfirmClickedTitle(QBPickerView&,
                                                                         const std::string& title) {
    // Only the shop form has a bank field; on the other forms the chosen title is ignored.
    if (wangDian_) wangDian_->bankNameTextField->setText(title);
    return true;
}

void JoinInformationEditVC::p_keyboardWillShouNotification() {
    if (pickerView_) pickerView_->setHidden(true);
}

void JoinInformationEditVC::didScroll(kit::ScrollView&) {
    // Any scroll closes both the keyboard and the bank picker.
    view()->endEditing(kit::View::EndEditing::Force);
    if (pickerView_) pickerView_->setHidden(true);
}

// Photos

kit::ActionSheet& JoinInformationEditVC::photoSheet() {
    if (!actionSheet_) {
        // Built once. The camera action is bound to the destructive button, and the album action
        // is found by its title, so that title has to match the one passed here.
        actionSheet_ =
            std::make_shared<kit::ActionSheet>("", "取消", "拍照", std::vector<std::string>{"相册"});
        auto weak = weakAs<JoinInformationEditVC>();
        actionSheet_->setButtonAction(actionSheet_->destructiveButtonIndex(), [weak] {
            if (auto page = weak.lock()) page->takePhoto();
        });
        actionSheet_->setButtonAction(actionSheet_->indexOfButtonWithTitle("相册"), [weak] {
            if (auto page = weak.lock()) page->choosePhoto();
        });
    }
    return *actionSheet_;
}

void JoinInformationEditVC::selectedPicture(const kit::Button& button) {
    if (!form_) return;
    // The slot is recorded before the sheet is shown, because handlingNewImage later reads it to
    // choose the file name and the picture.
    form_->setImageType(button.tag());
    photoSheet().showInView(*view());
    view()->endEditing(kit::View::EndEditing::Force);
}

void JoinInformationEditVC::takePhoto() {
    if (!cameraAuthorizationStatus()) return showToast(kCameraDeniedText);
    presentPicker(kit::ImagePickerController::SourceType::Camera);
}

void JoinInformationEditVC::choosePhoto() {
    if (!albumAuthorizationStatus()) return showToast(kNoAlbumText);
    presentPicker(kit::ImagePickerController::SourceType::PhotoLibrary);
}

bool JoinInformationEditVC::cameraAuthorizationStatus() {
    auto status = kit::CaptureSession::authorizationStatus();
    // A status that has not yet been determined counts as allowed, so the camera picker is still
    // presented.
    return status == kit::AuthorizationStatus::NotDetermined ||
           status == kit::AuthorizationStatus::Authorized;
}

bool JoinInformationEditVC::albumAuthorizationStatus() {
    // This checks only that the saved-photos source is available, not any permission status.
    return kit::ImagePickerController::isSourceTypeAvailable(
        kit::ImagePickerController::SourceType::SavedPhotosAlbum);
}

void JoinInformationEditVC::presentPicker(kit::ImagePickerController::SourceType source) {
    // The picker is created and its callbacks are set only once; later calls only change its
    // source.
    if (!imagePicker_) {
        imagePicker_ = std::make_shared<kit::ImagePickerController>();
        auto weak = weakAs<JoinInformationEditVC>();
        imagePicker_->onFinishPicking = [weak](const kit::Image& original) {
            if (auto page = weak.lock()) page->pickerFinished(original);
        };
        imagePicker_->onCancel = [weak] {
            if (auto page = weak.lock()) page->pickerFinished(std::nullopt);
        };
    }
    imagePicker_->setSourceType(source);
    presentViewController(imagePicker_, true);
}

void JoinInformationEditVC::pickerFinished(const std::optional<kit::Image>& picked) {
    // A cancel or a null image stores nothing, but the picker is dismissed in either case.
    if (picked && !picked->isNull()) handlingNewImage(imageWithImage(*picked, scaledSize(picked->size())));
    imagePicker_->dismissViewController(true);
}

kit::Size JoinInformationEditVC::scaledSize(kit::Size original) {
    constexpr float kSide = kLongestSide;
    // Example: a 4000×3000 photo gives a ratio of 0.75, so {400, 300}. A square photo falls to the
    // second branch with a ratio of 1, giving {400, 400}.
    if (original.width > original.height)
        return {kLongestSide, kSide * roundedRatio(original.height, original.width)};
    return {kSide * roundedRatio(original.width, original.height), kLongestSide};
}

kit::Image JoinInformationEditVC::imageWithImage(const kit::Image& image, kit::Size scaledToSize) {
    return image.withScale(1).scaledTo(scaledToSize);
}

void JoinInformationEditVC::handlingNewImage(const kit::Image& image) {
    if (!form_) return;
    // The name comes from the slot recorded by selectedPicture; a slot the form does not have
    // stores nothing.
    auto name = form_->localImageName();
    if (!name) return;
    auto stored = saveImage(image, *name);
    // When the save fails, the slot's picture is set to a default-constructed image in place of
    // any earlier one.
    form_->imageOfSlot(form_->imageType())->setImage(stored.value_or(kit::Image()));
}

const std::filesystem::path& JoinInformationEditVC::imagePath() {
    // The path is worked out once, so changing type_ after the first call does not move the
    // folder.
    if (!imagePath_) {
        auto kind = kindOf(type_);
        imagePath_ = kind ? kit::AppHome::caches(kPhotoFolder) / kind->folder : std::filesystem::path();
    }
    return *imagePath_;
}

std::optional<kit::Image> JoinInformationEditVC::saveImage(const kit::Image& image,
                                                           const std::string& withName) {
    if (imagePath().empty()) return std::nullopt;
    // The whole folder chain is created before every write.
    if (auto made = kit::FileManager::createDirectories(imagePath()); !made.ok()) {
        kit::log("join photo folder: " + made.error().message);
        return std::nullopt;
    }
    // Each slot has a fixed name, so retaking a photo overwrites the earlier file, and the set
    // keeps one entry per path.
    auto path = imagePath() / withName;
    auto bytes = image.encodeJPEG(1.0);
    // Written the owner's alone: the photos show identity and bank cards.
    if (!bytes || !kit::FileManager::writeAtomically(
                       path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()})
                       .ok())
        return std::nullopt;
    // A path is recorded only after a successful write, so removePhotos deletes only files this
    // page wrote.
    storedPhotos_.insert(path);
    // The image is read back from disk, so the picture shows the JPEG that will be sent.
    return kit::Image::fromFile(path.string());
}

void JoinInformationEditVC::removePhotos() {
    for (const auto& path : storedPhotos_)
        if (auto removed = kit::FileManager::remove(path); !removed.ok())
            kit::log("join photo not removed: " + removed.error().message);
    // Failures are logged and the set is cleared anyway, so a second call, such as leaving the
    // stack and then being destroyed, does not retry them.
    storedPhotos_.clear();
}

// Submitting

void JoinInformationEditVC::validityInformation() {
    if (!form_) return;
    // The form is checked before anything is uploaded; an incomplete form only shows the toast.
    if (!form_->validInformation()) return showToast(kIncompleteText);
    submit();
}

void JoinInformationEditVC::submit() {
    auto kind = kindOf(type_);
    // Photo paths are rebuilt from imagePath and each slot's file name, in slot order, rather than
    // taken from storedPhotos_.
    std::vector<std::pair<std::filesystem::path, std::string>> photos;
    for (const auto& slot : form_->photoSlots())
        if (!slot.image->image().isNull()) photos.emplace_back(imagePath() / slot.fileName, slot.partName);
    auto weak = weakAs<JoinInformationEditVC>();
    NetWork::upload(
        *kind->call, form_->information(),
        [photos](MultipartFormData& formData) {
            for (const auto& [path, part] : photos) formData.appendPartWithFileURL(path.string(), part);
        },
        [weak](const CallResult<MessageAnswer>& result) {
            auto page = weak.lock();
            // Nothing happens if the page is gone or the call came back without an answer.
            if (page && result.answer()) page->answered(*result.answer());
        });
}

void JoinInformationEditVC::answered(const MessageAnswer& answer) {
    // An answer that is not ok is dropped without a message, and submitSuccess_ stays false.
    if (!answer.isOk()) return;
    submitSuccess_ = true;
    std::make_shared<kit::Alert>(kSubmittedTitle, "", "好的")->show();
}

void JoinInformationEditVC::back() {
    // Before a successful submit, back behaves as usual.
    if (!submitSuccess_) return BaseViewController::back();
    auto* stack = navigationController();
    if (!stack) return;
    auto pages = stack->viewControllers();
    // The stack is searched for the join page by class name and popped back to it; if no page
    // matches, nothing is popped.
    for (const auto& page : pages)
        if (page->className() == kJoinPage) stack->popToViewController(page.get(), true);
}

}  // namespace qb
