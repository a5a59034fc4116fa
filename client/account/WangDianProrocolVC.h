#pragma once

#include <memory>

#include "client/account/JoinType.h"
#include "client/core/BaseViewController.h"
#include "client/core/ShowHUD.h"
#include "kit/ui/Button.h"
#include "kit/ui/WebView.h"

namespace qb {

// The agreement of a shop or dealer application, from the chain's site: the next button to the
// form is enabled only while the agree button is selected.
class WangDianProrocolVC : public BaseViewController {
public:
    static constexpr const char* kLoadingText = "全力加载中";

    ~WangDianProrocolVC() override;

    JoinType type() const { return type_; }
    void setType(JoinType type) { type_ = type; }
    void agreeButtonClick();
    void nextButtonClick();

    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
    const std::shared_ptr<kit::Button>& agreeButton() const { return agreeButton_; }
    const std::shared_ptr<kit::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<ShowHUD>& hud() const { return hud_; }

    // The web view's loads: each start shows the loading HUD, each end hides it.
    void webViewDidStartLoad();
    void webViewDidEndLoad();

protected:
    void createView() override;

private:
    void loadLayout();
    void wire(kit::Button& button, void (WangDianProrocolVC::*action)());
    void showNextEnabled(bool enabled);

    JoinType type_ = JoinType::WangDian;
    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<kit::Button> agreeButton_;
    std::shared_ptr<kit::Button> nextButton_;
    std::shared_ptr<ShowHUD> hud_;
};

}  // namespace qb
