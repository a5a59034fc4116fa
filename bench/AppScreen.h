#pragma once

// What the benchmarks that draw the app's pages share: the demo server in this process (its
// answers scriptable), a temporary app home and the timing of one drawn frame.
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/TableScreen.h"
#include "bench/Turns.h"
#include "client/app/AppPackage.h"
#include "client/core/WeakDictionary.h"
#include "client/data/NetWork.h"
#include "kit/base/AppHome.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/net/HttpClient.h"
#include "kit/services/MapService.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "server/DemoServer.h"

namespace qbbench {

inline constexpr const char* kSalt = "benchsalt01234567890";

inline demo::DemoServer& server() {
    static demo::DemoServer instance([] {
        demo::DemoServerOptions options;
        options.salt = kSalt;
        return options;
    }());
    return instance;
}

inline void drawWindow(kit::Window& window, kit::CairoCanvas& canvas) {
    window.layoutIfNeeded();
    canvas.clear(kit::Color::whiteColor());
    window.draw(canvas);
    benchmark::DoNotOptimize(canvas.pixels());
}

// A second of the main loop: the loading HUDs fade out and the pages' animations end.
inline void letAnimationsEnd() {
    (void)kit::RunLoop::main().runUntil([] { return false; }, 1.0);  // a fixed time: nothing to wait for
}

// Puts `shell` in `window` as the tab shell that the pages look for, and shows it.
inline void showAsTabShell(kit::Window& window, const std::shared_ptr<kit::NavigationController>& shell) {
    qb::WeakDictionary::addObject(shell, "TabBarController");
    window.setRootViewController(shell);
    window.makeKeyAndVisible();
}

// Runs the loop until `arrived` holds with no request running (20 s at most), then lets the
// animations end; answers whether it held.
[[nodiscard]] inline bool settleWhen(const std::function<bool()>& arrived) {
    bool held = kit::RunLoop::main().runUntil(
        [&] { return arrived() && kit::HttpClient::shared().activity() == 0; }, 20.0);
    letAnimationsEnd();
    return held;
}

// Times `frame` and a frame of the plain table (reloaded, laid out and drawn the same way) in turns,
// and reports <name>_frame_ms, table_frame_ms and ratio_to_table, the one's time over the other's.
inline void compareWithTable(benchmark::State& state, const std::string& name, kit::CairoCanvas& canvas,
                             const std::function<void()>& frame) {
    TableScreen table;
    auto tableFrame = [&] {
        table.table->reloadData();
        drawWindow(*table.window, canvas);
    };
    timeInTurns(state, {name + "_frame", frame}, {"table_frame", tableFrame}, "ratio_to_table");
}

// The benchmarks' main: the app's settings point at the demo server, the app home is a temporary
// folder removed at the end.
inline int runAgainstDemoServer(int argc, char** argv) {
    auto home = std::filesystem::temp_directory_path() / ("quimbrel-bench-" + std::to_string(::getpid()));
    kit::AppHome::setRoot(home);
    qb::AppPackage::configure();
    if (!server().start().ok()) return 1;
    auto address = "http://127.0.0.1:" + std::to_string(server().port());
    auto& settings = kit::Settings::current();
    settings.set("server_base", address);
    settings.set("site_host", address);
    settings.set("sign_salt", kSalt);
    qb::NetWork::upLoadUrlHead();
    if (!kit::MapService::shared().start("bench-key")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().stop();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}

}  // namespace qbbench
