/*
 * Builds the about page's views once when it loads and places them each time it is about to
 * appear. The page is grey, with a white panel starting under the 64-point bar and filling half
 * the view's height. The panel holds the logo, name, version and WeChat row, and the company's
 * name sits on the page 40 points below the panel. The texts come from the main bundle's info keys
 * and from the app settings.
 */
#include "client/account/AboutQuimbrelViewController.h"

#include "client/data/AppSettings.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Bundle.h"
#include "kit/base/Format.h"

namespace qb {

namespace {

const kit::Color kPageGrey = kit::Color::rgb255(237, 237, 237);
constexpr double kLineHeight = 25;

std::shared_ptr<kit::Label> centredLabel(double fontSize, const std::string& text) {
    auto label = std::make_shared<kit::Label>();
    label->setFont(kit::Font::systemFont(fontSize));
    label->setTextColor(kit::Color::black());
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setText(text);
    return label;
}

}  // namespace

void AboutQuimbrelViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(kPageGrey);
    const auto& bundle = kit::Bundle::main();
    const AppSettings settings;
    topWhiteView_ = std::make_shared<kit::View>();
    topWhiteView_->setBackgroundColor(kit::Color::whiteColor());
    logoImageView_ = std::make_shared<kit::ImageView>(packageImage("about_logo"));
    setCornerRadius(*logoImageView_, kLogoCornerRadius);
    appNameLable_ = centredLabel(15, bundle.infoString("CFBundleDisplayName"));
    versionLabel_ = centredLabel(14, kit::format("版本 %@", bundle.infoString("CFBundleShortVersionString")));
    wechatLabel_ = centredLabel(14, "微信: " + settings.weChatAccount());
    wechatImage_ = std::make_shared<kit::ImageView>(packageImage("about_wechat"));
    companyLabel_ = centredLabel(13, settings.companyName());
    // The company label is left out of the panel and added to the page itself, so that it sits
    // below the white area.
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{
             logoImageView_, appNameLable_, versionLabel_, wechatLabel_, wechatImage_})
        topWhiteView_->addSubview(part);
    view()->addSubview(topWhiteView_);
    view()->addSubview(companyLabel_);
}

// uiLayout reads the views made in viewDidLoad, so it needs that call to have run first; it runs
// on every appearance, so the frames follow the view's bounds at that time.
void AboutQuimbrelViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    uiLayout();
}

void AboutQuimbrelViewController::uiLayout() {
    auto page = view()->bounds();
    double width = page.width();
    double panelHeight = page.height() / 2;
    topWhiteView_->setFrame({0, kPanelTop, width, panelHeight});
    // The test is exact: a view 480 high gives a 240 panel and a 15-point logo top, and any other
    // height keeps 40.
    double logoTop = panelHeight == kSmallPanelHeight ? kSmallLogoTop : kLogoTop;
    logoImageView_->setFrame({(width - kLogoSide) / 2, logoTop, kLogoSide, kLogoSide});
    // The name sits 20 points under the logo and the version directly under the name, each 25 high
    // and as wide as the page.
    appNameLable_->setFrame({0, logoImageView_->frame().maxY() + 20, width, kLineHeight});
    versionLabel_->setFrame({0, appNameLable_->frame().maxY(), width, kLineHeight});
    companyLabel_->setFrame({0, kPanelTop + panelHeight + 40, width, kLineHeight});
    // Sized first so that its width is known before it is centred.
    wechatLabel_->sizeToFit();
    auto wechat = wechatLabel_->frame();
    // The label is centred 12 points right of the middle, with its top 50 points above the panel's
    // bottom. With a 320 width and a 100-wide label, x is 160 + 12 - 50 = 122.
    wechatLabel_->setFrame(
        {width / 2 + 12 - wechat.width() / 2, panelHeight - 50, wechat.width(), wechat.height()});
    wechat = wechatLabel_->frame();
    // The 24-wide icon ends 4 points left of the label and is centred on it vertically (20 high,
    // so its top is midY - 10).
    wechatImage_->setFrame({wechat.minX() - 28, wechat.midY() - 10, 24, 20});
}

}  // namespace qb
