#include "tests/support/AppHarness.h"

#include <random>

#include "kit/base/AppHome.h"
#include "kit/base/Device.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "kit/base/UserDefaults.h"
#include "kit/net/HttpClient.h"
#include "kit/ui/Application.h"

namespace qbtest {

namespace {

std::filesystem::path makeTemporaryHome() {
    std::random_device random;
    auto path = std::filesystem::temp_directory_path() / ("quimbrel-test-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path;
}

void resetPlatform() {
    kit::RunLoop::main().reset();
    kit::UserDefaults::standard().reload();
    kit::Application::shared().reset();
    kit::Device::current().reset();
}

}  // namespace

AppHarness::AppHarness() : home_(makeTemporaryHome()) {
    kit::AppHome::setRoot(home_);
    resetPlatform();
    kit::RunLoop::main().useVirtualClock(true);
    auto& settings = kit::Settings::current();
    settings.set("server_base", serverAddress());
    settings.set("sign_salt", server_.salt());
    settings.set("site_host", serverAddress());
}

AppHarness::~AppHarness() {
    // Answers still in flight must not reach the next test.
    waitForRequests(2.0);
    resetPlatform();
    kit::RunLoop::main().useVirtualClock(false);
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

std::string AppHarness::serverAddress() const {
    return "http://127.0.0.1:" + std::to_string(server_.port());
}

void AppHarness::advance(double seconds) {
    kit::RunLoop::main().advance(seconds);
}

bool AppHarness::runUntil(const std::function<bool()>& done, double realSeconds) {
    return kit::RunLoop::main().runUntil(done, realSeconds);
}

bool AppHarness::waitForRequests(double realSeconds) {
    return runUntil([] { return kit::HttpClient::shared().activity() == 0; }, realSeconds);
}

}  // namespace qbtest
