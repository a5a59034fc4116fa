/*
 * Gives a view a browser page through a WebEngine that is created lazily on first need. The engine
 * comes from a factory set with setEngineFactory, otherwise from WebEngineModule, and otherwise a
 * BlankEngine is used, so engine() always returns a working engine. The engine reports back
 * through pageStarted, pageFinished, pageFailed, pageProgressed and receiveScriptMessage, which
 * update the view's state and call the user's callbacks. A top inset reserves a strip at the top
 * of the bounds, and drawing, sizing and touches are shifted below it.
 */
#include "kit/ui/WebView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "kit/ui/WebEngineModule.h"

namespace kit {

namespace {

// Stands in where the browser engine cannot run (no display): pages load nothing and stay blank.
class BlankEngine : public WebEngine {
public:
    void load(const std::string&) override {}
    void loadHtml(const std::string&, const std::string&) override {}
    void stopLoading() override {}
    void reload() override {}
    void evaluate(const std::string&,
                  std::function<void(const nlohmann::json&, const std::string&)>) override {}
    void resize(Size) override {}
    void draw(Canvas&, const Rect&) override {}
    void touch(const Touch&, Point) override {}
    void insertText(const std::string&) override {}
    void scroll(Point) override {}
};

// A single function-local factory shared by all web views. It is empty until setEngineFactory is
// called.
WebView::EngineFactory& engineFactory() {
    static WebView::EngineFactory factory;
    return factory;
}

}  // namespace

WebView::WebView() = default;

WebView::WebView(const Rect& frame) : View(frame) {}

WebView::~WebView() = default;

WebEngine& WebView::engine() {
    if (!engine_) {
        engine_ = engineFactory() ? engineFactory()(*this) : WebEngineModule::make(*this);
        if (!engine_) engine_ = std::make_unique<BlankEngine>();
        // Each newly created engine is sized to the current page rect before its first use.
        engine_->resize(pageRect().size);
    }
    return *engine_;
}

void WebView::load(const std::string& url) {
    engine().load(url);
}

void WebView::loadHtml(const std::string& html, const std::string& baseUrl) {
    engine().loadHtml(html, baseUrl);
}

void WebView::stopLoading() {
    // Stopping or scrolling does not create an engine; before the first load these calls do
    // nothing.
    if (engine_) engine_->stopLoading();
}

void WebView::reload() {
    engine().reload();
}

void WebView::evaluate(const std::string& script,
                       std::function<void(const nlohmann::json&, const std::string&)> done) {
    engine().evaluate(script, std::move(done));
}

void WebView::scrollBy(double dx, double dy) {
    if (engine_) engine_->scroll({dx, dy});
}

void WebView::registerHandler(const std::string& name, MessageHandler handler) {
    // Registering the same name again replaces the previous handler.
    namedHandlers_[name] = std::move(handler);
}

void WebView::pageStarted(const std::string& url) {
    url_ = url;
    loading_ = true;
    if (onStartLoad) onStartLoad();
}

void WebView::pageFinished(const std::string& url, const std::string& title) {
    url_ = url;
    title_ = title;
    loading_ = false;
    if (onFinishLoad) onFinishLoad();
}

void WebView::pageFailed(const std::string& error) {
    // The URL of the failed load is not recorded, so url_ still holds the last started or finished
    // page.
    loading_ = false;
    if (onFailLoad) onFailLoad(error);
}

void WebView::pageProgressed(double progress) {
    progress_ = progress;
    if (onProgress) onProgress(progress);
}

void WebView::receiveScriptMessage(const std::string& handler, const nlohmann::json& message,
                                   const Reply& reply) {
    // An empty handler name goes to the default handler. An unknown name, or a name bound to an
    // empty function, drops the message without calling the reply.
    if (handler.empty()) {
        if (defaultHandler_) defaultHandler_(message, reply);
        return;
    }
    auto found = namedHandlers_.find(handler);
    if (found != namedHandlers_.end() && found->second) found->second(message, reply);
}

void WebView::setEngineFactory(EngineFactory factory) {
    engineFactory() = std::move(factory);
}

Rect WebView::pageRect() const {
    Rect all = bounds();
    // The inset is capped at the view's height, so the page height never goes negative. Example:
    // height 100 with an inset of 150 yields a page of height 0 at y 100.
    double inset = std::min(topInset_, all.height());
    return {all.x(), all.y() + inset, all.width(), all.height() - inset};
}

void WebView::setTopInset(double inset) {
    // The check compares the raw argument, while the stored value is clamped at 0.
    if (inset == topInset_) return;
    topInset_ = std::max(0.0, inset);
    if (engine_) engine_->resize(pageRect().size);
    setNeedsLayout();
}

void WebView::drawRect(Canvas& canvas, const Rect& rect) {
    View::drawRect(canvas, rect);
    // The engine's page is drawn over whatever View::drawRect painted, below the inset strip.
    if (engine_) engine_->draw(canvas, pageRect());
}

void WebView::layoutSubviews() {
    if (engine_) engine_->resize(pageRect().size);
}

void WebView::touchesBegan(const Touch& touch) {
    // A touch creates the engine if none exists yet, and its location is given in page
    // coordinates.
    engine().touch(touch, pageLocation(touch));
}

void WebView::touchesMoved(const Touch& touch) {
    engine().touch(touch, pageLocation(touch));
}

void WebView::touchesEnded(const Touch& touch) {
    engine().touch(touch, pageLocation(touch));
}

Point WebView::pageLocation(const Touch& touch) {
    Point location = touch.locationIn(this);
    // Shifts y so that 0 is the page's top. Example: a touch at y 70 with an inset of 64 reaches
    // the page at y 6.
    return {location.x, location.y - topInset_};
}

}  // namespace kit
