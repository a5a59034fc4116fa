#pragma once

#include <memory>

#include "kit/ui/WebView.h"

namespace kit {

// The browser engine behind WebView: WebKitGTK in an offscreen GTK window of the view's size, whose
// snapshots the view draws, taken at the screen's scale (kit::Device) as the app's own drawing is.
// One web context serves the whole run; it is made, with GTK and (where needed) a private display,
// when the first engine is, or ahead of it (prepare). GLib's main context is driven by the main run loop
// while an engine lives, and everything the page reports reaches the view on that loop.
class WebKitEngine final : public WebEngine {
public:
    // An engine for `view`, or null when no display can be had. It takes the page made ahead, if any.
    static std::unique_ptr<WebEngine> make(WebView& view);
    // Makes the web context and a page ahead of the next web view, whose web process starts now.
    static void prepare();

    ~WebKitEngine() override;

    void load(const std::string& url) override;
    void loadHtml(const std::string& html, const std::string& baseUrl) override;
    void stopLoading() override;
    void reload() override;
    void evaluate(const std::string& script,
                  std::function<void(const nlohmann::json&, const std::string&)> done) override;
    void resize(Size size) override;
    void draw(Canvas& canvas, const Rect& bounds) override;
    void touch(const Touch& touch, Point location) override;
    void insertText(const std::string& text) override;
    void scroll(Point delta) override;

    class Page;  // the GTK side

private:
    explicit WebKitEngine(std::shared_ptr<Page> page);

    std::shared_ptr<Page> page_;
};

}  // namespace kit
