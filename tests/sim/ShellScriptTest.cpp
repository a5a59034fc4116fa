#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/app/VornTabBarController.h"
#include "client/core/WeakDictionary.h"
#include "client/data/User.h"
#include "kit/base/Digest.h"
#include "kit/base/Log.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "server/DemoServer.h"
#include "server/SigningSalt.h"
#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/Host.h"
#include "tests/sim/TerminalPipe.h"
#include "tests/support/DemoServerFixture.h"

using namespace qb;

namespace {

// The real app in the host, on the virtual clock, from a fresh home (so the guide comes first).
class ShellScript : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("quimbrel-shell-test-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        start();
    }
    // (Re)starts the host on the test's home; `adjust` changes the options first.
    void start(const std::function<void(sim::Options&)>& adjust = {}) {
        driver.reset();
        host.reset();
        sim::Options options;
        options.appDelegate = "AppDelegate";
        options.virtualClock = true;
        options.home = (folder / "home").string();
        if (adjust) adjust(options);
        host = std::make_unique<sim::Host>(options);
        auto started = host->start();
        ASSERT_TRUE(started.ok()) << started.error().message;
        driver = std::make_unique<sim::Driver>(*host);
    }
    void TearDown() override {
        driver.reset();
        host.reset();
        std::filesystem::remove_all(folder);
    }

    int runScript(const std::string& text) {
        sim::Console console([this](const sim::Command& command) { return driver->execute(command); },
                             output);
        std::istringstream script(text);
        return console.runScript(script, "test");
    }
    std::string tree() { return driver->execute("tree").message; }
    bool shows(const std::string& text) { return tree().find(text) != std::string::npos; }
    // On the login page: the phone number, then the button that has a code sent.
    void askForACode(const std::string& phone) {
        run("tap 请输入手机号");
        run("type " + phone);
        run("tap 获取验证码");
        run("idle");
    }
    // On the login page: the code the server sent, then the button that logs in.
    void logIn(const std::string& phone) {
        askForACode(phone);
        auto code = host->embeddedServer()->lastCodeFor(phone);
        ASSERT_TRUE(code) << "the server sent no code";
        run("tap 请输入短信验证码");
        run("type " + *code);
        shot("login-filled.png");
        run("tap 确定");
        run("idle");
    }
    void openTheLoginPage() {
        settleHomeTab();
        run("tap 我的");
        run("wait 1");
        ASSERT_TRUE(shows("验证手机")) << "the gate asks for a login";
    }
    // The home tab locates the customer and loads its lists at launch, under a loading HUD.
    void settleHomeTab() {
        for (const char* step : {"idle", "wait 1", "idle", "wait 1", "idle"}) run(step);
    }
    // Runs one command and fails the test when it fails.
    void run(const std::string& command) {
        auto result = driver->execute(command);
        ASSERT_TRUE(result.ok) << command << ": " << result.message;
    }
    // With QB_SHOTS_DIR set, keeps a picture of the screen there (to look at by eye).
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("QB_SHOTS_DIR"))
            run("shot " + (std::filesystem::path(dir) / name).string());
    }
    void passTheGuide() {
        for (int page = 1; page < 4; ++page) {
            shot("guide-" + std::to_string(page) + ".png");
            run("drag 300 300 20 300");
            run("wait 1");
        }
        shot("guide-4.png");
        run("tap 立即体验");
        run("wait 0.5");
        run("idle");  // the home tab's first calls and their HUD, however slow the machine
    }

    std::filesystem::path folder;
    std::unique_ptr<sim::Host> host;
    std::unique_ptr<sim::Driver> driver;
    std::ostringstream output;
};

TEST_F(ShellScript, GuideLeadsToTheTabsAndTheGateAsksForALogin) {
    EXPECT_EQ(tree().find("首页"), std::string::npos) << "the guide covers the tabs";
    ASSERT_EQ(runScript("drag 300 300 20 300\nwait 1\n"
                        "drag 300 300 20 300\nwait 1\n"
                        "drag 300 300 20 300\nwait 1\n"
                        "tap 立即体验\nwait 0.5\n"),
              0)
        << output.str();
    std::string shell = tree();
    for (const char* title : {"首页", "附近店铺", "购物车", "我的店铺", "我的"})
        EXPECT_NE(shell.find(title), std::string::npos) << title;

    // The nearby tab asks whether to use the current address.
    ASSERT_EQ(runScript("idle\ntap 附近店铺\nwait 0.5\nalert 附近店铺\n"), 0) << output.str();
    ASSERT_EQ(runScript("idle\ntap 购物车\nwait 1\n"), 0) << output.str();  // the list's HUD goes first
    EXPECT_NE(tree().find("验证手机"), std::string::npos) << "the login page is up";
}

TEST_F(ShellScript, FirstLaunchToALoggedInMeTab) {
    const std::string phone = "13800000000";
    passTheGuide();
    shot("home.png");
    run("tap 我的");
    run("wait 1");
    ASSERT_NE(tree().find("验证手机"), std::string::npos) << "the gate asks for a login";
    shot("login.png");

    logIn(phone);
    run("wait 1");
    EXPECT_EQ(tree().find("验证手机"), std::string::npos) << "the login page closed";

    run("tap 我的");
    run("wait 1");
    shot("me.png");
    EXPECT_EQ(tree().find("验证手机"), std::string::npos) << "logged in: the gate lets the tab through";
    auto tabs = WeakDictionary::objectForKey<VornTabBarController>("TabBarController");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->selectedIndex(), 4u);
    EXPECT_TRUE(User::shareInstance().isLogin());
}

TEST_F(ShellScript, SentSmsCodesShowAsConsoleLinesAndInTheLog) {
    std::vector<std::string> notices;
    host->setNoticeSink([&](const std::string& line) { notices.push_back(line); });
    kit::LogCapture log;
    passTheGuide();
    openTheLoginPage();
    askForACode("13800138000");
    auto code = host->embeddedServer()->lastCodeFor("13800138000");
    ASSERT_TRUE(code);
    EXPECT_EQ(notices, std::vector<std::string>{"短信 13800138000: " + *code});
    EXPECT_TRUE(log.contains("auth code for 13800138000: " + *code));
}

// The login page is presented over the tabs with its own back button (a picture labelled 返回).
TEST_F(ShellScript, BackAndItsLabelCloseThePresentedLoginPage) {
    passTheGuide();
    for (const char* way : {"back", "tap 返回"}) {
        openTheLoginPage();
        run(way);
        run("wait 1");
        EXPECT_FALSE(shows("验证手机")) << way << " closed the login page";
        EXPECT_TRUE(shows("首页")) << way;
    }
    auto result = driver->execute("back");
    EXPECT_FALSE(result.ok) << "nothing is presented or pushed on the tabs: " << result.message;
}

// A toast is no wall: the back button under it closes the login page, and the host says what
// really happened.
TEST_F(ShellScript, BackUnderAToastClosesTheLoginPage) {
    passTheGuide();
    openTheLoginPage();
    run("tap 获取验证码");  // no phone number yet: a toast
    ASSERT_TRUE(shows("手机号输入不合法"));
    auto result = driver->execute("back");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_NE(result.message.find("\"验证手机\" closed"), std::string::npos) << result.message;
    run("wait 1");
    EXPECT_FALSE(shows("验证手机"));
}

// The host's phone registers for notifications as the app starts and hands it its device token;
// a notification as long as a push can carry still leaves the alert's buttons to a tap.
TEST_F(ShellScript, TheAppGetsItsDeviceTokenAndALongNotificationCanBeClosed) {
    passTheGuide();
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("Device_token"),
              kit::hexText(kit::PushService::phoneDeviceToken()));
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "新品已到货";  // 5,000 characters
    run("push " + nlohmann::json{{"aps", {{"alert", text}}}, {"type", 2}}.dump());
    run("wait 1");
    shot("long-notification.png");
    ASSERT_TRUE(shows("查看"));
    run("tap 忽略");
    run("idle");
    EXPECT_FALSE(shows("查看"));
}

bool animating(const kit::View& view) {
    if (view.layer().hasEndingAnimations()) return true;
    for (const auto& child : view.subviews())
        if (animating(*child)) return true;
    return false;
}

// A failed call puts the no-network overlay over the login page: its fields can still be read in
// the tree but no longer touched, and the host says so instead of claiming the tap.
TEST_F(ShellScript, ATapOnAFieldUnderTheNoNetworkOverlayIsRefused) {
    passTheGuide();
    openTheLoginPage();
    host->embeddedServer()->script("public/send_auth_code", demo::ScriptedAnswer::droppingConnection());
    askForACode("13800138000");
    ASSERT_TRUE(shows("重新加载"));
    auto result = driver->execute("tap 请输入短信验证码");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("is covered"), std::string::npos) << result.message;
}

TEST_F(ShellScript, IdleWaitsForTheTabIconBounce) {
    passTheGuide();
    run("idle");
    run("tap 购物车");
    run("idle");  // the login page the gate put up for the cart slides in: no touch meanwhile
    run("back");
    run("idle");
    run("tap 附近店铺");
    auto windows = kit::Application::shared().windows();
    auto anyAnimating = [&] {
        return std::any_of(windows.begin(), windows.end(), [](auto& window) { return animating(*window); });
    };
    ASSERT_TRUE(anyAnimating()) << "the tab icon bounces";
    run("idle");
    EXPECT_FALSE(anyAnimating());
}

TEST_F(ShellScript, TheHomeIsKeptBetweenRunsAndFreshStartsANewPhone) {
    passTheGuide();
    std::string salt = host->embeddedServer()->salt();
    start();
    EXPECT_TRUE(shows("首页")) << "the same phone: no guide again";
    start([](sim::Options& options) { options.fresh = true; });
    EXPECT_FALSE(shows("首页")) << "a new phone starts with the guide";
    EXPECT_TRUE(shows("PageControl"));
    EXPECT_EQ(host->embeddedServer()->salt(), salt) << "the settings a server may share stay";
}

// The embedded server keeps its state in the home's Library: the next run finds the customer
// logged in, with the orders placed; a new phone comes with a new server.
TEST_F(ShellScript, TheServersStateIsKeptInTheHomeAndFreshStartsItAnew) {
    passTheGuide();
    openTheLoginPage();
    logIn("13800138000");
    ASSERT_TRUE(User::shareInstance().isLogin());
    host->embeddedServer()->seedOrders(User::shareInstance().user_id(), 1);

    start();
    settleHomeTab();
    run("tap 我的");
    run("wait 1");
    run("tap 订单");
    run("idle");
    EXPECT_FALSE(shows("验证手机")) << "the server still knows the session";
    EXPECT_TRUE(shows("商品数量")) << "the order placed in the last run is listed";

    auto stateFile = folder / "home" / "Library" / sim::Host::kServerStateFile;
    EXPECT_FALSE(qbtest::DemoServerFixture::savedTables(stateFile).empty());
    start([](sim::Options& options) { options.fresh = true; });
    EXPECT_TRUE(qbtest::DemoServerFixture::savedTables(stateFile).empty())
        << "a new server for the new phone";
}

// The stand-alone server as the README runs it: the home's settings give it the salt, and the
// address it prints is what --server takes.
TEST_F(ShellScript, AStandAloneServerSharesTheHomesSettingsAndItsPrintedAddressWorks) {
    demo::DemoServerOptions serverOptions;
    serverOptions.salt =
        demo::SigningSalt::fromSettingsFile(folder / "home" / "Library" / "Preferences" / "settings.json");
    demo::DemoServer server(serverOptions);
    ASSERT_TRUE(server.start().ok());
    start([&](sim::Options& options) { options.serverUrl = server.address(); });
    EXPECT_EQ(host->embeddedServer(), nullptr);

    passTheGuide();
    openTheLoginPage();
    askForACode("13800138000");
    EXPECT_TRUE(server.lastCodeFor("13800138000")) << "the server took the signed request";
    driver.reset();
    host.reset();  // the app goes before its server
}

// Commands come from the prompt's reader thread while answers arrive from the network: an answer
// that lands just before a command must not wait behind it (idle would give up as still busy).
TEST_F(ShellScript, PromptCyclesOfCodeRequestsNeverStall) {
    constexpr int kCycles = 150;
    const std::string phone = "13800000000";
    passTheGuide();
    run("tap 购物车");
    run("wait 1");
    run("tap 请输入手机号");
    run("type " + phone);
    std::string lines;
    // The code button counts down for a minute before it sends again; the field keeps the number.
    for (int i = 0; i < kCycles; ++i)
        lines += "tap 购物车\nwait 61\ntap " + phone + "\ntype " + phone + "\ntap 获取验证码\nidle\n";
    qbtest::TerminalPipe terminal;
    terminal.type(lines);
    terminal.closeInput();
    sim::Console console([this](const sim::Command& command) { return driver->execute(command); }, output);

    EXPECT_EQ(console.runPrompt(terminal.input()), 0);

    std::string log = output.str();
    EXPECT_EQ(log.find("still busy"), std::string::npos) << log;
    EXPECT_EQ(host->embeddedServer()->requestsTo("public/send_auth_code").size(), std::size_t(kCycles));
}

}  // namespace
