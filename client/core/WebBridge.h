#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "client/core/WebViewDelegate.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/WebView.h"

namespace qb {

// The bridge between the app and the scripts of its web pages. Every message to the default
// handler is written to the debug log and answered with kAnswer before the page's own action (if
// any) sees it; the named test handler only logs and answers kTestAnswer.
struct WebBridge {
    static constexpr const char* kAnswer = "App已收到消息";
    static constexpr const char* kTestHandler = "testObjcCallback";
    static constexpr const char* kTestAnswer = "App已收到测试消息";

    using Action = std::function<void(const nlohmann::json& message)>;

    // A white web view at `frame` with the bridge, telling `delegate` (held weakly) of its loading.
    static std::shared_ptr<kit::WebView> makeWebView(const kit::Rect& frame,
                                                     std::weak_ptr<WebViewDelegate> delegate,
                                                     Action action = nullptr);
};

}  // namespace qb
