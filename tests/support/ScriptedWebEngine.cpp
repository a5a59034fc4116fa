/*
 * Gives page tests a scripted web engine and a registry from each web view to its live engine.
 * Installed sets the view factory for its lifetime. Each engine adds itself to the registry when
 * built and removes itself when destroyed, so of() finds only engines that still exist. Calls from
 * the view (load, reload, evaluate, scroll) are recorded. The test's calls (start, finish, fail,
 * send) reach the view as page events.
 */
#include "tests/support/ScriptedWebEngine.h"

#include <map>

#include "kit/base/RunLoop.h"

namespace qbtest {

namespace {

std::map<const kit::WebView*, ScriptedWebEngine*>& liveEngines() {
    // Keyed by the view's address; one entry per view, and a later engine for the same view
    // replaces the earlier one.
    static std::map<const kit::WebView*, ScriptedWebEngine*> engines;
    return engines;
}

}  // namespace

ScriptedWebEngine::Installed::Installed() {
    kit::WebView::setEngineFactory(
        [](kit::WebView& view) { return std::make_unique<ScriptedWebEngine>(view); });
}

ScriptedWebEngine::Installed::~Installed() {
    // Clearing the factory hands new views back to their ordinary engine; views made meanwhile
    // keep their scripted engines.
    kit::WebView::setEngineFactory(nullptr);
}

ScriptedWebEngine::ScriptedWebEngine(kit::WebView& view) : view_(view) {
    liveEngines()[&view] = this;
}

ScriptedWebEngine::~ScriptedWebEngine() {
    liveEngines().erase(&view_);
}

ScriptedWebEngine* ScriptedWebEngine::of(const kit::WebView& view) {
    auto found = liveEngines().find(&view);
    return found == liveEngines().end() ? nullptr : found->second;
}

std::vector<std::string> ScriptedWebEngine::loadsOf(const kit::WebView& view) {
    auto* engine = of(view);
    return engine ? engine->loads() : std::vector<std::string>{};
}

void ScriptedWebEngine::start(const std::string& url) {
    // With an empty url the last recorded load is reported; with no loads the empty url itself is
    // passed on.
    view_.pageStarted(url.empty() && !loads_.empty() ? loads_.back() : url);
}

void ScriptedWebEngine::finish(const std::string& title) {
    title_ = title;
    view_.pageFinished(view_.url(), title);
}

void ScriptedWebEngine::fail(const std::string& error) {
    view_.pageFailed(error);
}

std::vector<nlohmann::json> ScriptedWebEngine::send(const nlohmann::json& message,
                                                    const std::string& handler) {
    std::vector<nlohmann::json> answers;
    // The returned list holds the replies the view gives before receiveScriptMessage returns.
    view_.receiveScriptMessage(handler, message,
                               [&answers](const nlohmann::json& answer) { answers.push_back(answer); });
    return answers;
}

void ScriptedWebEngine::loadHtml(const std::string&, const std::string& baseUrl) {
    // The HTML is not kept; only the base address is recorded as a load.
    loads_.push_back(baseUrl);
}

void ScriptedWebEngine::reload() {
    // Reload repeats the last load, and with nothing loaded it records nothing.
    if (!loads_.empty()) loads_.push_back(loads_.back());
}

void ScriptedWebEngine::evaluate(const std::string& script,
                                 std::function<void(const nlohmann::json&, const std::string&)> done) {
    scripts_.push_back(script);
    // The title is read now, so a finish() after this call does not change the answer; any other
    // script answers JSON null.
    nlohmann::json result = script == "document.title" ? nlohmann::json(title_) : nlohmann::json();
    // Posted rather than called, so `done` runs on a later turn of the main loop with an empty
    // error string.
    kit::RunLoop::main().post([done = std::move(done), result] {
        if (done) done(result, "");
    });
}

}  // namespace qbtest
