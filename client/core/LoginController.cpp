/*
 * Builds and drives the phone-and-SMS-code login page. viewDidLoad adds a background tap that
 * dismisses the keyboard and subscribes to the gateway's outcome notifications. createView stacks
 * the header, the input panel and the buttons, each placed from the bottom of the one above, then
 * fills in a stored phone number. The code button asks MyUIButton for an SMS code once the phone
 * has exactly 11 characters. The confirm button shows a loading HUD and sends the login. A
 * dictionary answer stores the session, announces LoggedIn and leaves through back. Every callback
 * holds the page weakly, so a closed page ignores late answers.
 */
#include "client/core/LoginController.h"

#include "client/core/BaseWebViewController.h"
#include "client/core/TabShell.h"
#include "client/core/Tools.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerCalls.h"
#include "client/data/SiteAddress.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/Adaptation.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/FastCreate.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/WxHxD.h"
#include "kit/base/Bundle.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/base/Utf16.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

KIT_REGISTER_CLASS(LoginController)

namespace {

constexpr double kHeaderHeight = 140;
constexpr double kPanelHeight = 120;
// Width kept free to the right of the phone field for the 115-wide code button placed 10 after it.
// The button then ends 20 short of the screen's right edge.
constexpr double kCodeButtonRoom = 130;

// Empty text counts as missing, so an unreported device value is sent as its fallback.
std::string textOr(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

// Walks up the superview chain from the view that was hit, stopping at the recognizer's own view.
// It answers true when any view on the way is a Control. With no view or no hit it answers false.
bool touchesControl(kit::GestureRecognizer& recognizer) {
    auto* page = recognizer.view();
    auto hit = page ? page->hitTest(recognizer.locationInView(page)) : nullptr;
    for (auto* view = hit.get(); view && view != page; view = view->superview())
        if (dynamic_cast<kit::Control*>(view)) return true;
    return false;
}

}  // namespace

void LoginController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("验证手机");
    // Held weakly, so the recognizer's closure does not keep the page alive.
    std::weak_ptr<LoginController> weak = weakAs<LoginController>();
    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::TapGestureRecognizer&) {
        if (auto page = weak.lock()) page->hiddenKeyboard();
    });
    // Taps on the fields and buttons stay theirs, as the platform's controls keep them.
    tap->shouldBegin = [](kit::GestureRecognizer& recognizer) { return !touchesControl(recognizer); };
    view()->addGestureRecognizer(tap);
    // Both outcome subscriptions are registered under one token kept in loginOutcomeObserver_.
    watchLoginOutcome();
}

void LoginController::createView() {
    double width = WxHxD::screenWidth();
    auto header = std::make_shared<kit::ImageView>(kit::Rect(0, 64, width, kHeaderHeight));
    header->setImage(packageImage("me_header"));
    header->setContentMode(kit::ContentMode::ScaleToFill);
    header->addSubview(avatarImageView());
    view()->addSubview(header);

    // The panel starts 10 below the header, at 64 + 140 + 10 = 214.
    auto panel = createPanel(bottom(*header) + 10);
    view()->addSubview(panel);
    // The confirm button goes 20 under the panel and is 45 tall; the consent line goes 10 under
    // that.
    addButtons(bottom(*panel));
    // Runs last because it needs telePoneField_, which createPanel makes.
    fillStoredPhone();
}

std::shared_ptr<kit::ImageView> LoginController::avatarImageView() const {
    auto avatar = std::make_shared<kit::ImageView>(kit::Rect(0, 0, 70, 70));
    std::string path = kit::Bundle::main().pathForResource("me_avatar@3x", "png");
    // A missing resource or unreadable file leaves the avatar without an image instead of failing.
    if (auto image = path.empty() ? std::nullopt : kit::Image::fromFile(path)) avatar->setImage(*image);
    // Centred across the screen at y 70 of the 140-tall header, so the 70-tall avatar spans 35 to
    // 105.
    setCenter(*avatar, {WxHxD::screenWidth() / 2, 70});
    return avatar;
}

std::shared_ptr<kit::View> LoginController::createPanel(double top) {
    double width = WxHxD::screenWidth();
    auto panel = std::make_shared<kit::View>(kit::Rect(0, top, width, kPanelHeight));
    panel->setBackgroundColor(kit::Color::whiteColor());

    auto topLine = Tools::createLine();
    auto bottomLine = Tools::createLine();
    // Three separators: one at the top, one 0.5 above the panel's bottom, and one at y 60 between
    // the two fields, inset 15 on each side.
    setY(*bottomLine, kPanelHeight - 0.5);
    auto middleLine = Tools::createLine();
    setViewOrigin(*middleLine, {15, 60});
    setWidth(*middleLine, width - 30);

    std::weak_ptr<LoginController> weak = weakAs<LoginController>();
    telePoneField_ = createLogInField();
    telePoneField_->setFrame({15, 10, width - 30 - kCodeButtonRoom, 40});
    telePoneField_->setPlaceholder("请输入手机号");
    // Both fields report to this page through a weak delegate, which drives the length limits and
    // the keyboard lift.
    telePoneField_->setDelegate(weak);
    vertiCodeField_ = createLogInField();
    // Only the origin is set; the field keeps the size it was created with.
    setViewOrigin(*vertiCodeField_, {15, 70});
    vertiCodeField_->setPlaceholder("请输入短信验证码");
    vertiCodeField_->setDelegate(weak);

    codeButton_ = MyUIButton::createVeriCodeButtonWithSecs(kCodeSeconds);
    setViewOrigin(*codeButton_, {right(*telePoneField_) + 10, 10});
    // A tap reaches the page only while the page lives; verifiyTele decides whether a request is
    // sent.
    kit::addAction(*codeButton_, kit::ControlEvent::TouchUpInside, [weak](MyUIButton& sender) {
        if (auto page = weak.lock()) page->verifiyTele(sender);
    });

    for (auto& subview : std::initializer_list<std::shared_ptr<kit::View>>{
             topLine, bottomLine, middleLine, telePoneField_, vertiCodeField_, codeButton_})
        panel->addSubview(subview);
    return panel;
}

void LoginController::addButtons(double panelBottom) {
    double width = WxHxD::screenWidth();
    std::weak_ptr<LoginController> weak = weakAs<LoginController>();
    confirmButton_ = std::make_shared<kit::Button>(kit::Rect(15, panelBottom + 20, width - 30, 45));
    confirmButton_->setTitle(kConfirmTitle);
    confirmButton_->setBackgroundImage(packageImage("确定按钮背景"));
    setCornerRadius(*confirmButton_, 5);
    confirmButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->registerandLogin();
    });

    consentButton_ =
        std::make_shared<kit::Button>(kit::Rect(15, bottom(*confirmButton_) + 10, width - 30, 30));
    consentButton_->setTitle(kConsentTitle);
    consentButton_->setTitleFont(fontWithSizeAdaptation(12));
    consentButton_->setTitleColor(colorWithHexString("9A9A9A"));
    consentButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->toWeb();
    });

    view()->addSubview(confirmButton_);
    view()->addSubview(consentButton_);
}

void LoginController::toWeb() {
    auto page = std::make_shared<BaseWebViewController>();
    page->setTitle(kAgreementTitle);
    page->setUrlString(siteAddress(site::kUserAgreement));
    pushViewController(page, false);
}

void LoginController::fillStoredPhone() {
    auto stored = kit::UserDefaults::standard().objectForKey(kUserPhoneKey);
    // Only a non-empty string is used. A missing, non-string or empty value leaves the placeholder
    // showing.
    if (stored.is_string() && !stored.get<std::string>().empty()) telePoneField_->setText(stored);
}

void LoginController::requestData() {
    netWorkalways();
}

// Text field limits

std::optional<bool> LoginController::textFieldShouldChangeCharactersInRange(kit::TextField& field,
                                                                            kit::TextRange range,
                                                                            const std::string&) {
    // Replacing or deleting is always allowed; only the insertion point is checked, not how much
    // is inserted there.
    if (range.length > 0) return true;
    // With 11 digits typed, the caret is at location 11, so inserting there is refused. A paste at
    // location 3 is allowed however long it is.
    if (&field == telePoneField_.get()) return range.location < kPhoneLength;
    if (&field == vertiCodeField_.get()) return range.location < kCodeLength;
    return true;
}

// Keyboard

bool LoginController::liftsForKeyboard() {
    // The current mode's size must match exactly; on any other screen this is false and the page
    // never moves.
    return kit::Device::current().currentModeSize() == kit::Device::Dimensions{640, 960};
}

void LoginController::movePage(double y) {
    auto page = view();
    // Moving the page's own y shifts every subview together; -150 lifts the whole form.
    kit::View::animate(kKeyboardLiftDuration, [&] { setY(*page, y); });
}

std::optional<bool> LoginController::textFieldShouldBeginEditing(kit::TextField&) {
    // It lifts only from the resting y of 0, so moving from one field to the other does not push
    // the page up a second time.
    if (liftsForKeyboard() && y(*view()) == 0) movePage(-kKeyboardLift);
    return true;
}

std::optional<bool> LoginController::textFieldShouldReturn(kit::TextField& field) {
    // The qualification reaches the free function; unqualified, the name would find this member
    // and call itself.
    return qb::textFieldShouldReturn(field);
}

void LoginController::hiddenKeyboard() {
    view()->endEditing(kit::View::EndEditing::Force);
    // On the lifting screen the page animates back to 0 even when it was never lifted.
    if (liftsForKeyboard()) movePage(0);
}

// Code and login

void LoginController::verifiyTele(MyUIButton& sender) {
    std::string phone = telePoneField_->text();
    // Length is counted in UTF-16 units and must be exactly 11. With 10 or 12, a 2-second message
    // shows and no request is sent.
    if (kit::Utf16::length(phone) == kPhoneLength) {
        sender.startRequstWithNumber(phone);
        return;
    }
    ShowHUD::showOnlyCustomInfoWithString(
        kBadPhoneMessage, [](ShowHUD&) {}, 2.0, ShowHUD::shellHostView());
}

// The phone and code are sent as typed; this path checks neither length.
LoginRequest LoginController::loginRequest() const {
    return {
        .mobile = telePoneField_->text(),
        .code = vertiCodeField_->text(),
        .eqt_name = textOr(Tools::deviceVersion(), kModelFallback),
        .phone_sn = textOr(kit::Device::current().identifierForVendor(), kSerialFallback),
    };
}

void LoginController::registerandLogin() {
    Tools::hiddenKeyboard();
    auto request = loginRequest();
    // A HUD from an earlier tap is hidden first, so showHud always refers to the one on screen.
    hideLoadingHUD();
    showHud = ShowHUD::showText(
        kLoadingText, [](ShowHUD& hud) { hud.textFont = fontWithSizeAdaptation(14); }, view());
    std::weak_ptr<LoginController> weak = weakAs<LoginController>();
    // An answer passes its record to didLogIn, which hides the HUD. No answer hides it here. A
    // result with neither leaves the HUD to watchLoginOutcome.
    NetWork::call(calls::kUserQuickLoad, request, [weak](const CallResult<LoginAnswer>& result) {
        auto page = weak.lock();
        if (!page) return;
        if (auto answer = result.answer()) page->didLogIn(answer->record);
        if (result.noAnswer()) page->hideLoadingHUD();
    });
}

// The gateway tells its callers nothing of a refused call, so the loading HUD goes with the first
// answer or failure the gateway announces while it is up. Another call's answer landing
// first only takes it away a little early.
void LoginController::watchLoginOutcome() {
    auto& center = kit::NotificationCenter::defaultCenter();
    std::weak_ptr<LoginController> weak = weakAs<LoginController>();
    auto hide = [weak](const auto&) {
        if (auto page = weak.lock()) page->hideLoadingHUD();
    };
    loginOutcomeObserver_ = std::make_shared<int>(0);
    center.addObserver<NetWorkWorks>(loginOutcomeObserver_, hide);
    center.addObserver<NetWorkNotWork>(loginOutcomeObserver_, hide);
}

// With no HUD up it returns at once; the reset keeps a later call from hiding the same HUD twice.
void LoginController::hideLoadingHUD() {
    if (!showHud) return;
    showHud->hide();
    showHud.reset();
}

void LoginController::didLogIn(const std::shared_ptr<nlohmann::json>& answer) {
    // The HUD goes before the null check, so an answer without a dictionary still ends the loading
    // state.
    hideLoadingHUD();
    // Only a dictionary makes a session ("UserInfo" holding one is what logged in means).
    if (!answer) return;
    User::shareInstance().setDataWithDictionary(*answer);
    auto& defaults = kit::UserDefaults::standard();
    // The phone is saved as typed, so fillStoredPhone offers it on the next visit.
    defaults.setObject(kUserPhoneKey, telePoneField_->text());
    defaults.setObject(kUserInfoKey, *answer);
    (void)defaults.synchronize();  // logged; the values stay for this run
    NetWork::upLoadUrlHead();
    // LoggedIn is posted before the page closes, so observers see the stored session while the
    // page is still on screen.
    kit::NotificationCenter::defaultCenter().post(LoggedIn{});
    back();
}

// Leaving

void LoginController::back() {
    if (auto shell = mainTabShell()) {
        // The tab under this page is covered, so returning it to its root now is what the
        // customer sees as the page slides away: only the root page appears again.
        shell->setTabBarHidden(false, false);
        if (auto stack =
                std::dynamic_pointer_cast<kit::NavigationController>(shell->selectedViewController()))
            stack->popToRootViewController(false);
    }
    // Dismissal happens whether or not a tab shell was found.
    dismissViewController(true);
}

}  // namespace qb
