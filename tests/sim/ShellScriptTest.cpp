#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "client/app/VornTabBarController.h"
#include "client/core/User.h"
#include "client/core/WeakDictionary.h"
#include "server/DemoServer.h"
#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/Host.h"

using namespace qb;

namespace {

// The real app in the host, on the virtual clock, from a fresh home (so the guide comes first).
class ShellScript : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("quimbrel-shell-test-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        sim::Options options;
        options.appDelegate = "AppDelegate";
        options.virtualClock = true;
        options.home = (folder / "home").string();
        host = std::make_unique<sim::Host>(options);
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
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

    ASSERT_EQ(runScript("tap 附近店铺\nwait 0.5\n"), 0) << output.str();
    ASSERT_EQ(runScript("tap 购物车\nwait 1\n"), 0) << output.str();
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

    run("tap 请输入手机号");
    run("type " + phone);
    run("tap 获取验证码");
    run("idle");
    auto code = host->embeddedServer()->lastCodeFor(phone);
    ASSERT_TRUE(code) << "the server sent no code";
    run("tap 请输入短信验证码");
    run("type " + *code);
    shot("login-filled.png");
    run("tap 确定");
    run("idle");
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
    std::istringstream input(lines);
    sim::Console console([this](const sim::Command& command) { return driver->execute(command); }, output);

    EXPECT_EQ(console.runPrompt(input), 0);

    std::string log = output.str();
    EXPECT_EQ(log.find("still busy"), std::string::npos) << log;
    EXPECT_EQ(host->embeddedServer()->requestsTo("public/send_auth_code").size(), std::size_t(kCycles));
}

}  // namespace
