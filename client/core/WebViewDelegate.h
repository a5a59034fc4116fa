#pragma once

#include <string>

#include "kit/ui/WebView.h"

namespace qb {

// What a page learns of its web view's loading.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(kit::WebView& webView) = 0;
    virtual void webViewDidFinishLoad(kit::WebView& webView) = 0;
    // A failed load leaves the page as it is unless the page says otherwise.
    virtual void webViewDidFailLoadWithError(kit::WebView& /*webView*/, const std::string& /*error*/) {}
};

}  // namespace qb
