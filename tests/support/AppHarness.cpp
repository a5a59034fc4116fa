#include "tests/support/AppHarness.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "client/app/AppPackage.h"
#include "kit/base/AppHome.h"
#include "kit/base/BackgroundQueue.h"
#include "kit/base/Bundle.h"
#include "kit/base/Device.h"
#include "kit/base/FileManager.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "kit/base/UserDefaults.h"
#include "kit/net/HttpClient.h"
#include "kit/net/ImageLoader.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Application.h"
#include "tests/support/RsaKeys.h"
#include "tests/support/StandIns.h"

namespace qbtest {

namespace {

void resetPlatform() {
    kit::RunLoop::main().reset();
    kit::UserDefaults::standard().reload();
    kit::Application::shared().reset();
    kit::Device::current().reset();
    resetStandIns();
}

}  // namespace

AppHarness::AppHarness() : bundleRoots_(kit::Bundle::main().rootPaths()) {
    qb::AppPackage::configure();  // as the app starts: its package, its engine, the apps it hands off to
    kit::AppHome::setRoot(home_.path());
    resetPlatform();
    kit::RunLoop::main().useVirtualClock(true);
    auto& settings = kit::Settings::current();
    settings.set("server_base", serverAddress());
    settings.set("sign_salt", server_.salt());
    settings.set("site_host", serverAddress());
    // No merchant until a test sets one up.
    settings.set("payment", nullptr);
    settings.set("payment_key_file", nullptr);
}

void AppHarness::setUpPayment() {
    const auto& merchant = RsaKeys::merchant();
    const auto& platform = RsaKeys::platform();
    auto keyFile = home() / "payment_key";
    if (!kit::FileManager::writeAtomically(keyFile, merchant.privateBase64 + "\n").ok())
        throw std::runtime_error("cannot write the payment key file");
    auto& settings = kit::Settings::current();
    settings.set("payment_key_file", keyFile.string());
    settings.set("payment", {{"partner", kPartner},
                             {"seller_id", kSeller},
                             {"app_id", kWalletAppId},
                             {"notify_url", serverAddress() + "/pay/alipay_notify"},
                             {"show_url", kShowHost}});
    kit::WalletClient::shared().configure({"AlipayQuimbrel", merchant.publicPem, platform.privatePem});
    server_.server().setWalletPublicKey(platform.publicPem);
}

AppHarness::~AppHarness() {
    // Answers still in flight must not reach the next test: their requests end with this one.
    kit::ImageLoader::shared().cancelAll();
    kit::HttpClient::shared().cancelAll();
    resetPlatform();
    kit::RunLoop::main().useVirtualClock(false);
    auto& bundle = kit::Bundle::main();
    if (!bundleRoots_.empty()) bundle.setRootPath(bundleRoots_.front());
    for (const auto& root : bundleRoots_) bundle.addRootPath(root);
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

bool AppHarness::waitForBackgroundWork(double realSeconds) {
    // The queue runs its tasks in order and the loop its posts: once this mark is back, so is
    // everything given to the queue before it.
    auto back = std::make_shared<std::atomic<bool>>(false);
    kit::BackgroundQueue::global().async([back] { kit::RunLoop::main().post([back] { *back = true; }); });
    return runUntil([&] { return back->load(); }, realSeconds);
}

}  // namespace qbtest
