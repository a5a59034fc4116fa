#include "sim/Host.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <random>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include "client/app/AppPackage.h"
#include "client/cart/PayManger.h"
#include "client/core/QBLocationServie.h"
#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/Dates.h"
#include "kit/base/Device.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "kit/base/UserDefaults.h"
#include "kit/base/WallClock.h"
#include "kit/gfx/FontLibrary.h"
#include "kit/net/HttpClient.h"
#include "kit/net/ImageLoader.h"
#include "kit/services/InstalledApps.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Application.h"
#include "kit/ui/WebEngineModule.h"
#include "server/DemoServer.h"
#include "server/StateStore.h"
#include "sim/GalleryAppDelegate.h"
#include "sim/PaymentKeys.h"
#include "sim/StatusBar.h"

namespace sim {

namespace {

// After the start, when the first frame is on screen.
constexpr double kWebEngineDelay = 0.5;

std::filesystem::path makeTemporaryHome() {
    std::random_device random;
    auto path = std::filesystem::temp_directory_path() / ("quimbrel-sim-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path;
}

std::filesystem::path defaultWindowHome() {
    const char* user = std::getenv("HOME");
    return user && *user ? std::filesystem::path(user) / ".quimbrel-sim" : std::filesystem::path();
}

nlohmann::json readJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    auto values = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    return values.is_object() ? values : nlohmann::json::object();
}

constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Whether the file at `path` holds exactly `text` and its owner alone can read it.
bool holdsPrivately(const std::filesystem::path& path, const std::string& text) {
    std::error_code failed;
    auto permissions = std::filesystem::status(path, failed).permissions();
    return !failed && permissions == kOwnerOnly && kit::FileManager::readFile(path).valueOr("") == text;
}

// "http://host:port" of a URL: where the site's pages and pictures are.
std::string siteOf(const std::string& url) {
    auto scheme = url.find("://");
    auto pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return url.substr(0, pathStart);
}

// A signing salt of its own for each new home: 20 lower-case letters and digits from the system's
// random source (bytes past the last whole multiple of 36 are dropped, so every character is as likely).
kit::Result<std::string> newSalt() {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kLength = 20;
    constexpr unsigned kUsable = 256 / kAlphabet.size() * kAlphabet.size();
    std::string salt;
    while (salt.size() < kLength) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof bytes) != 1) return kit::Error("no random bytes for a salt");
        for (unsigned char byte : bytes)
            if (byte < kUsable && salt.size() < kLength) salt += kAlphabet[byte % kAlphabet.size()];
    }
    return salt;
}

// Removes what lies in `folder` except the file `kept` (and the folders leading to it).
void removeAllBut(const std::filesystem::path& folder, const std::filesystem::path& kept,
                  std::error_code& failed) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        auto towardsKept = kept.lexically_relative(entry.path());
        if (towardsKept == ".") continue;
        if (!towardsKept.empty() && *towardsKept.begin() != "..")
            removeAllBut(entry.path(), kept, failed);
        else
            std::filesystem::remove_all(entry.path(), failed);
        if (failed) return;
    }
}

// Empties a kept home for a new phone: only the app's own folders, whatever else lies there. The
// host's settings stay: a new phone still talks to the same server, with the same salt.
void wipeAppFolders(const std::filesystem::path& home, const std::filesystem::path& settings,
                    std::error_code& failed) {
    for (const char* folder : {"Documents", "Library", "tmp"}) {
        if (!std::filesystem::exists(home / folder)) continue;
        removeAllBut(home / folder, settings, failed);
        if (failed) return;
    }
}

// Keys of the outside services in their expected shapes; the stand-ins accept any value.
nlohmann::json demoVendorKeys() {
    return {{"map", "demo-map-key"},     {"chat", "0123456789abcdef01234567"}, {"push", "demo-push-key"},
            {"share", "demo-share-key"}, {"wechat", "wx0123456789abcdef"},     {"qq", "1100000000"}};
}

// The wallet merchant's values in their expected shapes.
nlohmann::json demoMerchant() {
    return {{"partner", "2088000000000001"},
            {"seller_id", "pay@quimbrel.test"},
            {"app_id", "2016000000000001"},
            {"show_url", "m.wallet.test"}};
}

}  // namespace

Host::Host(Options options) : options_(std::move(options)) {}

std::string Host::delegateNameFor(const Options& options) {
    if (!options.appDelegate.empty()) return options.appDelegate;
    auto known = kit::registeredClassNames();
    bool appLinked = std::find(known.begin(), known.end(), "AppDelegate") != known.end();
    return appLinked ? "AppDelegate" : GalleryAppDelegate::kClassName;
}

std::string Host::appName() {
    // Before the host starts, too: the window is titled before it opens.
    qb::AppPackage::configure();
    return kit::Bundle::main().infoString("CFBundleDisplayName");
}

Host::~Host() {
    // First, so that no code listener posts to a loop being torn down, and the keys' step, posted by
    // now, is dropped with the loop's tasks.
    stopServerAndKeys();
    kit::InstalledApps::shared().onHandOff = nullptr;
    // Loads still running (pictures, as a rule) end here: no completion of them reaches the pages
    // being torn down, nor a host made after this one in the same process.
    kit::ImageLoader::shared().cancelAll();
    kit::HttpClient::shared().cancelAll();
    // The shared location service would otherwise wait for the timers the reset drops.
    qb::QBLocationServie::sharedLocationService().reset();
    kit::Application::shared().reset();
    delegate_.reset();
    kit::RunLoop::main().reset();
    kit::RunLoop::main().useVirtualClock(false);
    server_.reset();  // closes its state file, which lies in the home
    removeTemporaryHome();
}

void Host::stopServerAndKeys() {
    if (server_) server_->stop();
    if (paymentKeys_.valid()) paymentKeys_.wait();
}

void Host::removeTemporaryHome() {
    if (!temporaryHome_) return;
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

void Host::finishBeforeExit() {
    stopServerAndKeys();
    server_.reset();
    removeTemporaryHome();
}

kit::Result<void> Host::start() {
    // First: the package names the home's defaults file.
    qb::AppPackage::configure();
    // The first text, the first date and the screen's buffer cost tens of milliseconds of loading
    // and fresh memory: that goes on beside the home's, the server's and the app's set-up.
    kit::FontLibrary::loadInBackground();
    dateFormats_ = std::jthread([] { (void)kit::formatDate(0, "HH:mm"); });
    screenMade_ = std::async(std::launch::async, [size = options_.screenSize, scale = options_.pixelScale()] {
        return std::make_unique<kit::CairoCanvas>(size, scale);
    });
    KIT_TRY(prepareHome());
    // The home's settings keep the salt they were made with: the stand-alone server reads it there.
    auto settings = readJsonFile(kit::Settings::defaultPath());
    auto& salt = settings["sign_salt"];
    if (!salt.is_string() || salt.get<std::string>().empty()) salt = KIT_TRY(newSalt());
    KIT_TRY(prepareServer(salt.get<std::string>()));
    KIT_TRY(writeSettings(settings));
    prepareScreenAndClock();
    KIT_TRY(launchDelegate());
    // A new home's two key pairs took most of the processor time of its start, and nothing pays before
    // the app is on screen: they are made once the main loop turns, after the first frame.
    kit::RunLoop::main().post([this, settings = std::move(settings)]() mutable {
        preparePaymentInBackground(std::move(settings));
    });
    // On real time the browser engine starts a moment after the first frame, so that the first web
    // page opens warm; on the virtual clock (scripts of tests) the first web page starts it.
    if (!options_.virtualClock) kit::RunLoop::main().after(kWebEngineDelay, kit::WebEngineModule::prepare);
    return {};
}

void Host::preparePaymentInBackground(nlohmann::json settings) {
    paymentKeys_ = std::async(std::launch::async, [this, settings = std::move(settings)]() mutable {
        auto keys = PaymentKeys::prepare(home_ / kPaymentKeyFolder);
        kit::RunLoop::main().post([this, settings = std::move(settings), keys = std::move(keys)]() mutable {
            preparePayment(settings, keys);
            if (auto written = writeSettings(std::move(settings)); !written.ok())
                kit::log("host: " + written.error().message);
        });
    });
}

void Host::preparePayment(nlohmann::json& settings, const kit::Result<PaymentKeys>& prepared) {
    if (!prepared.ok()) {
        kit::log("host: " + prepared.error().message);
        kit::log("host: no payment keys: the wallet cannot be paid");
        return;
    }
    const auto& keys = prepared.value();
    settings["payment_key_file"] = keys.merchantKeyFile.string();
    // A stand-alone server given these settings checks the wallet's notices with it, as the embedded one
    // does.
    settings["wallet_public_key_file"] = keys.platformPublicKeyFile.string();
    auto& payment = settings["payment"];
    if (!payment.is_object()) payment = demoMerchant();
    payment["notify_url"] = siteOf(serverBase_) + "/pay/alipay_notify";
    kit::WalletClient::shared().configure(
        {qb::PayManger::kAppScheme, keys.merchantPublicPem, keys.platformPrivatePem});
    if (server_) server_->setWalletPublicKey(keys.platformPublicPem);
}

kit::Result<void> Host::writeSettings(nlohmann::json settings) {
    settings["server_base"] = serverBase_;
    settings["site_host"] = siteOf(serverBase_);
    if (!settings.contains("vendor_keys")) settings["vendor_keys"] = demoVendorKeys();
    if (!settings.contains("company_name")) settings["company_name"] = "Quimbrel零食连锁有限公司";
    if (!settings.contains("wechat_account")) settings["wechat_account"] = "quimbrel_shop";
    auto path = kit::Settings::defaultPath();
    std::string text = settings.dump(2) + "\n";
    // A kept home starts with the settings it has: a file that already says this is not written again.
    if (!holdsPrivately(path, text)) {
        auto written = kit::FileManager::writeAtomically(path, text);
        if (!written.ok()) return written.error().prefixed("cannot write " + path.string() + ": ");
        // The salt is a secret between app and server: the owner alone reads the file.
        std::error_code failed;
        std::filesystem::permissions(path, kOwnerOnly, failed);
        if (failed) return kit::Error("cannot write " + path.string() + ": " + failed.message(), failed);
    }
    if (!kit::Settings::load(path)) return kit::Error("cannot read back " + path.string());
    return {};
}

kit::Result<void> Host::prepareHome() {
    home_ =
        options_.home.empty() && options_.window ? defaultWindowHome() : std::filesystem::path(options_.home);
    temporaryHome_ = home_.empty();
    if (temporaryHome_) home_ = makeTemporaryHome();
    std::error_code failed;
    std::filesystem::create_directories(home_, failed);
    if (failed)
        return kit::Error("cannot make the home folder " + home_.string() + ": " + failed.message(), failed);
    kit::AppHome::setRoot(home_);
    if (options_.fresh && !temporaryHome_) {
        // A server that holds the home's state file (one running on its own) keeps it: nothing is wiped.
        demo::LockedFile held;
        auto stateFile = kit::AppHome::path(kit::AppHome::Folder::Library, kServerStateFile);
        if (auto free = demo::StateStore::hold(held, stateFile); !free.ok())
            return free.error().prefixed("cannot start a new phone: ");
        wipeAppFolders(home_, kit::Settings::defaultPath(), failed);
    }
    if (failed)
        return kit::Error("cannot empty the home folder " + home_.string() + ": " + failed.message(), failed);
    kit::UserDefaults::standard().reload();
    return {};
}

kit::Result<void> Host::prepareServer(const std::string& salt) {
    if (!options_.serverUrl.empty()) {
        serverBase_ = options_.serverUrl;
        return {};
    }
    demo::DemoServerOptions serverOptions;
    serverOptions.salt = salt;
    serverOptions.stateFile = kit::AppHome::path(kit::AppHome::Folder::Library, kServerStateFile);
    auto made = demo::DemoServer::make(serverOptions);
    if (!made.ok()) return made.error().prefixed("cannot make the demo server: ");
    server_ = std::move(made).value();
    showSentCodes();
    if (auto started = server_->start(); !started.ok()) return started.error().prefixed("the demo server ");
    serverBase_ = server_->address();
    return {};
}

void Host::showSentCodes() {
    server_->setCodeListener([sink = noticeSink_](const std::string& phone, const std::string& code) {
        kit::RunLoop::main().post([sink, line = "短信 " + phone + ": " + code] {
            if (*sink) (*sink)(line);
        });
    });
}

void Host::showHandOffs() {
    kit::InstalledApps::shared().onHandOff = [sink = noticeSink_](const kit::HandOff& handOff) {
        if (*sink) (*sink)("hand-off to " + handOff.app + ": " + handOff.subject);
    };
}

void Host::prepareScreenAndClock() {
    kit::Size size = options_.screenSize;
    kit::Device::current().setScreenSize({size.width, size.height});
    kit::Device::current().setScale(options_.pixelScale());
    kit::RunLoop::main().reset();
    kit::RunLoop::main().useVirtualClock(options_.virtualClock);
}

kit::Result<void> Host::launchDelegate() {
    // The gallery lives in this library; registering it here keeps the linker from dropping it.
    kit::registerClass(GalleryAppDelegate::kClassName, [] { return std::make_shared<GalleryAppDelegate>(); });
    delegateName_ = delegateNameFor(options_);
    delegate_ = kit::makeObject(delegateName_);
    auto delegate = std::dynamic_pointer_cast<kit::ApplicationDelegate>(delegate_);
    if (!delegate)
        return kit::Error(delegate_ ? delegateName_ + " is not an application delegate"
                                    : "no class is named " + delegateName_);
    auto& application = kit::Application::shared();
    application.reset();
    // The phone every demo assumes: the other apps the app hands over to are installed.
    kit::InstalledApps::shared().attach(application);
    showHandOffs();
    application.setDelegate(delegate);
    if (!application.launch()) return kit::Error(delegateName_ + " refused to launch");
    return {};
}

kit::CairoCanvas& Host::drawScreen() {
    if (!screen_)
        screen_ = screenMade_.valid()
                      ? screenMade_.get()
                      : std::make_unique<kit::CairoCanvas>(options_.screenSize, options_.pixelScale());
    kit::CairoCanvas& canvas = *screen_;
    canvas.clear(kit::Color::black());
    auto& application = kit::Application::shared();
    application.draw(canvas);
    if (!application.isStatusBarHidden())
        StatusBar::draw(canvas, options_.screenSize.width, application.statusBarStyle(),
                        kit::WallClock::now());
    return canvas;
}

}  // namespace sim
