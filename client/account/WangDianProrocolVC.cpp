/*
 * Builds the agreement page in createView. loadLayout makes the web view and the two buttons, wire
 * connects the buttons, and the web view's load callbacks drive the loading HUD. The title and the
 * agreement's address come from type_, so setType has to be called before the view is created.
 * Agree toggles its own selection and next's enabled state together; next pushes the application
 * form with the same type.
 */
#include "client/account/WangDianProrocolVC.h"

#include "client/account/JoinInformationEditVC.h"
#include "client/account/JoinQuimbrel.h"
#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "client/data/ServerPaths.h"
#include "client/data/SiteAddress.h"

namespace qb {

namespace {

constexpr double kAgreementBarBottom = 64;
constexpr double kButtonMargin = 15;
constexpr double kButtonHeight = 40;
const kit::Color kDisabledTitle = kit::Color::rgb255(109, 109, 109);

}  // namespace

// Hides the HUD so that a load still running when the page goes does not leave it on screen.
WangDianProrocolVC::~WangDianProrocolVC() {
    if (hud_) hud_->hide();
}

void WangDianProrocolVC::createView() {
    view()->setBackgroundColor(kit::Color::rgb255(35, 35, 35));
    loadLayout();
    agreeButton_->setExclusiveTouch(true);
    nextButton_->setExclusiveTouch(true);
    wire(*agreeButton_, &WangDianProrocolVC::agreeButtonClick);
    wire(*nextButton_, &WangDianProrocolVC::nextButtonClick);
    std::string address;
    // If type_ matches neither branch, the title is not set and the address stays empty, so no
    // load starts.
    if (type_ == JoinType::WangDian) {
        setTitle("店铺");
        address = siteAddress(site::kShopAgreement);
    } else if (type_ == JoinType::JingXiaoShang) {
        setTitle("经销商");
        address = siteAddress(site::kDealerAgreement);
    }
    // The page owns the web view, so capturing it strongly in the callbacks would form a cycle
    // that keeps the page alive.
    auto weak = weakAs<WangDianProrocolVC>();
    webView_->onStartLoad = [weak] {
        if (auto page = weak.lock()) page->webViewDidStartLoad();
    };
    webView_->onFinishLoad = [weak] {
        if (auto page = weak.lock()) page->webViewDidEndLoad();
    };
    // A failed load ends like a finished one, so the HUD never stays up after an error.
    webView_->onFailLoad = [weak](const std::string&) {
        if (auto page = weak.lock()) page->webViewDidEndLoad();
    };
    if (!address.empty()) webView_->load(address);
}

// The scene's layout: the agreement over the agree and next buttons; agree starts unselected and
// next disabled.
void WangDianProrocolVC::loadLayout() {
    auto size = view()->bounds().size;
    // On a 667-point-high view the buttons start at 667 - 40 - 15 = 612, and the web view is 612 -
    // 15 - 64 = 533 high.
    double buttonsTop = size.height - kButtonHeight - kButtonMargin;
    webView_ = std::make_shared<kit::WebView>(
        kit::Rect{0, kAgreementBarBottom, size.width, buttonsTop - kButtonMargin - kAgreementBarBottom});
    webView_->setBackgroundColor(kit::Color::whiteColor());
    // Three margins share the width with two equal buttons: at 375, half is (375 - 45) / 2 = 165,
    // with agree at x 15 and next at x 195.
    double half = (size.width - 3 * kButtonMargin) / 2;
    agreeButton_ = std::make_shared<kit::Button>(kit::Rect{kButtonMargin, buttonsTop, half, kButtonHeight});
    agreeButton_->setTitle("□ 我已阅读并同意");
    agreeButton_->setTitle("☑ 我已阅读并同意", kit::ControlState::Selected);
    agreeButton_->setTitleColor(kit::Color::whiteColor());
    nextButton_ =
        std::make_shared<kit::Button>(kit::Rect{2 * kButtonMargin + half, buttonsTop, half, kButtonHeight});
    nextButton_->setTitle("下一步");
    // Starts disabled to match agree's unselected start.
    showNextEnabled(false);
    view()->addSubview(webView_);
    view()->addSubview(agreeButton_);
    view()->addSubview(nextButton_);
}

void WangDianProrocolVC::wire(kit::Button& button, void (WangDianProrocolVC::*action)()) {
    auto weak = weakAs<WangDianProrocolVC>();
    button.addTarget(kit::ControlEvent::TouchUpInside, [weak, action](kit::Control&) {
        // Weak capture for the same reason as the web view callbacks; the member function is
        // called only while the page is alive.
        if (auto page = weak.lock()) ((*page).*action)();
    });
}

void WangDianProrocolVC::webViewDidStartLoad() {
    // A page may start several loads before they end: only one HUD stays up (the last one goes at
    // once, not after a fade under the new one).
    if (hud_) hud_->hide(false, 0);
    hud_ = ShowHUD::showText(kLoadingText, nullptr, WeakDictionary::objectForKey<kit::View>(kWindowName));
}

void WangDianProrocolVC::webViewDidEndLoad() {
    if (hud_) hud_->hide();
}

void WangDianProrocolVC::agreeButtonClick() {
    agreeButton_->setSelected(!agreeButton_->isSelected());
    // Next follows agree's new state, so it stays enabled exactly while agree is selected.
    showNextEnabled(agreeButton_->isSelected());
}

void WangDianProrocolVC::showNextEnabled(bool enabled) {
    nextButton_->setEnabled(enabled);
    nextButton_->setBackgroundColor(enabled ? kit::Color::whiteColor() : kit::Color::lightGray());
    nextButton_->setTitleColor(enabled ? kit::Color::black() : kDisabledTitle);
}

void WangDianProrocolVC::nextButtonClick() {
    // The form gets the same type, so it matches the agreement that was accepted.
    auto form = JoinQuimbrel::instantiate<JoinInformationEditVC>(JoinQuimbrel::kEditScene);
    form->setType(type_);
    pushViewController(form, true);
}

}  // namespace qb
