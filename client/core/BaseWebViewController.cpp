#include "client/core/BaseWebViewController.h"

#include "client/core/WebBridge.h"
#include "client/ui/UIRectEdge.h"

namespace qb {

KIT_REGISTER_CLASS(BaseWebViewController)

namespace {

const kit::Color kBarOrange = kit::Color::rgb255(255, 128, 0);

}  // namespace

void BaseWebViewController::createView() {
    if (title().empty()) setTitle(kHelpTitle);
    // The page starts under the navigation bar, so that the document's first lines are not behind it.
    rectEdgeNone(*this);
    webView_ = WebBridge::makeWebView(view()->bounds(), weakAs<BaseWebViewController>());
    webView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    view()->addSubview(webView_);
    if (!urlString_.empty()) webView_->load(urlString_);
    progressView_ = std::make_shared<WebLoadBar>(kit::Rect(0, webView_->frame().y(), view()->bounds().width(), 2),
                                                 kBarOrange);
    view()->addSubview(progressView_);
}

void BaseWebViewController::back() {
    popViewControllerIsShowTabBar(true);
}

void BaseWebViewController::webViewDidStartLoad(kit::WebView&) {
    progressView_->loadStarted();
}

void BaseWebViewController::webViewDidFinishLoad(kit::WebView&) {
    progressView_->loadFinished();
}

}  // namespace qb
