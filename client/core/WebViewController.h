#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/core/BaseViewController.h"
#include "client/core/WebLoadBar.h"
#include "client/core/WebViewDelegate.h"
#include "client/data/BannerModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/WebView.h"

namespace qb {

// The activity page of an advert: the advert's address with the customer's city and identity, under
// a bar of the page's own. The page's scripts ask through the bridge for a login (type 1), a share
// of the activity (2) or to mark the activity done (3, "act_id"); only a page of the chain's own site
// is listened to.
class WebViewController : public BaseViewController, public WebViewDelegate {
public:
    static constexpr const char* kDefaultTitle = "优惠活动";

    enum MessageType { kNeedLogin = 1, kShare = 2, kActDone = 3 };

    void createView() override;
    // Builds the address from the advert and loads it; also the reload button's action.
    void requestData() override;
    // Leaves, showing the tab bar again when isShowTabBar is set.
    void back() override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<BannerModel>& model() const { return model_; }
    void setModel(std::shared_ptr<BannerModel> advert) { model_ = std::move(advert); }
    const std::string& myTitle() const { return myTitle_; }
    void setMyTitle(std::string title) { myTitle_ = std::move(title); }
    bool isShowTabBar() const { return isShowTabBar_; }
    void setIsShowTabBar(bool show) { isShowTabBar_ = show; }

    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
    const std::shared_ptr<WebLoadBar>& progressView() const { return progressView_; }
    const std::shared_ptr<kit::Button>& reloadButton() const { return reloadButton_; }

    void webViewDidStartLoad(kit::WebView& webView) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;

private:
    void didReceiveMessage(const nlohmann::json& message);
    static void markActDone(const nlohmann::json& actId);

    std::shared_ptr<BannerModel> model_;
    std::string myTitle_;
    bool isShowTabBar_ = false;
    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<WebLoadBar> progressView_;
    std::shared_ptr<kit::Button> reloadButton_;
};

}  // namespace qb
