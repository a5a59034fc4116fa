/*
 * Stateless helpers shared by pages: panels on the main window, alerts, device and file queries,
 * timestamps, cache clearing and geocoding. Each panel call looks up the window in WeakDictionary
 * again, so it does nothing when none is registered. Cache clearing runs on one function-static
 * jthread that each new call replaces, and its callback is posted back to the main run loop.
 * Geocoding keeps its search object alive through a shared self-reference until the answer
 * arrives. Found, not found and refused all pass through answerGeocoding.
 */
#include "client/core/Tools.h"

#include <string_view>
#include <thread>
#include <utility>

#include "client/core/RegistryNames.h"
#include "client/core/ShowHUD.h"
#include "client/core/WeakDictionary.h"
#include "client/data/NetString.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/Dates.h"
#include "kit/base/Device.h"
#include "kit/base/FileManager.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/base/WallClock.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/MapService.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

// The thread that clears the caches; owned here so that it is always joined.
std::jthread& cacheCleaner() {
    static std::jthread worker;
    return worker;
}

std::shared_ptr<kit::Window> mainWindow() {
    return WeakDictionary::objectForKey<kit::Window>(kWindowName);
}

// Unreserved characters stay, everything else becomes %XX.
std::string escapedForURL(std::string_view text) {
    static constexpr std::string_view kUnreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    // percentEncoded asks the predicate about each byte; one outside the set is escaped, so "+86
    // 10" comes out as "%2B86%2010".
    return percentEncoded(
        text, [](unsigned char c) { return kUnreserved.find(char(c)) != std::string_view::npos; });
}

// A HUD over the whole window that leaves it once hidden.
std::shared_ptr<kit::Hud> windowHud(kit::Window& window) {
    auto hud = std::make_shared<kit::Hud>(window);
    // Set before the panel is added, so hiding it also detaches it and repeated messages do not
    // pile up views on the window.
    hud->setRemoveFromSuperViewOnHide(true);
    window.addSubview(hud);
    return hud;
}

constexpr double kAddressToastSeconds = 3.0;
// What a request the geocoder would not take is logged as.
constexpr int kRefusedError = -1;

void showAddressNotFound() {
    // The toast sits over the tab shell's view; when no shell is registered, no view is passed.
    auto shell = WeakDictionary::objectForKey<kit::ViewController>(kTabShellName);
    ShowHUD::showOnlyCustomInfoWithString(
        Tools::kAddressNotFound, [](ShowHUD&) {}, kAddressToastSeconds, shell ? shell->view() : nullptr);
}

// "Not found" is no result rather than an error; a refused request is an error.
void answerGeocoding(const kit::GeoCodeResult& result, int error,
                     const std::function<void(kit::Coordinate)>& block) {
    // Success hands the result's location to the block, if any, and shows no toast.
    if (error == kit::MapSearchNoError) {
        if (block) block(result.location);
        return;
    }
    // Any code other than success and not-found is logged before the same toast; this includes
    // kRefusedError.
    if (error != kit::MapSearchResultNotFound) kit::log(kit::format("An error occurred = %d", error));
    showAddressNotFound();
}

}  // namespace

std::shared_ptr<kit::View> Tools::createLine() {
    auto line = std::make_shared<kit::View>(kit::Rect(0, 0, kit::Screen::main().bounds().width(), 0.5));
    line->setBackgroundColor(colorWithHexString("d8d8d8"));
    return line;
}

void Tools::hiddenKeyboard() {
    // With no key window there is nothing to dismiss.
    if (auto window = kit::Application::shared().keyWindow())
        window->endEditing(kit::View::EndEditing::Force);
}

void Tools::callPhoneWithNum(const std::string& num) {
    kit::Application::shared().openURL("tel://" + escapedForURL(num));
}

std::string Tools::deviceVersion() {
    static const std::pair<const char*, const char*> kNames[] = {
        {"iPhone1,1", "iPhone 1G"},   {"iPhone1,2", "iPhone 3G"},        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},    {"iPhone3,2", "Verizon iPhone 4"}, {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,2", "iPhone 5"},    {"iPhone6,2", "iPhone 5S"},        {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"}, {"iPod3,1", "iPod Touch 3G"},      {"iPod4,1", "iPod Touch 4G"},
        {"iPad1,1", "iPad"},          {"iPad2,1", "iPad 2 (WiFi)"},      {"iPad2,2", "iPad 2 (GSM)"},
        {"iPad2,3", "iPad 2 (CDMA)"}, {"iPad3,4", "iPad 4 (WiFi)"},      {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    };
    std::string model = kit::Device::current().modelIdentifier();
    for (auto& [identifier, name] : kNames)
        if (model == identifier) return name;
    return model;
}

std::string Tools::getApplicationVersion() {
    return kit::Bundle::main().infoString("CFBundleShortVersionString");
}

std::uintmax_t Tools::fileSizeAtPath(const std::string& path) {
    return kit::FileManager::fileSize(path).value_or(0);
}

float Tools::folderSizeAtPath(const std::string& path) {
    if (!kit::FileManager::exists(path)) return 0;
    std::uintmax_t total = 0;
    for (auto& item : kit::FileManager::contents(path, kit::FileManager::Depth::Recursive))
        total += fileSizeAtPath((std::filesystem::path(path) / item).string());
    // The sum stays an integer and is converted once: 3,145,728 bytes give 3.0 MiB.
    return float(double(total) / (1024.0 * 1024.0));
}

void Tools::showHUD(const std::string& text) {
    auto window = mainWindow();
    // The message is suppressed only by exact comparison with kHiddenMessage; any other text,
    // empty included, is shown.
    if (!window || text == kHiddenMessage) return;
    auto hud = windowHud(*window);
    hud->setColor(kit::Color::rgb255(29, 39, 39, 0.7));
    hud->setCustomView(std::make_shared<kit::ImageView>(packageImage("检测更新表情.png")));
    hud->setMode(kit::HudMode::CustomView);
    hud->setLabelText(text);
    // A message, not a wall: taps reach the page under it.
    hud->setUserInteractionEnabled(false);
    hud->show(true);
    // Shown with animation, then hidden after 1.5 s; because it detaches on hide, nothing is left
    // behind.
    hud->hide(true, 1.5);
}

std::shared_ptr<kit::Hud> Tools::showProgressWithTitle(const std::optional<std::string>& text) {
    auto window = mainWindow();
    // Null without a main window; hiddenProgress accepts that null.
    if (!window) return nullptr;
    auto hud = windowHud(*window);
    hud->setMode(kit::HudMode::Indeterminate);
    // An absent text and an empty one both fall back to kDefaultProgressTitle.
    hud->setLabelText(text && !text->empty() ? *text : kDefaultProgressTitle);
    hud->show(true);
    return hud;
}

void Tools::hiddenProgress(const std::shared_ptr<kit::Hud>& hud) {
    // The panel removes itself on hide, so this also takes it out of the window.
    if (hud) hud->hide(true);
}

void Tools::alertViewShow(const std::string& message) {
    kit::View::make<kit::Alert>("提示", message, "确定")->show();
}

void Tools::confirmAlert(const std::string& title, const std::string& message,
                         std::function<void()> onConfirm, int tag) {
    auto alert = kit::View::make<kit::Alert>(title, message, "取消");
    alert->addButton("确定", std::move(onConfirm));
    alert->setTag(tag);
    alert->show();
}

kit::Rect Tools::labelFrameForString(const kit::Label& label) {
    kit::Rect frame = label.frame();
    kit::TextLayoutOptions options;
    // Only the height is measured; the width stays the frame's, and the label's own font and line
    // spacing are used.
    options.maxWidth = frame.width();
    options.lineSpacing = label.lineSpacing();
    frame.size.height = kit::measureText(label.text(), label.font(), options).height;
    return frame;
}

std::string Tools::getCurrentTimeString() {
    return kit::formatDate(kit::WallClock::now(), "yyyyMMddHHmmss");
}

std::string Tools::currentTimeString() {
    return kit::formatDate(kit::WallClock::now(), "yyyy-MM-dd HH:mm:ss");
}

std::string Tools::getPathByFileName(const std::string& name, const std::string& ofType) {
    return kit::AppHome::documents(name + "." + ofType).string();
}

void Tools::clearDisk(std::function<void()> done) {
    // Resolved on the calling thread, so the worker only touches its copy of the path.
    std::filesystem::path caches = kit::AppHome::caches();
    auto& mainLoop = kit::RunLoop::main();
    // Assigning joins the worker before; the last one is joined at exit, before the run loop goes.
    cacheCleaner() = std::jthread([caches, done = std::move(done), &mainLoop] {
        for (auto& item : kit::FileManager::contents(caches))
            static_cast<void>(kit::FileManager::remove(caches / item));  // what stays, stays
        // Posted, not called, so `done` runs on the main loop rather than on the worker.
        if (done) mainLoop.post(done);
    });
}

void Tools::locationWith(const std::string& address, const std::function<void(kit::Coordinate)>& withBlock) {
    auto search = std::make_shared<kit::GeoCodeSearch>();
    // The search keeps itself until it has answered, and is let go on the next turn (it is
    // delivering the answer when it lets go).
    auto self = std::make_shared<std::shared_ptr<kit::GeoCodeSearch>>(search);
    search->onGeoCodeResult = [self, withBlock](const kit::GeoCodeResult& result, int error) {
        // Moving the pointer out of *self breaks the cycle. The posted empty task holds the search
        // until a later main-loop turn, after this callback has returned.
        kit::RunLoop::main().post([done = std::move(*self)] {});
        answerGeocoding(result, error, withBlock);
    };
    // A refused request gets no callback, so the self-reference is dropped here and the refusal
    // takes the same path as an error.
    if (!search->geoCode({}, address)) {
        self->reset();
        answerGeocoding({}, kRefusedError, withBlock);
    }
}

bool Tools::saveIconImage(const kit::Image& image) {
    // When encoding gives nothing, nothing is written and false is returned.
    auto bytes = image.encodeJPEG(0.85);
    if (!bytes) return false;
    std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Written atomically, so a reader never sees a half-written icon.
    return kit::FileManager::writeAtomically(userIconpath(), data).ok();
}

std::optional<kit::Image> Tools::iconImage() {
    return kit::Image::fromFile(userIconpath());
}

std::string Tools::userIconpath() {
    // Built from the app root directly, not through AppHome::documents as getPathByFileName is.
    return (kit::AppHome::root() / "Documents" / "icon.jpg").string();
}

}  // namespace qb
