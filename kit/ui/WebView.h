#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "kit/ui/View.h"

namespace kit {

class WebView;

// What renders and runs a web view's pages. The default engine is the browser engine; tests of
// pages that only need the view's events install a scripted engine with WebView::setEngineFactory.
class WebEngine {
public:
    virtual ~WebEngine() = default;
    virtual void load(const std::string& url) = 0;
    virtual void loadHtml(const std::string& html, const std::string& baseUrl) = 0;
    virtual void stopLoading() = 0;
    virtual void reload() = 0;
    // Runs `script` in the page; `done` gets the script's result as JSON (null when it has none)
    // or the error text, later, on the main run loop.
    virtual void evaluate(
        const std::string& script,
        std::function<void(const nlohmann::json& result, const std::string& error)> done) = 0;
    virtual void resize(Size size) = 0;
    // Draws the page's last snapshot into `bounds`.
    virtual void draw(Canvas& canvas, const Rect& bounds) = 0;
    virtual void touch(const Touch& touch, Point location) = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void scroll(Point delta) = 0;
};

// A view showing a web page. Events arrive on the main run loop, never inside a call. The page's
// scripts talk to the app through the bridge: `window.AppBridge.send(data, callback)` posts to the
// default handler, `window.AppBridge.callHandler(name, data, callback)` to a named one; the
// handler's answer reaches `callback`.
class WebView : public View {
public:
    using Reply = std::function<void(const nlohmann::json& answer)>;
    using MessageHandler = std::function<void(const nlohmann::json& message, const Reply& reply)>;
    using EngineFactory = std::function<std::unique_ptr<WebEngine>(WebView& view)>;

    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;

    void load(const std::string& url);
    void loadHtml(const std::string& html, const std::string& baseUrl);
    void stopLoading();
    void reload();
    void evaluate(const std::string& script,
                  std::function<void(const nlohmann::json& result, const std::string& error)> done);
    // The host's wheel: the page scrolls by (dx, dy) points, as far as it goes.
    void scrollBy(double dx, double dy);

    // The address of the page shown (after redirects), its title, and whether a load runs.
    const std::string& url() const { return url_; }
    const std::string& title() const { return title_; }
    bool isLoading() const { return loading_; }
    double estimatedProgress() const { return progress_; }

    std::function<void()> onStartLoad;
    std::function<void()> onFinishLoad;
    std::function<void(const std::string& error)> onFailLoad;
    std::function<void(double progress)> onProgress;

    void setDefaultHandler(MessageHandler handler) { defaultHandler_ = std::move(handler); }
    void registerHandler(const std::string& name, MessageHandler handler);

    // Called by the engine (or a scripted one) as the page's life goes on.
    void pageStarted(const std::string& url);
    void pageFinished(const std::string& url, const std::string& title);
    void pageFailed(const std::string& error);
    void pageProgressed(double progress);
    // A script message; an empty `handler` names the default handler. Unknown handlers are ignored.
    void receiveScriptMessage(const std::string& handler, const nlohmann::json& message, const Reply& reply);

    // Engines made from now on come from `factory`; an empty one restores the browser engine.
    static void setEngineFactory(EngineFactory factory);

    void drawRect(Canvas& canvas, const Rect& rect) override;
    void layoutSubviews() override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

    // Room kept at the top for a translucent bar over the view: the page is laid out, drawn and
    // touched below it.
    double topInset() const { return topInset_; }
    void setTopInset(double inset);

private:
    WebEngine& engine();
    Rect pageRect() const;
    Point pageLocation(const Touch& touch);

    std::unique_ptr<WebEngine> engine_;
    std::string url_;
    std::string title_;
    bool loading_ = false;
    double progress_ = 0;
    double topInset_ = 0;
    MessageHandler defaultHandler_;
    std::map<std::string, MessageHandler> namedHandlers_;
};

}  // namespace kit
