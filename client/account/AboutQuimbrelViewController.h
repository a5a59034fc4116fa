#pragma once

#include <memory>

#include "client/core/BaseViewController.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

// "关于Quimbrel": the logo, the app's name and version and the WeChat account on a white panel, the
// operator's company under it. The names come from the package and the settings.
class AboutQuimbrelViewController : public BaseViewController {
public:
    static constexpr const char* kTitle = "关于Quimbrel";
    static constexpr double kPanelTop = 64;
    static constexpr double kLogoSide = 100;
    static constexpr double kLogoCornerRadius = 20;
    // The logo's distance from the panel's top: closer on the small screen, whose panel is 240 high.
    static constexpr double kLogoTop = 40;
    static constexpr double kSmallLogoTop = 15;
    static constexpr double kSmallPanelHeight = 240;

    const std::shared_ptr<kit::View>& topWhiteView() const { return topWhiteView_; }
    const std::shared_ptr<kit::ImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<kit::Label>& appNameLable() const { return appNameLable_; }
    const std::shared_ptr<kit::Label>& versionLabel() const { return versionLabel_; }
    const std::shared_ptr<kit::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<kit::Label>& wechatLabel() const { return wechatLabel_; }
    const std::shared_ptr<kit::ImageView>& wechatImage() const { return wechatImage_; }

    void uiLayout();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<kit::View> topWhiteView_;
    std::shared_ptr<kit::ImageView> logoImageView_;
    std::shared_ptr<kit::Label> appNameLable_;
    std::shared_ptr<kit::Label> versionLabel_;
    std::shared_ptr<kit::Label> companyLabel_;
    std::shared_ptr<kit::Label> wechatLabel_;
    std::shared_ptr<kit::ImageView> wechatImage_;
};

}  // namespace qb
