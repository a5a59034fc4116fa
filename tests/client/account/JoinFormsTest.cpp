/*
 * Checks the three join forms (WangDianView, JingXiaoShangView, DaiShouDianView) and the
 * JoinInformationEditVC page that shows them. JoinFormChecks builds forms on their own to test
 * required fields, the fields they send, their photo slots and photo scaling. JoinForms sets up a
 * 375 by 667 window and a navigation stack, registers both in WeakDictionary, logs in and pushes
 * the join page. open then pushes a form page of one kind. pickPhoto feeds a scripted picker
 * answer through a slot's action sheet. submit sends the form to the demo server and lets the
 * chained requests run out.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "client/account/JoinInformationEditVC.h"
#include "client/account/JoinViewController.h"
#include "kit/base/AppHome.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/Alert.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "server/ScriptedAnswer.h"
#include "tests/client/ClientTest.h"
#include "tests/client/ScreenShot.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;
using Picker = kit::ImagePickerController;

// Fills every required field of the form with its key, the optional ones left as laid out.
void fillRequired(JoinForm& form) {
    // Writing each key as its own value lets the sent form be checked by name, as bankaccount
    // coming back as "bankaccount" shows.
    for (const auto& field : form.fields())
        if (field.required) field.textField->setText(field.key);
}

// The forms lay themselves out on the harness's screen.
class JoinFormChecks : public ClientTest {};

TEST_F(JoinFormChecks, RequiredFieldsDecideAndOptionalOnesGoEmpty) {
    struct Case {
        const char* what;
        std::shared_ptr<JoinForm> form;
        const char* emptied;  // a field emptied after the required ones are filled, or a blank
        const char* value;
        bool valid;
    };
    // Traced: emptying the JingXiaoShang phone or the WangDian bank fails the check, while an
    // empty DaiShouDian address passes. A name of a single space still counts as filled, so no
    // trimming happens before the check.
    const std::vector<Case> cases = {
        {"shop, all required", std::make_shared<WangDianView>(), nullptr, "", true},
        {"dealer, no landline", std::make_shared<JingXiaoShangView>(), "phone", "", false},
        {"sale point, no address", std::make_shared<DaiShouDianView>(), "address", "", true},
        {"shop, a blank name", std::make_shared<WangDianView>(), "name", " ", true},
        {"shop, no bank", std::make_shared<WangDianView>(), "bank", "", false},
    };
    for (const auto& c : cases) {
        fillRequired(*c.form);
        // Only the field whose key matches emptied is overwritten, and only after fillRequired, so
        // each case changes one value of an otherwise complete form.
        for (const auto& field : c.form->fields())
            if (c.emptied && field.key == c.emptied) field.textField->setText(c.value);
        EXPECT_EQ(c.form->validInformation(), c.valid) << c.what;
    }
    auto shop = std::make_shared<WangDianView>();
    fillRequired(*shop);
    // The WangDian form sends 15 fields; the optional ones go out as empty strings rather than
    // being left out.
    auto sent = *formOf(shop->information());
    EXPECT_EQ(sent.size(), 15u);
    for (const char* optional : {"phone", "license", "ownerphone"})
        EXPECT_EQ(sent.at(optional), "") << optional;
    EXPECT_EQ(sent.at("bankaccount"), "bankaccount");
    // Neither form is filled here, yet the identity and idcard keys are still present.
    EXPECT_TRUE(formOf(std::make_shared<DaiShouDianView>()->information())->contains("identity"));
    EXPECT_TRUE(formOf(std::make_shared<JingXiaoShangView>()->information())->contains("idcard"));
}

TEST_F(JoinFormChecks, SlotsNameTheirFilesAndParts) {
    auto shop = std::make_shared<WangDianView>();
    auto dealer = std::make_shared<JingXiaoShangView>();
    auto sale = std::make_shared<DaiShouDianView>();
    // Slot numbers past a form's photos give no name: WangDian names slot 4 but not 5, and
    // DaiShouDian names slot 2 but not 3.
    EXPECT_EQ(shop->imageNameWithImageType(4), "bankNumber.jpg");
    EXPECT_EQ(shop->imageNameWithImageType(5), std::nullopt);
    EXPECT_EQ(dealer->imageNameWithImageType(3), std::nullopt);
    EXPECT_EQ(sale->imageNameWithImageType(3), std::nullopt);
    EXPECT_EQ(sale->imageNameWithImageType(2), "person.jpg");
    auto parts = [](const JoinForm& form) {
        std::vector<std::string> names;
        for (const auto& slot : form.photoSlots()) names.push_back(slot.partName);
        return names;
    };
    EXPECT_EQ(parts(*shop),
              (std::vector<std::string>{"pic_card", "pic_positive", "pic_back", "pic_license", "pic_bank"}));
    EXPECT_EQ(parts(*dealer), (std::vector<std::string>{"pic_positive", "pic_back", "pic_license"}));
    EXPECT_EQ(parts(*sale), (std::vector<std::string>{"pic_card", "pic_positive", "pic_back"}));
    // Each slot button's tag equals its slot number, and no slot starts with a picture.
    for (const auto& slot : shop->photoSlots()) {
        EXPECT_EQ(slot.button->tag(), slot.slot);
        EXPECT_TRUE(slot.image->image().isNull()) << "slots start without a picture";
    }
    // These heights become the scroll view's content height; the WangDian page below shows 375 by
    // 1700.
    EXPECT_EQ(shop->formHeight(), 1700);
    EXPECT_EQ(dealer->formHeight(), 2300);
    EXPECT_EQ(sale->formHeight(), 1100);
}

TEST_F(JoinFormChecks, PhotosAreScaledTo400OnTheLongerSide) {
    struct Case {
        kit::Size original, scaled;
    };
    // In every case the longer side ends at 400. A 100 by 50 photo is therefore scaled up four
    // times to 400 by 200, and an 800 square goes to 400 by 400.
    const std::vector<Case> cases = {
        {{3000, 2000}, {400, 268}},
        {{1000, 3000}, {132, 400}},
        {{800, 800}, {400, 400}},
        {{100, 50}, {400, 200}},  // small photos are enlarged
    };
    for (const auto& c : cases) {
        auto size = JoinInformationEditVC::scaledSize(c.original);
        EXPECT_NEAR(size.width, c.scaled.width, 1e-3) << c.original.width << "x" << c.original.height;
        EXPECT_NEAR(size.height, c.scaled.height, 1e-3) << c.original.width << "x" << c.original.height;
    }
    // The result's pixel size is the requested 400 by 268, whatever the source's size.
    auto scaled = JoinInformationEditVC::imageWithImage(kit::Image::filled({300, 200}, kit::Color::red(), 2),
                                                        {400, 268});
    EXPECT_EQ(scaled.pixelWidth(), 400);
    EXPECT_EQ(scaled.pixelHeight(), 268);
}

// The form page of a kind, pushed over the join page by a logged-in customer.
class JoinForms : public ClientTest {
protected:
    // ClientTest's constructor has already cleared WeakDictionary, so these two entries are the
    // only ones. They are registered and the user is logged in before the join page is pushed, and
    // settle lets the join page's requests finish.
    JoinForms() {
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(stack, "TabBarController");
        logIn();
        stack->pushViewController(join, false);
        settle();
    }

    // A new page on each open, so no state from an earlier open carries over. Half a second lets
    // the push run.
    void open(JoinType type) {
        page = std::make_shared<JoinInformationEditVC>();
        page->setType(type);
        stack->pushViewController(page, false);
        app.advance(0.5);
    }
    // The customer takes (entry 0) or chooses (entry 1) a photo for a slot; the picker answers.
    void pickPhoto(int slot, int entry, std::optional<kit::Image> answer) {
        // The answer is scripted before the tap, so the picker opened from the action sheet
        // returns it. An ASSERT here ends only this helper, not the calling test.
        Picker::scriptAnswer(std::move(answer));
        for (const auto& each : page->form()->photoSlots())
            if (each.slot == slot) each.button->sendActions(kit::ControlEvent::TouchUpInside);
        ASSERT_TRUE(page->actionSheet());
        page->actionSheet()->clickButtonAtIndex(entry);
        app.advance(1);
    }
    std::filesystem::path photoFolder(const char* kind) {
        // Photos of each kind are kept under caches/default/Join_img/<kind>, which is where the
        // tests look for stored files.
        return kit::AppHome::caches("default/Join_img") / kind;
    }
    void submit() {
        page->form()->submitButton()->sendActions(kit::ControlEvent::TouchUpInside);
        settle();
    }
    std::vector<std::string> toasts() { return hudTexts(*stack->view()); }

    // The screen the tests measure against: a content width of 375, and the scroll view reaching
    // down to 667.
    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<JoinViewController> join = std::make_shared<JoinViewController>();
    std::shared_ptr<JoinInformationEditVC> page;
};

TEST_F(JoinForms, AShopApplicationGoesOutWithOnlyThePickedPhotos) {
    open(JoinType::WangDian);
    EXPECT_EQ(page->title(), "店铺加盟申请表");
    EXPECT_EQ(page->scrollView()->contentSize(), (kit::Size{375, 1700}));
    fillRequired(*page->form());
    pickPhoto(1, 1, kit::Image::filled({3000, 2000}, kit::Color::red()));
    pickPhoto(4, 1, kit::Image::filled({600, 900}, kit::Color::whiteColor()));
    // Slot 1 of the WangDian form stores its photo as idCardFront.jpg.
    auto stored = photoFolder("WangDian") / "idCardFront.jpg";
    ASSERT_TRUE(std::filesystem::exists(stored));
    // Reads the file's mode bits; 0600 means read and write for the owner and nothing for group or
    // others.
    struct stat info {};
    ASSERT_EQ(::stat(stored.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "identity photos are the owner's alone";
    // The 3000 by 2000 photo is kept scaled, at the 400 by 268 that scaledSize gives.
    EXPECT_EQ(page->wangDian()->personCardFrontImage->image().pixelWidth(), 400);
    EXPECT_EQ(page->wangDian()->personCardFrontImage->image().pixelHeight(), 268);

    submit();
    auto sent = app.server().requestsTo("join/shop");
    ASSERT_EQ(sent.size(), 1u);
    // Only the two picked photos go out; their order on the wire is the client's own affair.
    ASSERT_EQ(sent[0].files.size(), 2u);
    auto files = sent[0].files;
    // Sorted by field name so the check does not depend on the order in which the client sends the
    // parts.
    std::ranges::sort(files, {}, &demo::UploadedFile::fieldName);
    EXPECT_EQ(files[0].fieldName, "pic_bank");
    EXPECT_EQ(files[1].fieldName, "pic_positive");
    EXPECT_EQ(files[1].fileName, "idCardFront.jpg");
    EXPECT_EQ(files[1].contentType, "image/jpeg");
    EXPECT_EQ(sent[0].field("phone"), "");
    EXPECT_TRUE(sent[0].hasField("sign"));
    // The server checked the signature and kept the application with both photos.
    auto kept = app.server().server().joinApplicationsOf(User::shareInstance().user_id());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].photos.size(), 2u);
    EXPECT_TRUE(page->isSubmitSuccess());
    auto alerts = kit::Alert::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "资料已提交成功");
    // Dismissed so that the second submit's alert is the only one visible.
    alerts[0]->dismiss(0, false);

    // Sending again is a new application; then back returns to the join page in one step.
    submit();
    EXPECT_EQ(app.server().server().joinApplicationsOf(User::shareInstance().user_id()).size(), 2u);
    kit::Alert::visibleAlerts().at(0)->dismiss(0, false);
    // back pops straight to the join page and deletes the stored photos, but keeps the kind's
    // folder.
    page->back();
    app.advance(1);
    EXPECT_EQ(stack->topViewController(), join);
    EXPECT_FALSE(std::filesystem::exists(stored)) << "the photos go with the page";
    EXPECT_TRUE(std::filesystem::is_directory(photoFolder("WangDian")));
}

TEST_F(JoinForms, APickedPhotoCoversItsSlotsTitleAndCanBeTakenAgain) {
    open(JoinType::DaiShouDian);
    pickPhoto(2, 1, kit::Image::filled({800, 800}, kit::Color::red()));
    const auto& slots = page->form()->photoSlots();
    auto slot = std::find_if(slots.begin(), slots.end(), [](const auto& each) { return each.slot == 2; });
    ASSERT_NE(slot, slots.end());
    ASSERT_FALSE(slot->image->image().isNull());
    const auto& order = page->form()->subviews();
    auto indexOf = [&](const auto& view) {
        return std::find(order.begin(), order.end(), view) - order.begin();
    };
    // The image view comes later in the subviews, so it is drawn over the button. A hit at its
    // centre must still reach the button.
    EXPECT_GT(indexOf(slot->image), indexOf(slot->button)) << "the photo is drawn over the button's title";
    EXPECT_EQ(page->form()->hitTest(slot->image->frame().center()), slot->button)
        << "a tap still picks again";
}

TEST_F(JoinForms, AnIncompleteFormSendsNothing) {
    open(JoinType::JingXiaoShang);
    fillRequired(*page->form());
    // Emptying the required phone makes the form invalid, so submit must send no request and show
    // exactly one toast.
    page->jingXiaoShang()->phoneTextField->setText("");
    submit();
    EXPECT_TRUE(app.server().requestsTo("join/dealer").empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"请填写完整信息"});
}

// With QB_SHOTS_DIR set the three forms stay there as join-form-0.png to join-form-2.png.
TEST_F(JoinForms, EachFormStartsRightUnderTheBar) {
    for (auto type : {JoinType::WangDian, JoinType::JingXiaoShang, JoinType::DaiShouDian}) {
        SCOPED_TRACE(int(type));
        open(type);
        window->layoutIfNeeded();
        auto& scroll = *page->scrollView();
        const auto& form = *page->form();
        double barBottom = stack->navigationBar()->frame().maxY();
        // In window coordinates, the form's top must equal the bar's bottom.
        EXPECT_EQ(form.convertPoint({0, 0}, nullptr).y, barBottom) << "no band between the bar and the form";
        EXPECT_EQ(scroll.convertRect(scroll.bounds(), nullptr).maxY(), 667) << "down to the screen's foot";
        screenShot({375, 667}, "join-form-" + std::to_string(int(type)) + ".png");
        // Popping back to the join page lets the next kind be pushed over the same stack.
        stack->popToViewController(join.get(), false);
    }
}

TEST_F(JoinForms, BackBeforeSuccessReturnsToThePageBelow) {
    // A page under the form shows where back goes when no submission has succeeded.
    auto below = std::make_shared<kit::ViewController>();
    stack->pushViewController(below, false);
    open(JoinType::DaiShouDian);
    pickPhoto(2, 1, kit::Image::filled({50, 50}, kit::Color::red()));
    auto stored = photoFolder("DaiShouDian") / "person.jpg";
    EXPECT_TRUE(std::filesystem::exists(stored));
    // An envelope with code 0 and a msg other than "ok" is not a success, so no alert appears.
    app.server().script("join/sale", ScriptedAnswer::withEnvelope(0, {{"msg", "no"}}));
    fillRequired(*page->form());
    submit();
    EXPECT_FALSE(page->isSubmitSuccess()) << "only \"ok\" counts";
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty());
    page->back();
    app.advance(1);
    EXPECT_EQ(stack->topViewController(), below);
    EXPECT_FALSE(std::filesystem::exists(stored));
}

TEST_F(JoinForms, ADeniedCameraOrMissingAlbumOnlySaysSo) {
    open(JoinType::DaiShouDian);
    // setUserAnswer scripts the reply to the camera permission prompt. The first take asks and is
    // refused, adding no toast. The second take, with the status already Denied, shows one toast,
    // so the list holds exactly that text.
    kit::CaptureSession::setUserAnswer(kit::AuthorizationStatus::Denied);
    pickPhoto(0, 0, kit::Image::filled({50, 50}, kit::Color::red()));
    EXPECT_EQ(kit::CaptureSession::authorizationStatus(), kit::AuthorizationStatus::Denied);
    EXPECT_TRUE(page->daiShouDian()->idCardFrontImage->image().isNull())
        << "the refused camera filmed nothing";
    EXPECT_EQ(page->presentedViewController(), nullptr) << "the picker was dismissed";

    pickPhoto(0, 0, kit::Image::filled({50, 50}, kit::Color::red()));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请在设置里检查相机权限"});

    // With the album marked unavailable, choosing a photo shows a toast and still fills nothing.
    Picker::setSourceTypeAvailable(Picker::SourceType::SavedPhotosAlbum, false);
    pickPhoto(0, 1, kit::Image::filled({50, 50}, kit::Color::red()));
    EXPECT_EQ(toasts().back(), "请检查您的设备的相册权限");
    EXPECT_TRUE(page->daiShouDian()->idCardFrontImage->image().isNull());
}

TEST_F(JoinForms, TheBankPickerFillsTheBankAndHidesOnScroll) {
    open(JoinType::WangDian);
    page->wangDian()->bankSelectedButton->sendActions(kit::ControlEvent::TouchUpInside);
    ASSERT_TRUE(page->bankPicker());
    EXPECT_FALSE(page->bankPicker()->isHidden());
    EXPECT_EQ(page->bankPicker()->data(),
              (std::vector<std::string>{"中国银行", "建设银行", "工商银行", "交通银行", "农业银行"}));
    // Row 1 is the second bank in the list. Confirming writes it into the bank name field and
    // hides the picker.
    page->bankPicker()->pickerView().selectRow(1, 0, false);
    page->bankPicker()->confirm().sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(page->wangDian()->bankNameTextField->text(), "建设银行");
    EXPECT_TRUE(page->bankPicker()->isHidden());

    // The picker is reopened directly before each hiding check, so each check starts with it
    // shown.
    page->p_bankNameButtonSelected();
    page->scrollView()->setContentOffset({0, 100});
    EXPECT_TRUE(page->bankPicker()->isHidden()) << "scrolling hides it";
    page->p_bankNameButtonSelected();
    kit::NotificationCenter::defaultCenter().post(kit::Window::KeyboardWillShow{});
    EXPECT_TRUE(page->bankPicker()->isHidden()) << "typing hides it";
}

}  // namespace
}  // namespace qb
