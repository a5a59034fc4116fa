#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/Host.h"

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

}  // namespace
