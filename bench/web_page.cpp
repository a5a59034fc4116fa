// A web page's first second: from the tap on a goods tile of a shop page to the goods detail page
// drawn with its text, for the first web page of a process (cold: the browser engine starts) and a
// later one (warm), next to the same two pages loaded by a bare web view of the kit, in a process
// with nothing of the app around it. The page is drawn with its text once the view draws dark
// pixels (the page's text is #333 on white).
//
// Every run is a process of its own: this program started again with --page-run bare|app. The
// bare run and the app's take turns in each iteration, so a busy machine weighs on both alike.
// Each has the demo server in its process: the bare run one of its own, the app the host's embedded
// one, on a kept home whose customer logged in once (in the untimed first run) and has seen the
// guide: the "附近店铺" tab, a shop, then the timed taps on two of its goods, with a back between.
//
// Without a DISPLAY the engine starts a private display in each run, as the host does.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "client/app/AppPackage.h"
#include "kit/base/AppHome.h"
#include "kit/base/Device.h"
#include "kit/base/ProgramFolder.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/WebEngineModule.h"
#include "kit/ui/WebView.h"
#include "kit/ui/Window.h"
#include "server/DemoServer.h"
#include "sim/Driver.h"
#include "sim/Host.h"

extern char** environ;

namespace {

// The shop and the two goods of its grid that the runs open, first cold, then warm.
const char* const kShopName = "王府井零食铺";
const char* const kShopId = "101";
struct Goods {
    const char* id;
    const char* name;
};
const Goods kGoods[2] = {{"1001", "原味薯片"}, {"1002", "番茄味薯片"}};
// The customer who logs in once.
const char* const kPhone = "13800138000";
// The goods page's web view: under the 64-point bar, above the 60-point cart bar.
const kit::Rect kPageFrame{0, 64, 375, 667 - 64 - 60};
constexpr double kScale = 2;
constexpr double kPageTimeout = 60;
constexpr double kFrameTime = 1.0 / 60;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::filesystem::path benchFolder() {
    static auto folder =
        std::filesystem::temp_directory_path() / ("quimbrel-web-page-" + std::to_string(::getpid()));
    return folder;
}

// Whether `view` draws any dark pixel: the page's text is there.
bool drawsText(kit::WebView& view) {
    kit::CairoCanvas canvas(view.bounds().size, kScale);
    canvas.clear(kit::Color::whiteColor());
    view.drawHierarchy(canvas);
    for (int y = 0; y < canvas.pixelHeight(); ++y)
        for (int x = 0; x < canvas.pixelWidth(); ++x) {
            std::uint32_t rgba = canvas.pixel(x, y);
            if ((rgba >> 24) < 0x60 && ((rgba >> 16) & 0xff) < 0x60 && ((rgba >> 8) & 0xff) < 0x60)
                return true;
        }
    return false;
}

// Runs the main loop until `view()` has finished its page and draws its text, checking once a frame
// time at most; `frame` is what else a frame draws. Milliseconds from `start`, or nothing.
std::optional<double> waitUntilDrawn(Clock::time_point start, const std::function<kit::WebView*()>& view,
                                     const std::function<void()>& frame) {
    auto lastCheck = Clock::now() - std::chrono::seconds(1);
    bool drawn = kit::RunLoop::main().runUntil(
        [&] {
            if (std::chrono::duration<double>(Clock::now() - lastCheck).count() < kFrameTime) return false;
            lastCheck = Clock::now();
            frame();
            kit::WebView* web = view();
            return web && !web->title().empty() && drawsText(*web);
        },
        kPageTimeout);
    if (!drawn) {
        kit::WebView* web = view();
        std::cerr << "no page drawn: "
                  << (web ? "title \"" + web->title() + "\", " + web->url() : "no web view") << std::endl;
        return std::nullopt;
    }
    return millisecondsSince(start);
}

std::string detailUrl(const std::string& server, const Goods& goods) {
    return server + "/app/detail?shop_id=" + kShopId + "&goods_id=" + goods.id +
           "&city_id=133&assertion=0&province_id=2";
}

// The bare run: a web view of the kit, made and loaded as the goods page does, one per page.
int bareRun() {
    demo::DemoServerOptions serverOptions;
    serverOptions.salt = "benchsalt01234567890";  // signed calls only: the site's pages take none
    demo::DemoServer demoServer(serverOptions);
    if (!demoServer.start().ok()) return 1;
    std::string server = demoServer.address();
    kit::WebEngineModule::setPath(kit::ProgramFolder::path("lib/quimbrel") / kit::kWebEngineModuleFile);
    kit::Device::current().setScreenSize({375, 667});
    kit::Device::current().setScale(kScale);
    std::vector<std::shared_ptr<kit::WebView>> pages;
    for (const Goods& goods : kGoods) {
        auto start = Clock::now();
        auto web = kit::View::make<kit::WebView>(kPageFrame);
        pages.push_back(web);
        web->load(detailUrl(server, goods));
        auto ms = waitUntilDrawn(
            start, [&] { return web.get(); }, [] {});
        if (!ms) return 1;
        std::cout << "page " << *ms << std::endl;
    }
    return 0;
}

// The first view under `view`, itself included, that `matches`.
std::shared_ptr<kit::View> findView(const std::shared_ptr<kit::View>& view,
                                    const std::function<bool(kit::View&)>& matches) {
    if (matches(*view)) return view;
    for (const auto& child : view->subviews())
        if (auto found = findView(child, matches)) return found;
    return nullptr;
}

std::shared_ptr<kit::View> keyWindow() {
    return kit::Application::shared().keyWindow();
}

kit::WebView* shownWebView() {
    auto window = keyWindow();
    auto web = window ? findView(window, [](kit::View& view) { return dynamic_cast<kit::WebView*>(&view); })
                      : nullptr;
    return static_cast<kit::WebView*>(web.get());
}

// The picture of the goods tile named `name`: the tile opens the goods page from its picture, which
// lies above the name's label, first in the tile.
std::shared_ptr<kit::View> tilePicture(const std::string& name) {
    auto window = keyWindow();
    auto label = window ? findView(window,
                                   [&](kit::View& view) {
                                       auto text = dynamic_cast<kit::Label*>(&view);
                                       return text && text->text() == name;
                                   })
                        : nullptr;
    kit::View* tile = label && label->superview() ? label->superview()->superview() : nullptr;
    return tile && !tile->subviews().empty() ? tile->subviews().front() : nullptr;
}

// Scrolls the grid that holds `view` so that it shows under the page's bar: the goods lie under the
// shop's header.
void showNearTop(kit::View& view) {
    kit::View* grid = view.superview();
    while (grid && !dynamic_cast<kit::ScrollView*>(grid)) grid = grid->superview();
    if (!grid) return;
    auto& scrollView = static_cast<kit::ScrollView&>(*grid);
    kit::Rect place = view.convertRect(view.bounds(), grid);
    scrollView.setContentOffset({0, std::min(place.y() - 20, scrollView.maxContentOffset().y)});
    grid->layoutIfNeeded();
}

// The customer logs in through the login page that the "我的" tab asks for.
bool logInOnce(sim::Host& host, const std::function<bool(const std::string&)>& step) {
    if (!step("idle") || !step("tap 我的") || !step("idle") || !step("tap 请输入手机号") ||
        !step(std::string("type ") + kPhone) || !step("tap 获取验证码") || !step("idle"))
        return false;
    auto code = host.embeddedServer()->lastCodeFor(kPhone);
    return code && step("tap 请输入短信验证码") && step("type " + *code) && step("tap 确定") &&
           step("idle") && step("tap 首页");
}

// The app's run: the host on the kept home (logging in first with `logIn`); taps its way to the
// shop's goods and times the taps on them.
int appRun(const std::string& home, bool logIn) {
    sim::Options options;
    options.home = home;
    options.scale = kScale;
    sim::Host host(options);
    if (auto started = host.start(); !started.ok()) {
        std::cerr << started.error().message << std::endl;
        return 1;
    }
    sim::Driver driver(host);
    auto succeeded = [&](const std::string& what, const sim::CommandResult& result) {
        if (!result.ok) std::cerr << what << ": " << result.message << std::endl;
        return result.ok;
    };
    auto step = [&](const std::string& line) { return succeeded(line, driver.execute(line)); };
    if (logIn && !logInOnce(host, step)) return 1;
    if (!step("idle") || !step("tap 附近店铺") || !step("idle")) return 1;
    // A kept home asks whether the shops near the address it keeps are meant.
    (void)driver.execute("alert 附近店铺");
    if (!step("idle") || !step(std::string("tap ") + kShopName) || !step("idle")) return 1;
    bool first = true;
    for (const Goods& goods : kGoods) {
        // The page may be drawn before its push ends: back waits for the screen to settle.
        if (!first && (!step("idle") || !step("back") || !step("idle"))) return 1;
        first = false;
        auto picture = tilePicture(goods.name);
        if (!picture) {
            std::cerr << "no goods tile " << goods.name << std::endl;
            return 1;
        }
        showNearTop(*picture);
        auto start = Clock::now();
        if (!succeeded(goods.name, driver.screen().tapView(picture))) return 1;
        auto ms = waitUntilDrawn(start, shownWebView, [&] { (void)host.drawScreen(); });
        if (!ms) return 1;
        std::cout << "page " << *ms << std::endl;
    }
    return 0;
}

// Starts this program with `arguments` and reads the times of its two pages.
std::optional<std::pair<double, double>> runPages(const std::vector<std::string>& arguments) {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv{const_cast<char*>(self.c_str())};
    for (auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    bool started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (!started) {
        ::close(out[0]);
        return std::nullopt;
    }
    FILE* lines = ::fdopen(out[0], "r");
    std::vector<double> times;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (::getline(&line, &capacity, lines) > 0) {
        double ms = 0;
        if (std::sscanf(line, "page %lf", &ms) == 1) times.push_back(ms);
    }
    std::free(line);
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || times.size() != 2) return std::nullopt;
    return std::pair{times[0], times[1]};
}

// A home that has seen the guide.
bool prepareKeptHome(const std::filesystem::path& home) {
    kit::AppHome::setRoot(home);
    qb::AppPackage::configure();
    kit::UserDefaults::standard().reload();
    kit::UserDefaults::standard().setObject("IsShowGuidePage", true);
    return kit::UserDefaults::standard().synchronize().ok();
}

void goodsPage(benchmark::State& state) {
    auto home = benchFolder() / "kept-home";
    std::vector<std::string> bare{"--page-run", "bare"};
    std::vector<std::string> app{"--page-run", "app", "--home", home.string()};
    auto firstApp = app;
    firstApp.push_back("--log-in");
    // Once untimed, for every repetition: the customer logs in, the programs' pages are in memory,
    // the home's keys made.
    static const bool prepared = prepareKeptHome(home) && runPages(firstApp);
    if (!prepared) {
        state.SkipWithError("no kept home with a customer logged in");
        return;
    }
    double bareCold = 0, bareWarm = 0, appCold = 0, appWarm = 0;
    for (auto _ : state) {
        auto bareTimes = runPages(bare);
        auto appTimes = runPages(app);
        if (!bareTimes || !appTimes) {
            state.SkipWithError("a run did not draw its pages");
            break;
        }
        bareCold += bareTimes->first;
        bareWarm += bareTimes->second;
        appCold += appTimes->first;
        appWarm += appTimes->second;
    }
    double runs = double(state.iterations());
    state.counters["bare_cold_ms"] = bareCold / runs;
    state.counters["bare_warm_ms"] = bareWarm / runs;
    state.counters["app_cold_ms"] = appCold / runs;
    state.counters["app_warm_ms"] = appWarm / runs;
    state.counters["cold_ratio"] = appCold / bareCold;
    state.counters["warm_ratio"] = appWarm / bareWarm;
}

// The value after `name` among `arguments`, or empty.
std::string argumentAfter(const std::vector<std::string>& arguments, const std::string& name) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == name) return arguments[i + 1];
    return {};
}

}  // namespace

// A run takes seconds: a fixed number of them per repetition.
BENCHMARK(goodsPage)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string run = argumentAfter(arguments, "--page-run");
    if (run == "bare") return bareRun();
    if (run == "app")
        return appRun(argumentAfter(arguments, "--home"),
                      std::find(arguments.begin(), arguments.end(), "--log-in") != arguments.end());
    std::filesystem::create_directories(benchFolder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    return 0;
}
