#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/ui/WebView.h"

namespace qbtest {

// A web engine for page tests: it records what its view asked of it, and the test plays the page's
// part: a load starting, finishing or failing, and messages from the page's scripts. Evaluating
// "document.title" answers the title of the last finished page, on the next turn of the loop.
class ScriptedWebEngine : public kit::WebEngine {
public:
    // While one lives, every new web view gets a scripted engine; afterwards the browser engine.
    class Installed {
    public:
        Installed();
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };

    explicit ScriptedWebEngine(kit::WebView& view);
    ~ScriptedWebEngine() override;

    // The engine of `view`, or null while the view has made none (it makes one on first use).
    static ScriptedWebEngine* of(const kit::WebView& view);
    // The addresses `view` was asked to load, oldest first; none while it has no engine.
    static std::vector<std::string> loadsOf(const kit::WebView& view);

    const std::vector<std::string>& loads() const { return loads_; }
    const std::vector<std::string>& scripts() const { return scripts_; }
    // How far the page was asked to scroll, each time.
    const std::vector<kit::Point>& scrolls() const { return scrolls_; }

    // The page's part. start() defaults to the last address loaded.
    void start(const std::string& url = "");
    void finish(const std::string& title);
    void fail(const std::string& error = "加载失败");
    // A message from the page's scripts to `handler` (empty: the default handler); answers what
    // the app replied, in order.
    std::vector<nlohmann::json> send(const nlohmann::json& message, const std::string& handler = "");

    void load(const std::string& url) override { loads_.push_back(url); }
    void loadHtml(const std::string& html, const std::string& baseUrl) override;
    void stopLoading() override {}
    void reload() override;
    void evaluate(const std::string& script,
                  std::function<void(const nlohmann::json&, const std::string&)> done) override;
    void resize(kit::Size) override {}
    void draw(kit::Canvas&, const kit::Rect&) override {}
    void touch(const kit::Touch&, kit::Point) override {}
    void insertText(const std::string&) override {}
    void scroll(kit::Point delta) override { scrolls_.push_back(delta); }

private:
    kit::WebView& view_;
    std::vector<std::string> loads_;
    std::vector<std::string> scripts_;
    std::vector<kit::Point> scrolls_;
    std::string title_;
};

}  // namespace qbtest
