/*
 * Builds a white web view whose load events reach a weakly held delegate and whose script messages
 * are logged and answered.
 */
#include "client/core/WebBridge.h"

#include <nlohmann/json.hpp>

#include "kit/base/Log.h"

namespace qb {

std::shared_ptr<kit::WebView> WebBridge::makeWebView(const kit::Rect& frame,
                                                     std::weak_ptr<WebViewDelegate> delegate, Action action) {
    auto webView = std::make_shared<kit::WebView>(frame);
    webView->setBackgroundColor(kit::Color::whiteColor());
    std::weak_ptr<kit::WebView> weakView = webView;
    // tell wraps each step so it runs only while both the delegate and the view live; holding the
    // view weakly keeps its own callbacks from owning it.
    auto tell = [delegate = std::move(delegate), weakView](auto step) {
        return [delegate, weakView, step](auto&&... values) {
            auto listener = delegate.lock();
            auto view = weakView.lock();
            if (listener && view) step(*listener, *view, values...);
        };
    };
    webView->onStartLoad = tell([](WebViewDelegate& d, kit::WebView& v) { d.webViewDidStartLoad(v); });
    webView->onFinishLoad = tell([](WebViewDelegate& d, kit::WebView& v) { d.webViewDidFinishLoad(v); });
    webView->onFailLoad = tell([](WebViewDelegate& d, kit::WebView& v, const std::string& error) {
        d.webViewDidFailLoadWithError(v, error);
    });

    webView->setDefaultHandler(
        [action = std::move(action)](const nlohmann::json& message, const kit::WebView::Reply& reply) {
            kit::log("web page message: " + message.dump());
            // The reply is sent before the action runs, so the page gets kAnswer whatever the
            // action does.
            if (reply) reply(kAnswer);
            if (action) action(message);
        });
    webView->registerHandler(kTestHandler, [](const nlohmann::json& data, const kit::WebView::Reply& reply) {
        kit::log("web page test message: " + data.dump());
        // The test handler never reaches the page's action; it only logs and replies.
        if (reply) reply(kTestAnswer);
    });
    return webView;
}

}  // namespace qb
