#pragma once

#include <memory>
#include <string>

#include "client/core/BaseViewController.h"
#include "client/core/WebLoadBar.h"
#include "client/core/WebViewDelegate.h"
#include "kit/ui/WebView.h"

namespace qb {

// A page of the chain's site at a fixed address (the help page, the service agreement), in a web
// view with the bridge and a load bar. The opener sets the address, and the title unless it is the
// help page, before the page is shown.
class BaseWebViewController : public BaseViewController, public WebViewDelegate {
public:
    static constexpr const char* kHelpTitle = "帮助中心";

    void createView() override;
    // Leaves with the tab bar shown again.
    void back() override;

    // Read once, when the page's view is built.
    const std::string& urlString() const { return urlString_; }
    void setUrlString(std::string address) { urlString_ = std::move(address); }

    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
    const std::shared_ptr<WebLoadBar>& progressView() const { return progressView_; }

    void webViewDidStartLoad(kit::WebView& webView) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;

private:
    std::string urlString_;
    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<WebLoadBar> progressView_;
};

}  // namespace qb
