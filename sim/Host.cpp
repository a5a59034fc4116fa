#include "sim/Host.h"

#include <algorithm>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/Device.h"
#include "kit/base/FileManager.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Application.h"
#include "server/DemoServer.h"
#include "sim/GalleryAppDelegate.h"

namespace sim {

namespace {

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

// "http://host:port" of a URL: where the site's pages and pictures are.
std::string siteOf(const std::string& url) {
    auto scheme = url.find("://");
    auto pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return url.substr(0, pathStart);
}

// Keys of the outside services in their expected shapes; the stand-ins accept any value.
nlohmann::json demoVendorKeys() {
    return {{"map", "demo-map-key"},     {"chat", "0123456789abcdef01234567"}, {"push", "demo-push-key"},
            {"share", "demo-share-key"}, {"wechat", "wx0123456789abcdef"},     {"qq", "1100000000"}};
}

}  // namespace

Host::Host(Options options) : options_(std::move(options)) {}

Host::~Host() {
    kit::Application::shared().reset();
    delegate_.reset();
    kit::RunLoop::main().reset();
    kit::RunLoop::main().useVirtualClock(false);
    if (server_) server_->stop();
    if (temporaryHome_) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

bool Host::start(std::string& error) {
    kit::Bundle::main().addRootPath(QB_ARTWORK_DIR);  // the pictures the build drew
    if (!prepareHome(error)) return false;
    auto settings = readJsonFile(kit::Settings::defaultPath());
    auto salt = settings["sign_salt"].is_string() ? settings["sign_salt"].get<std::string>() : DemoSalt;
    if (!prepareServer(salt, error) || !writeSettings(std::move(settings), salt, error)) return false;
    prepareScreenAndClock();
    return launchDelegate(error);
}

bool Host::writeSettings(nlohmann::json settings, const std::string& salt, std::string& error) {
    settings["server_base"] = serverBase_;
    settings["site_host"] = siteOf(serverBase_);
    settings["sign_salt"] = salt;
    if (!settings.contains("vendor_keys")) settings["vendor_keys"] = demoVendorKeys();
    auto path = kit::Settings::defaultPath();
    if (auto failed = kit::FileManager::writeAtomically(path, settings.dump(2) + "\n")) {
        error = "cannot write " + path.string() + ": " + failed.message();
        return false;
    }
    if (!kit::Settings::load(path)) {
        error = "cannot read back " + path.string();
        return false;
    }
    return true;
}

bool Host::prepareHome(std::string& error) {
    home_ =
        options_.home.empty() && options_.window ? defaultWindowHome() : std::filesystem::path(options_.home);
    temporaryHome_ = home_.empty();
    if (temporaryHome_) home_ = makeTemporaryHome();
    std::error_code failed;
    std::filesystem::create_directories(home_, failed);
    if (failed) {
        error = "cannot make the home folder " + home_.string() + ": " + failed.message();
        return false;
    }
    kit::AppHome::setRoot(home_);
    kit::UserDefaults::standard().reload();
    return true;
}

bool Host::prepareServer(const std::string& salt, std::string& error) {
    if (!options_.serverUrl.empty()) {
        serverBase_ = options_.serverUrl;
        return true;
    }
    try {
        demo::DemoServerOptions serverOptions;
        serverOptions.salt = salt;
        server_ = std::make_unique<demo::DemoServer>(serverOptions);
    } catch (const std::exception& failure) {
        error = std::string("cannot make the demo server: ") + failure.what();
        return false;
    }
    if (!server_->start()) {
        error = "the demo server cannot listen on 127.0.0.1";
        return false;
    }
    serverBase_ = "http://127.0.0.1:" + std::to_string(server_->port());
    return true;
}

void Host::prepareScreenAndClock() {
    kit::Size size = options_.screenSize;
    kit::Device::current().setScreenSize({size.width, size.height});
    kit::Device::current().setScale(options_.scale);
    kit::RunLoop::main().reset();
    kit::RunLoop::main().useVirtualClock(options_.virtualClock);
}

bool Host::launchDelegate(std::string& error) {
    // The gallery lives in this library; registering it here keeps the linker from dropping it.
    kit::registerClass(GalleryAppDelegate::ClassName, [] { return std::make_shared<GalleryAppDelegate>(); });
    delegateName_ = options_.appDelegate;
    if (delegateName_.empty()) {
        auto known = kit::registeredClassNames();
        bool appLinked = std::find(known.begin(), known.end(), "AppDelegate") != known.end();
        delegateName_ = appLinked ? "AppDelegate" : GalleryAppDelegate::ClassName;
    }
    delegate_ = kit::makeObject(delegateName_);
    auto delegate = std::dynamic_pointer_cast<kit::ApplicationDelegate>(delegate_);
    if (!delegate) {
        error = delegate_ ? delegateName_ + " is not an application delegate"
                          : "no class is named " + delegateName_;
        return false;
    }
    auto& application = kit::Application::shared();
    application.reset();
    application.setDelegate(delegate);
    if (!application.launch()) {
        error = delegateName_ + " refused to launch";
        return false;
    }
    return true;
}

std::unique_ptr<kit::CairoCanvas> Host::drawScreen() const {
    auto canvas = std::make_unique<kit::CairoCanvas>(options_.screenSize, options_.scale);
    canvas->clear(kit::Color::black());
    kit::Application::shared().draw(*canvas);
    return canvas;
}

}  // namespace sim
