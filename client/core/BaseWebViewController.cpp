/*
 * A web page controller that builds a web view with the bridge, loads the set address, and lays a
 * thin orange load bar over the web view's top. Load start and finish callbacks drive that bar.
 */
#include "client/core/BaseWebViewController.h"

#include "client/core/WebBridge.h"

namespace qb {

KIT_REGISTER_CLASS(BaseWebViewController)

namespace {

const kit::Color kBarOrange = kit::Color::rgb255(255, 128, 0);

}  // namespace

void BaseWebViewController::createView() {
    // Only an empty title falls back to the help title.
    if (title().empty()) setTitle(kHelpTitle);
    webView_ = WebBridge::makeWebView(view()->bounds(), weakAs<BaseWebViewController>());
    view()->addSubview(webView_);
    // An empty address loads nothing.
    if (!urlString_.empty()) webView_->load(urlString_);
    // The bar is 2 high at the web view's top edge; it is added after the web view, so it sits
    // above it.
    progressView_ = std::make_shared<WebLoadBar>(
        kit::Rect(0, webView_->frame().y(), view()->bounds().width(), 2), kBarOrange);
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
