#include "kit/webkit/WebKitEngine.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <type_traits>
#include <utility>

#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

#include "kit/base/Device.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/WebEngineModule.h"
#include "kit/webkit/GlibPump.h"
#include "kit/webkit/GtkDisplay.h"

namespace kit {

namespace {

// After anything that may change the page (a load, a touch, a script) the snapshot is taken again
// this often for a while, so script-driven changes and late pictures show.
constexpr guint kRefreshIntervalMs = 150;
constexpr gint64 kRefreshSpanUs = 1500000;
// A touch that moves further than this (points) scrolls instead of tapping.
constexpr double kTapSlop = 8;

// The transport of the bridge: one message handler carries every message as an envelope naming
// the handler, with the engine's token so that only the bridge script (injected into the top frame
// alone, the token kept in its closure) can post. Callbacks wait under ids until the answer comes.
constexpr const char* kTransport = "appBridge";
constexpr const char* kBridgeScript = R"JS((function () {
  if (window.AppBridge) return;
  var transport = window.webkit.messageHandlers.appBridge;
  var token = '%TOKEN%';
  var callbacks = {};
  var nextId = 1;
  function post(handler, data, callback) {
    var envelope = {token: token, handler: handler, data: data === undefined ? null : data};
    if (typeof callback === 'function') {
      envelope.id = nextId++;
      callbacks[envelope.id] = callback;
    }
    transport.postMessage(envelope);
  }
  Object.defineProperty(window, 'AppBridge', {value: Object.freeze({
    send: function (data, callback) { post('', data, callback); },
    callHandler: function (name, data, callback) { post(String(name), data, callback); },
    __reply: function (id, answer) {
      var callback = callbacks[id];
      delete callbacks[id];
      if (callback) callback(answer);
    }
  })});
})();)JS";

// A tap as the page sees it: press, focus (so typing goes there), release and click.
constexpr const char* kTapScript = R"JS((function (x, y) {
  var target = document.elementFromPoint(x, y);
  if (!target) return;
  var init = {bubbles: true, cancelable: true, view: window, clientX: x, clientY: y};
  target.dispatchEvent(new MouseEvent('mousedown', init));
  if (target.focus) target.focus();
  target.dispatchEvent(new MouseEvent('mouseup', init));
  target.click();
}))JS";

std::string randomToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", unsigned(device()));
        token += part;
    }
    return token;
}

std::string textOf(const char* text) {
    return text ? text : "";
}

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The engine hands results over in one script context of the app's process, which it tears down
// after each idle second and builds again for the next result; holding it keeps it for the run.
void keepContextOf(JSCValue* value) {
    static JSCContext* const kKept = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
    (void)kKept;
}

// A script value as JSON: null for undefined, null and what JSON cannot hold (functions...).
nlohmann::json jsonOf(JSCValue* value) {
    if (!value) return nullptr;
    keepContextOf(value);
    if (jsc_value_is_undefined(value) || jsc_value_is_null(value)) return nullptr;
    char* text = jsc_value_to_json(value, 0);
    if (!text) return nullptr;
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    g_free(text);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

// GTK and the web context are made once, on the first engine, and serve the run.
WebKitWebContext* makeContext() {
    if (!GtkDisplay::open()) {
        log("WebKitEngine: GTK found no display");
        return nullptr;
    }
    // Nothing of the browser's is written outside the app's home.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

WebKitWebContext* sharedContext() {
    static WebKitWebContext* const kContext = makeContext();
    return kContext;
}

// Once the engine was prepared ahead, a page is made ahead of each next web view.
bool& preparesAhead() {
    static bool prepares = false;
    return prepares;
}

}  // namespace

namespace {

// The page made ahead of the next web view, its web process started. Kept to the end like the web
// context: a page destroyed among the statics at exit would outlive the loop that drives it.
std::shared_ptr<WebKitEngine::Page>& sparePage() {
    static auto* const kSpare = new std::shared_ptr<WebKitEngine::Page>();
    return *kSpare;
}

}  // namespace

class WebKitEngine::Page : public std::enable_shared_from_this<Page> {
public:
    // A page without a view (null) is a spare: its web process starts, and the next engine takes it.
    Page(WebView* view, WebKitWebContext* context);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    void connect();
    // A spare page goes to `view`: what it reported before reaches no view.
    void attach(WebView& view) { view_ = &view; }
    WebKitWebView* webView() const { return webView_; }
    void evaluate(const std::string& script,
                  std::function<void(const nlohmann::json&, const std::string&)> done);
    // Runs a script of the engine's own whose result nobody needs.
    void run(const std::string& script);
    void resize(Size size);
    void draw(Canvas& canvas, const Rect& bounds) const;
    void touch(const Touch& touch, Point location);
    // Takes snapshots for a while from now on.
    void refresh();

private:
    struct Evaluation {
        std::weak_ptr<Page> page;
        std::function<void(const nlohmann::json&, const std::string&)> done;
    };

    // Runs `step` with the view on the next turn of the main loop, unless the page is gone by then or
    // has no view, or another one.
    void tell(std::function<void(WebView&)> step);
    void takeSnapshot();
    void received(const nlohmann::json& envelope);
    void answer(unsigned generation, std::int64_t id, const nlohmann::json& value);
    // The view's title property lags behind the end of the load: the page itself is asked.
    void finish(const std::string& url);

    static void onLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self);
    static void onProgress(GObject*, GParamSpec*, gpointer self);
    static void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static void onEvaluated(GObject* source, GAsyncResult* result, gpointer data);
    static void onSnapshot(GObject* source, GAsyncResult* result, gpointer data);
    static gboolean onRefresh(gpointer self);

    WebView* view_;
    GlibPump::Use pump_;
    std::string token_ = randomToken();
    WebKitUserContentManager* content_;
    GtkWidget* window_;
    WebKitWebView* webView_;
    GCancellable* cancellable_ = g_cancellable_new();
    unsigned generation_ = 0;  // pages committed so far; answers for an earlier page are dropped
    bool failed_ = false;      // the current load failed: its end is no finish
    Image snapshot_;
    double pixelScale_ = 1;  // pixels per point of the page drawn: the screen's scale
    bool snapshotting_ = false;
    guint refreshSource_ = 0;
    gint64 refreshUntil_ = 0;
    Point touchStart_;
    Point lastTouch_;
    bool dragging_ = false;
};

WebKitEngine::Page::Page(WebView* view, WebKitWebContext* context)
    : view_(view), content_(webkit_user_content_manager_new()), window_(gtk_offscreen_window_new()) {
    std::string bridge = kBridgeScript;
    bridge.replace(bridge.find("%TOKEN%"), 7, token_);
    WebKitUserScript* script =
        webkit_user_script_new(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);

    WebKitSettings* settings = webkit_settings_new();
    // Software drawing: no GPU here, and compositing only slows the web process's start.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webView_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content_, "settings", settings, nullptr));
    g_object_unref(settings);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(webView_));
}

void WebKitEngine::Page::connect() {
    g_signal_connect(webView_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(webView_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(webView_, "notify::estimated-load-progress", G_CALLBACK(onProgress), this);
    std::string signal = std::string("script-message-received::") + kTransport;
    g_signal_connect(content_, signal.c_str(), G_CALLBACK(onScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler(content_, kTransport);
}

WebKitEngine::Page::~Page() {
    g_cancellable_cancel(cancellable_);
    if (refreshSource_) g_source_remove(refreshSource_);
    g_signal_handlers_disconnect_by_data(webView_, this);
    g_signal_handlers_disconnect_by_data(content_, this);
    gtk_widget_destroy(window_);
    g_object_unref(content_);
    g_object_unref(cancellable_);
}

void WebKitEngine::Page::tell(std::function<void(WebView&)> step) {
    if (!view_) return;
    RunLoop::main().post([page = weak_from_this(), view = view_, step = std::move(step)] {
        if (auto self = page.lock(); self && self->view_ == view) step(*view);
    });
}

void WebKitEngine::Page::evaluate(const std::string& script,
                                  std::function<void(const nlohmann::json&, const std::string&)> done) {
    webkit_web_view_evaluate_javascript(webView_, script.c_str(), gssize(script.size()), nullptr, nullptr,
                                        cancellable_, onEvaluated,
                                        new Evaluation{weak_from_this(), std::move(done)});
}

void WebKitEngine::Page::run(const std::string& script) {
    evaluate(script, nullptr);
}

// The page is laid out in points (CSS pixels) and drawn at the screen's pixels: the engine's
// zoom does both, at any scale, where the toolkit's own scale factor is whole numbers only and
// is set for the whole display.
void WebKitEngine::Page::resize(Size size) {
    pixelScale_ = Device::current().scale();
    webkit_web_view_set_zoom_level(webView_, pixelScale_);
    int width = std::max(1, int(std::lround(size.width * pixelScale_)));
    int height = std::max(1, int(std::lround(size.height * pixelScale_)));
    gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    gtk_widget_show_all(window_);
    refresh();
}

void WebKitEngine::Page::draw(Canvas& canvas, const Rect& bounds) const {
    if (snapshot_.isNull()) return;
    canvas.save();
    canvas.clipRect(bounds);
    canvas.drawImage(snapshot_, {bounds.origin, snapshot_.size()});
    canvas.restore();
}

void WebKitEngine::Page::touch(const Touch& touch, Point location) {
    switch (touch.phase) {
        case TouchPhase::Began:
            touchStart_ = lastTouch_ = location;
            dragging_ = false;
            break;
        case TouchPhase::Moved:
            dragging_ =
                dragging_ || std::hypot(location.x - touchStart_.x, location.y - touchStart_.y) > kTapSlop;
            if (dragging_) {
                // The content follows the finger: a drag upwards scrolls down.
                run("window.scrollBy(" + std::to_string(lastTouch_.x - location.x) + ", " +
                    std::to_string(lastTouch_.y - location.y) + ")");
                lastTouch_ = location;
            }
            break;
        case TouchPhase::Ended:
            if (!dragging_)
                run(std::string(kTapScript) + "(" + std::to_string(location.x) + ", " +
                    std::to_string(location.y) + ")");
            break;
        case TouchPhase::Cancelled:
            break;
    }
}

void WebKitEngine::Page::refresh() {
    refreshUntil_ = g_get_monotonic_time() + kRefreshSpanUs;
    takeSnapshot();
    if (!refreshSource_) refreshSource_ = g_timeout_add(kRefreshIntervalMs, onRefresh, this);
}

gboolean WebKitEngine::Page::onRefresh(gpointer self) {
    auto* page = static_cast<Page*>(self);
    page->takeSnapshot();
    if (g_get_monotonic_time() < page->refreshUntil_) return G_SOURCE_CONTINUE;
    page->refreshSource_ = 0;
    return G_SOURCE_REMOVE;
}

void WebKitEngine::Page::takeSnapshot() {
    if (snapshotting_) return;
    snapshotting_ = true;
    webkit_web_view_get_snapshot(webView_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 cancellable_, onSnapshot, new std::weak_ptr<Page>(weak_from_this()));
}

void WebKitEngine::Page::onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::weak_ptr<Page>> owner(static_cast<std::weak_ptr<Page>*>(data));
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    if (auto page = owner->lock()) {
        page->snapshotting_ = false;
        if (surface) page->snapshot_ = Image::fromSurface(surface, page->pixelScale_);
    }
    if (surface) cairo_surface_destroy(surface);
}

void WebKitEngine::Page::onEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Evaluation> evaluation(static_cast<Evaluation*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    nlohmann::json answer = jsonOf(value);
    std::string errorText = error ? error->message : "";
    if (value) g_object_unref(value);
    if (error) g_error_free(error);
    auto page = evaluation->page.lock();
    if (!page) return;
    page->refresh();
    if (evaluation->done) evaluation->done(answer, errorText);
}

void WebKitEngine::Page::onLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer self) {
    auto* page = static_cast<Page*>(self);
    std::string url = textOf(webkit_web_view_get_uri(webView));
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            page->failed_ = false;
            page->tell([url](WebView& view) { view.pageStarted(url); });
            break;
        case WEBKIT_LOAD_COMMITTED:
            ++page->generation_;
            page->refresh();
            break;
        case WEBKIT_LOAD_FINISHED:
            page->refresh();
            if (!page->failed_) page->finish(url);
            // The page that took the one made ahead is loaded: the next one is made now.
            if (preparesAhead() && !sparePage()) RunLoop::main().post(WebKitEngine::prepare);
            break;
        case WEBKIT_LOAD_REDIRECTED:
            break;
    }
}

gboolean WebKitEngine::Page::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                                          gpointer self) {
    auto* page = static_cast<Page*>(self);
    page->failed_ = true;
    page->tell([message = std::string(error->message)](WebView& view) { view.pageFailed(message); });
    return TRUE;  // the app shows the failure its own way: no error page of the engine's
}

void WebKitEngine::Page::onProgress(GObject*, GParamSpec*, gpointer self) {
    auto* page = static_cast<Page*>(self);
    double progress = webkit_web_view_get_estimated_load_progress(page->webView_);
    page->tell([progress](WebView& view) { view.pageProgressed(progress); });
}

void WebKitEngine::Page::onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                         gpointer self) {
    static_cast<Page*>(self)->received(jsonOf(webkit_javascript_result_get_js_value(result)));
}

void WebKitEngine::Page::received(const nlohmann::json& envelope) {
    if (!envelope.is_object()) return;
    auto token = envelope.find("token");
    if (token == envelope.end() || *token != token_) return;  // not posted by the bridge script
    auto handler = envelope.find("handler");
    std::string name = handler != envelope.end() && handler->is_string() ? handler->get<std::string>() : "";
    nlohmann::json data = envelope.contains("data") ? envelope["data"] : nlohmann::json();
    WebView::Reply reply;
    auto id = envelope.find("id");
    if (id != envelope.end() && id->is_number_integer()) {
        reply = [page = weak_from_this(), generation = generation_,
                 id = id->get<std::int64_t>()](const nlohmann::json& value) {
            if (auto self = page.lock()) self->answer(generation, id, value);
        };
    }
    tell([name, data, reply](WebView& view) { view.receiveScriptMessage(name, data, reply); });
    refresh();
}

// The title's answer may come in the same turn of the pump as events the engine reported before it,
// which are posted to the loop: the finish is posted too, so that it reaches the view after them.
void WebKitEngine::Page::finish(const std::string& url) {
    if (!view_) return;  // a spare page's load reaches no view
    evaluate("document.title", [this, url](const nlohmann::json& title, const std::string&) {
        tell([url, title = title.is_string() ? title.get<std::string>() : ""](WebView& view) {
            view.pageFinished(url, title);
        });
    });
}

void WebKitEngine::Page::answer(unsigned generation, std::int64_t id, const nlohmann::json& value) {
    if (generation != generation_) return;  // the page that asked is gone
    run("window.AppBridge.__reply(" + std::to_string(id) + ", " + jsonText(value) + ")");
}

void WebKitEngine::prepare() {
    preparesAhead() = true;
    WebKitWebContext* context = sharedContext();
    if (!context || sparePage()) return;
    auto page = std::make_shared<Page>(nullptr, context);
    page->connect();
    webkit_web_view_load_uri(page->webView(), "about:blank");
    sparePage() = std::move(page);
}

std::unique_ptr<WebEngine> WebKitEngine::make(WebView& view) {
    WebKitWebContext* context = sharedContext();
    if (!context) return nullptr;
    // The page made ahead is taken once its blank page is loaded: nothing of that load reaches the view.
    auto& spare = sparePage();
    std::shared_ptr<Page> page;
    if (spare && !webkit_web_view_is_loading(spare->webView())) {
        page = std::exchange(spare, nullptr);
        page->attach(view);
    } else {
        page = std::make_shared<Page>(&view, context);
        page->connect();
    }
    page->resize(view.bounds().size);
    return std::unique_ptr<WebEngine>(new WebKitEngine(std::move(page)));
}

WebKitEngine::WebKitEngine(std::shared_ptr<Page> page) : page_(std::move(page)) {}

WebKitEngine::~WebKitEngine() = default;

void WebKitEngine::load(const std::string& url) {
    webkit_web_view_load_uri(page_->webView(), url.c_str());
}

void WebKitEngine::loadHtml(const std::string& html, const std::string& baseUrl) {
    webkit_web_view_load_html(page_->webView(), html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void WebKitEngine::stopLoading() {
    webkit_web_view_stop_loading(page_->webView());
}

void WebKitEngine::reload() {
    webkit_web_view_reload(page_->webView());
}

void WebKitEngine::evaluate(const std::string& script,
                            std::function<void(const nlohmann::json&, const std::string&)> done) {
    page_->evaluate(script, std::move(done));
}

void WebKitEngine::resize(Size size) {
    page_->resize(size);
}

void WebKitEngine::draw(Canvas& canvas, const Rect& bounds) {
    page_->draw(canvas, bounds);
}

void WebKitEngine::touch(const Touch& touch, Point location) {
    page_->touch(touch, location);
}

void WebKitEngine::insertText(const std::string& text) {
    page_->run("document.execCommand('insertText', false, " + jsonText(text) + ")");
}

void WebKitEngine::scroll(Point delta) {
    page_->run("window.scrollBy(" + std::to_string(delta.x) + ", " + std::to_string(delta.y) + ")");
}

}  // namespace kit

extern "C" kit::WebEngine* kit_make_web_engine(kit::WebView& view) {
    static_assert(std::is_same_v<decltype(&kit_make_web_engine), kit::MakeWebEngine>);
    return kit::WebKitEngine::make(view).release();
}

extern "C" void kit_prepare_web_engine() {
    static_assert(std::is_same_v<decltype(&kit_prepare_web_engine), kit::PrepareWebEngine>);
    kit::WebKitEngine::prepare();
}
