#include "kit/ui/WebView.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kit/base/Device.h"
#include "kit/base/ProgramFolder.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/View.h"
#include "kit/ui/WebEngineModule.h"

// The real browser engine: these tests start it (and a private display where none is set), so they
// stay few. Every wait is bounded: a broken engine fails them instead of hanging.
namespace kit {
namespace {

// The web process's first start takes seconds; later pages a fraction of one.
constexpr double kPageTimeout = 30;

constexpr const char* kFixturePage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>夹具页</title></head>
<body style="margin:0; background:#00ff00">
<img id="pic" style="position:absolute; left:0; top:0; width:40px; height:40px"
     src="data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4' fill='red'/></svg>">
<p id="text" style="position:absolute; left:0; top:50px; margin:0">你好，世界</p>
<a id="link" href="#next" style="position:absolute; left:0; top:80px; display:block; width:120px; height:40px">下一页</a>
</body></html>)HTML";

class WebViewTest : public testing::Test {
protected:
    void SetUp() override {
        // The module the build made, where the app's programs find it.
        WebEngineModule::setPath(ProgramFolder::path("lib/quimbrel") / kWebEngineModuleFile);
        loop.reset();
        loop.useVirtualClock(false);
    }
    void TearDown() override {
        loop.reset();
        Device::current().reset();
    }

    [[nodiscard]] bool waitFor(const std::function<bool()>& done, double seconds = kPageTimeout) {
        return loop.runUntil(done, seconds);
    }

    // Loads `html` and waits for its end; answers whether it finished.
    [[nodiscard]] bool show(WebView& view, const std::string& html) {
        bool finished = false;
        view.onFinishLoad = [&] { finished = true; };
        view.loadHtml(html, "http://127.0.0.1/fixture/");
        bool ended = waitFor([&] { return finished; });
        view.onFinishLoad = nullptr;
        return ended;
    }

    // The title of the fixture page once it has loaded in a new view, or nothing.
    std::string loadedTitle() {
        auto web = View::make<WebView>(Rect{0, 0, 200, 200});
        return show(*web, kFixturePage) ? web->title() : std::string();
    }

    // Evaluates `script` and waits for its answer: the result, or the error text.
    std::pair<nlohmann::json, std::string> evaluate(WebView& view, const std::string& script) {
        std::optional<std::pair<nlohmann::json, std::string>> answer;
        view.evaluate(script, [&](const nlohmann::json& result, const std::string& error) {
            answer = {result, error};
        });
        if (!waitFor([&] { return answer.has_value(); }, 10)) return {nullptr, "no answer"};
        return *answer;
    }

    // Waits until `script` evaluates to `expected`.
    [[nodiscard]] bool waitForValue(WebView& view, const std::string& script,
                                    const nlohmann::json& expected) {
        return waitFor([&] { return evaluate(view, script).first == expected; }, 10);
    }

    // A loopback port that was free a moment ago and has no listener.
    static int closedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        close(fd);
        return ntohs(address.sin_port);
    }

    static void tap(View& view, Point location) {
        Touch touch;
        touch.locationInWindow = touch.previousLocationInWindow = view.convertPoint(location, nullptr);
        touch.phase = TouchPhase::Began;
        view.touchesBegan(touch);
        touch.phase = TouchPhase::Ended;
        view.touchesEnded(touch);
    }

    RunLoop& loop = RunLoop::main();
};

TEST_F(WebViewTest, ShowsThePageWhereTheViewStandsAndTakesTaps) {
    auto screen = View::make(Rect{0, 0, 260, 300});
    screen->setBackgroundColor(Color::rgb(0, 0, 1));
    auto web = View::make<WebView>(Rect{30, 50, 200, 200});
    screen->addSubview(web);
    std::string title;
    web->onFinishLoad = [&] { title = web->title(); };
    ASSERT_TRUE(show(*web, kFixturePage));
    EXPECT_EQ(web->title(), "夹具页");
    EXPECT_EQ(web->url(), "http://127.0.0.1/fixture/");
    EXPECT_EQ(evaluate(*web, "document.getElementById('text').textContent").first, "你好，世界");
    ASSERT_TRUE(waitForValue(*web, "document.getElementById('pic').complete", true));

    CairoCanvas canvas(screen->bounds().size);
    auto drawn = [&] {
        canvas.clear();
        screen->drawHierarchy(canvas);
        return canvas.pixel(30 + 150, 50 + 20) == 0x00ff00ffu &&
               canvas.pixel(30 + 20, 50 + 20) == 0xff0000ffu;
    };
    ASSERT_TRUE(waitFor(drawn, 10)) << "the page's green and its red picture, inside the view";
    EXPECT_EQ(canvas.pixel(10, 20), 0x0000ffffu) << "outside the view the screen shows";
    EXPECT_EQ(canvas.pixel(30 + 20, 50 + 199), 0x00ff00ffu);
    EXPECT_EQ(canvas.pixel(30 + 20, 50 + 201), 0x0000ffffu);

    tap(*web, {40, 100});  // on the link
    EXPECT_TRUE(waitForValue(*web, "location.hash", "#next"));

    web->setTopInset(40);  // a bar over the view's top
    auto below = [&] {
        canvas.clear();
        screen->drawHierarchy(canvas);
        return canvas.pixel(30 + 20, 50 + 40 + 20) == 0xff0000ffu;
    };
    EXPECT_TRUE(waitFor(below, 10)) << "the page starts below the room kept at the top";
}

// A DISPLAY that names a display that is not there (a stale variable, a login without X forwarding) is
// not the engine's: it draws on a private one, and pages load as without any. GTK opens its display
// once a process, so the case runs in a fresh one, which ends with 0 once the page told its title.
TEST_F(WebViewTest, ADisplayThatCannotBeOpenedGivesWayToAPrivateOne) {
    // X servers take the lowest free numbers: none is this high.
    const std::string kNoDisplay = ":64999";
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X" + kNoDisplay.substr(1)));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("DISPLAY", kNoDisplay.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            std::string title = loadedTitle();
            std::cerr << "title: " << title << ", DISPLAY " << std::getenv("DISPLAY") << std::endl;
            std::exit(title == "夹具页" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Eight stripes, red and blue by turns, each one pixel wide at `scale` pixels a point, on green.
std::string stripesPage(int scale) {
    std::string stripes;
    for (int i = 0; i < 8; ++i)
        stripes += "<rect x='" + std::to_string(i) + "' width='1' height='8' fill='" +
                   (i % 2 ? "blue" : "red") + "'/>";
    return "<html><body style='margin:0; background:#00ff00'><svg style='display:block' width='" +
           std::to_string(8.0 / scale) +
           "' height='8' viewBox='0 0 8 8' preserveAspectRatio='none' shape-rendering='crispEdges'>" +
           stripes + "</svg></body></html>";
}

// A page is drawn at the screen's pixels, as sharp as the app's own drawing, not at a pixel a point
// and blown up: stripes a pixel wide show one by one, and the page ends where the view does.
TEST_F(WebViewTest, PagesAreDrawnAtTheScreensScale) {
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        Device::current().setScale(scale);
        auto screen = View::make(Rect{0, 0, 260, 300});
        screen->setBackgroundColor(Color::rgb(0, 0, 1));
        auto web = View::make<WebView>(Rect{30, 50, 200, 200});
        screen->addSubview(web);
        ASSERT_TRUE(show(*web, stripesPage(scale)));

        CairoCanvas canvas(screen->bounds().size, scale);
        int left = 30 * scale, top = 50 * scale;
        auto striped = [&] {
            canvas.clear();
            screen->drawHierarchy(canvas);
            for (int x = 0; x < 8; ++x)
                if (canvas.pixel(left + x, top + 2) != (x % 2 ? 0x0000ffffu : 0xff0000ffu)) return false;
            return true;
        };
        EXPECT_TRUE(waitFor(striped, 10)) << "the stripes a pixel apart";
        int right = (30 + 200) * scale, bottom = (50 + 200) * scale;
        EXPECT_EQ(canvas.pixel(right - 1, top + 100), 0x00ff00ffu);
        EXPECT_EQ(canvas.pixel(right, top + 100), 0x0000ffffu);
        EXPECT_EQ(canvas.pixel(left + 100, bottom - 1), 0x00ff00ffu);
        EXPECT_EQ(canvas.pixel(left + 100, bottom), 0x0000ffffu);
    }
}

TEST_F(WebViewTest, BridgeMessagesReachTheirHandlersAndTheAnswersReachThePage) {
    auto web = View::make<WebView>(Rect{0, 0, 200, 200});
    std::vector<nlohmann::json> received;
    web->setDefaultHandler([&](const nlohmann::json& message, const WebView::Reply& reply) {
        received.push_back(message);
        if (reply) reply("收到" + std::to_string(received.size()));
    });
    std::vector<nlohmann::json> named;
    web->registerHandler("named", [&](const nlohmann::json& message, const WebView::Reply& reply) {
        named.push_back(message);
        if (reply) reply(nlohmann::json{{"ok", true}});
    });
    ASSERT_TRUE(show(*web, R"(<html><body><script>
        window.answers = [];
        AppBridge.send({type: 3, act_id: 12}, function (reply) { answers.push(reply); });
        AppBridge.callHandler('named', ['二', 2], function (reply) { answers.push(reply); });
        AppBridge.send('no callback');
        // Posted around the bridge: no token, so the app never sees it.
        window.webkit.messageHandlers.appBridge.postMessage({handler: '', data: {type: 1}});
        AppBridge.callHandler('unknown', 1, function (reply) { answers.push('unknown answered'); });
        </script></body></html>)"));

    ASSERT_TRUE(waitForValue(*web, "answers.length", 2));
    EXPECT_EQ(evaluate(*web, "answers").first, (nlohmann::json{"收到1", {{"ok", true}}}));
    EXPECT_EQ(received, (std::vector<nlohmann::json>{{{"type", 3}, {"act_id", 12}}, "no callback"}));
    EXPECT_EQ(named, (std::vector<nlohmann::json>{{"二", 2}}));
}

TEST_F(WebViewTest, EvaluateAnswersTheResultAsJsonOrTheError) {
    auto web = View::make<WebView>(Rect{0, 0, 100, 100});
    ASSERT_TRUE(show(*web, "<html><body></body></html>"));
    struct Case {
        std::string script;
        nlohmann::json result;
    };
    for (const Case& c : std::vector<Case>{{"1 + 2", 3},
                                           {"({a: [1, '二'], b: null})", {{"a", {1, "二"}}, {"b", nullptr}}},
                                           {"'文字'", "文字"},
                                           {"undefined", nullptr}}) {
        auto [result, error] = evaluate(*web, c.script);
        EXPECT_EQ(result, c.result) << c.script;
        EXPECT_EQ(error, "") << c.script;
    }
    for (std::string script : {"throw new Error('坏了')", "noSuchName.value", "(function () {})"}) {
        auto [result, error] = evaluate(*web, script);
        EXPECT_TRUE(result.is_null()) << script;
        EXPECT_NE(error, "") << script;
    }
    EXPECT_NE(evaluate(*web, "throw new Error('坏了')").second.find("坏了"), std::string::npos);
}

TEST_F(WebViewTest, LoadEventsArriveOnTheLoopNeverInsideTheCall) {
    auto web = View::make<WebView>(Rect{0, 0, 100, 100});
    std::vector<std::string> events;
    bool inCall = false;
    auto note = [&](const std::string& event) { events.push_back(inCall ? "inside: " + event : event); };
    web->onStartLoad = [&] { note("start"); };
    web->onProgress = [&](double progress) {
        if (progress >= 1) note("progress 1");
    };
    web->onFinishLoad = [&] { note("finish"); };
    web->onFailLoad = [&](const std::string& error) {
        note(error.empty() ? "fail without a reason" : "fail");
    };
    auto load = [&](const std::function<void()> call) {
        events.clear();
        inCall = true;
        call();
        inCall = false;
        return waitFor([&] {
            return std::any_of(events.begin(), events.end(),
                               [](auto& e) { return e == "finish" || e == "fail"; });
        });
    };

    ASSERT_TRUE(load([&] { web->loadHtml("<title>一</title>", "http://127.0.0.1/one"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "progress 1", "finish"}));
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->title(), "一");

    // Nothing listens there any more: the load fails and does not finish.
    ASSERT_TRUE(load([&] { web->load("http://127.0.0.1:" + std::to_string(closedPort()) + "/"); }));
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail"), 1) << testing::PrintToString(events);
    EXPECT_FALSE(web->isLoading());
    loop.advance(0.3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 0) << "no finish after the failure";
}

// The web processes this process started that still run.
std::set<std::string> webProcesses() {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        int parent = 0;
        if (stat >> pid >> name >> state >> parent && parent == getpid() &&
            name.find("WebKitWebProc") != std::string::npos)
            found.insert(pid);
    }
    return found;
}

// Started ahead, the engine makes a page whose web process runs before any view asks for one; the next
// view takes that page and hears only its own load, not the blank page the engine started it with.
TEST_F(WebViewTest, AViewTakesThePageMadeAheadAndHearsOnlyItsOwnLoad) {
    // A web process of an earlier test may still be ending: only one that was not there counts.
    auto before = webProcesses();
    WebEngineModule::prepare();
    auto newProcess = [&] {
        return std::ranges::any_of(webProcesses(), [&](auto& pid) { return !before.contains(pid); });
    };
    ASSERT_TRUE(waitFor(newProcess)) << "a web process starts ahead";
    auto web = View::make<WebView>(Rect{0, 0, 200, 200});
    std::vector<std::string> started;
    web->onStartLoad = [&] { started.push_back(web->url()); };
    web->onFailLoad = [&](const std::string& error) {
        ADD_FAILURE() << "a failed load reached the view: " << error;
    };
    ASSERT_TRUE(show(*web, kFixturePage));
    EXPECT_EQ(started, std::vector<std::string>{"http://127.0.0.1/fixture/"});
    EXPECT_EQ(web->title(), "夹具页");
    EXPECT_EQ(evaluate(*web, "typeof window.AppBridge").first, "object") << "the page has the bridge";
}

}  // namespace
}  // namespace kit
