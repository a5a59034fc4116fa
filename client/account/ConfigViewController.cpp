/*
 * Runs the settings page: an about row, a cache-size row that clears the cache, and a logout
 * button, each built lazily on first access and added in viewDidLoad. Every tap and button handler
 * holds the page weakly, so a handler that fires after the page is gone does nothing. The cache
 * size is measured on a background queue and posted back to the main loop, which shows it and only
 * then enables the clear tap. Clearing and logging out both ask through a confirm alert whose
 * confirm calls a member function on the page. Logging out calls the server and, once an answer
 * comes, logs the user out, selects the first tab and pops the page.
 */
#include "client/account/ConfigViewController.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "client/account/AboutQuimbrelViewController.h"
#include "client/core/RegistryNames.h"
#include "client/core/ShowHUD.h"
#include "client/core/TabShell.h"
#include "client/core/Tools.h"
#include "client/core/WeakDictionary.h"
#include "client/data/NetWork.h"
#include "client/data/ServerCalls.h"
#include "client/data/User.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/AppHome.h"
#include "kit/base/BackgroundQueue.h"
#include "kit/base/FileManager.h"
#include "kit/base/Format.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

const kit::Color kConfigPageGrey = kit::Color::rgb255(237, 237, 237);
const kit::Color kSizeGrey = kit::Color::rgb255(130, 130, 130);
const kit::Color kLogoutBrown = kit::Color::rgb255(151, 127, 81);
constexpr double kRowHeight = 50;
constexpr double kAboutTop = 80;
constexpr double kCacheTop = 130;
constexpr double kLogoutTop = 200;
constexpr double kTextLeft = 15;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

std::shared_ptr<kit::Label> rowTitle(const char* title) {
    auto label = std::make_shared<kit::Label>(kit::Rect{kTextLeft, 0, 150, kRowHeight});
    label->setText(title);
    label->setFont(kit::Font::systemFont(15));
    label->setTextColor(kit::Color::black());
    return label;
}

}  // namespace

std::string ConfigViewController::cacheFolder() {
    return (kit::AppHome::path(kit::AppHome::Folder::Library) / "Caches" / "default").string();
}

float ConfigViewController::folderSizeAtPath(const std::string& path) {
    if (!kit::FileManager::exists(path)) return 0;
    // For example, 3,145,728 bytes give 3.0.
    return float(double(kit::FileManager::folderSize(path)) / kBytesPerMiB);
}

std::uint64_t ConfigViewController::fileSizeAtPath(const std::string& path) {
    return Tools::fileSizeAtPath(path);
}

std::string ConfigViewController::sizeText(float megabytes) {
    // Two decimals and an "M": 3.0 gives "3.00M" and an empty folder gives "0.00M".
    return kit::format("%.2fM", double(megabytes));
}

// ---- views

std::shared_ptr<kit::View> ConfigViewController::makeRow(const char* title, double top) {
    // Full screen width and 50 high, with the caller's top placing it on the page.
    auto row =
        std::make_shared<kit::View>(kit::Rect{0, top, kit::Screen::main().bounds().width(), kRowHeight});
    row->setBackgroundColor(kit::Color::whiteColor());
    row->setExclusiveTouch(true);
    row->addSubview(rowTitle(title));
    return row;
}

// Each getter builds its object on the first call and returns the same member afterwards, so
// viewDidLoad and later callers work on one instance.
const std::shared_ptr<kit::View>& ConfigViewController::aboutView() {
    if (!aboutView_) {
        aboutView_ = makeRow(kAboutTitle, kAboutTop);
        double width = aboutView_->bounds().width();
        // The arrow sits 14 points from the right edge and is centred in the row: (50 - 26) / 2 =
        // 12.
        auto arrow = std::make_shared<kit::ImageView>(kit::Rect{width - 40, 12, 26, 26});
        arrow->setImage(packageImage("me_arrow"));
        aboutView_->addSubview(arrow);
        // A 1-point grey separator on the row's last line, running from the text's left edge to
        // the row's end.
        auto line = std::make_shared<kit::View>(kit::Rect{kTextLeft, kRowHeight - 1, width - kTextLeft, 1});
        line->setBackgroundColor(kConfigPageGrey);
        aboutView_->addSubview(line);
    }
    return aboutView_;
}

const std::shared_ptr<kit::View>& ConfigViewController::cacheView() {
    if (!cacheView_) {
        cacheView_ = makeRow(kCacheTitle, kCacheTop);
        // Calling the getter here creates the size label, so it already sits inside the row when
        // the size arrives.
        cacheView_->addSubview(cacheLabel());
    }
    return cacheView_;
}

const std::shared_ptr<kit::Label>& ConfigViewController::cacheLabel() {
    if (!cacheLabel_) {
        double width = kit::Screen::main().bounds().width();
        // Right-aligned, so the text ends 20 points from the screen's right edge (width - 150 +
        // 130).
        cacheLabel_ = std::make_shared<kit::Label>(kit::Rect{width - 150, 0, 130, kRowHeight});
        cacheLabel_->setTextAlignment(kit::TextAlignment::Right);
        cacheLabel_->setFont(kit::Font::systemFont(14));
        cacheLabel_->setTextColor(kSizeGrey);
    }
    return cacheLabel_;
}

const std::shared_ptr<kit::Button>& ConfigViewController::logoutButton() {
    if (!logoutButton_) {
        double width = kit::Screen::main().bounds().width();
        // Centred, half the screen wide, 36 high.
        logoutButton_ = std::make_shared<kit::Button>(kit::Rect{width / 4, kLogoutTop, width / 2, 36});
        logoutButton_->setTitle(kLogoutTitle);
        logoutButton_->setTitleColor(kit::Color::whiteColor());
        logoutButton_->setTitleFont(kit::Font::systemFont(15));
        logoutButton_->setBackgroundColor(kLogoutBrown);
        logoutButton_->setExclusiveTouch(true);
        setCornerRadius(*logoutButton_, 5);
    }
    return logoutButton_;
}

std::shared_ptr<kit::TapGestureRecognizer> ConfigViewController::makeTap(
    void (ConfigViewController::*handler)()) {
    // The recognizer is owned by a view of this page, so a strong capture would keep the page
    // alive through its own view.
    auto weak = weakAs<ConfigViewController>();
    return std::make_shared<kit::TapGestureRecognizer>([weak, handler](kit::TapGestureRecognizer&) {
        if (auto page = weak.lock()) ((*page).*handler)();
    });
}

const std::shared_ptr<kit::TapGestureRecognizer>& ConfigViewController::aboutGesture() {
    if (!aboutGesture_) aboutGesture_ = makeTap(&ConfigViewController::handleGestureAboutWe);
    return aboutGesture_;
}

const std::shared_ptr<kit::TapGestureRecognizer>& ConfigViewController::cacheGesture() {
    if (!cacheGesture_) {
        cacheGesture_ = makeTap(&ConfigViewController::handleGestureClearCache);
        // Not before the first size is shown.
        cacheGesture_->setEnabled(false);
    }
    return cacheGesture_;
}

void ConfigViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Shown without animation, as pages reached from the tab bar may have hidden it.
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(false, false);
    view()->setBackgroundColor(kConfigPageGrey);
    setTitle(kTitle);
    view()->addSubview(aboutView());
    view()->addSubview(cacheView());
    view()->addSubview(logoutButton());
    auto weak = weakAs<ConfigViewController>();
    logoutButton()->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->logoutButtonClick();
    });
    aboutView()->addGestureRecognizer(aboutGesture());
    cacheView()->addGestureRecognizer(cacheGesture());
    // Started after the rows are added, since the result writes into the cache label and enables
    // the cache tap.
    checkApplicationCaches();
}

// ---- actions

void ConfigViewController::handleGestureAboutWe() {
    pushViewController(std::make_shared<AboutQuimbrelViewController>(), true);
}

void ConfigViewController::handleGestureClearCache() {
    showQuestion(kClearQuestion, kClearCacheTag, &ConfigViewController::clearApplicationCaches);
}

void ConfigViewController::logoutButtonClick() {
    showQuestion(kLogoutQuestion, kLogoutTag, &ConfigViewController::logoutCurrentlyAccount);
}

void ConfigViewController::showQuestion(const char* message, int tag,
                                        void (ConfigViewController::*confirmed)()) {
    Tools::confirmAlert(
        kAlertTitle, message,
        [weak = weakAs<ConfigViewController>(), confirmed] {
            if (auto page = weak.lock()) ((*page).*confirmed)();
        },
        tag);
}

void ConfigViewController::back() {
    popViewControllerIsShowTabBar(true);
}

// ---- the cache

void ConfigViewController::checkApplicationCaches() {
    auto weak = weakAs<ConfigViewController>();
    // The folder path is computed on the calling thread and copied into the task, so the
    // background side only measures.
    kit::BackgroundQueue::global().async([weak, folder = cacheFolder()] {
        float size = folderSizeAtPath(folder);
        // The page may have gone meanwhile: only the main queue looks.
        kit::RunLoop::main().post([weak, size] {
            if (auto page = weak.lock()) page->showCacheSize(size);
        });
    });
}

void ConfigViewController::showCacheSize(float megabytes) {
    cacheLabel()->setText(sizeText(megabytes));
    cacheGesture()->setEnabled(true);
}

void ConfigViewController::clearApplicationCaches() {
    // The HUD is placed over the window stored under kWindowName; it may not be made, hence the
    // check before hiding it.
    auto hud = ShowHUD::showText(std::nullopt, nullptr, WeakDictionary::objectForKey<kit::View>(kWindowName));
    std::filesystem::path folder = cacheFolder();
    // Runs on the main thread and blocks it until every listed item has been tried.
    for (const auto& item : kit::FileManager::contents(folder, kit::FileManager::Depth::Recursive)) {
        // Items inside a folder removed before are gone already; a link is removed, never followed.
        if (kit::FileManager::exists(folder / item))
            (void)kit::FileManager::remove(folder / item);  // what stays, stays
    }
    // The size is measured again after clearing, so files that could not be removed still show.
    cacheLabel()->setText(sizeText(folderSizeAtPath(folder.string())));
    if (hud) hud->hide();
}

// ---- logging out

void ConfigViewController::logoutCurrentlyAccount() {
    auto weak = weakAs<ConfigViewController>();
    NetWork::call(calls::kUserLogOut, {}, [weak](const CallResult<NoPayload>& result) {
        // With no answer the user stays logged in and the page stays open.
        if (!result.answer()) return;
        // The local logout happens even if the page is gone; the page is needed only for the
        // navigation that follows.
        User::shareInstance().logOut();
        if (auto page = weak.lock()) page->logoutJumpHomePageViewController();
    });
}

void ConfigViewController::logoutJumpHomePageViewController() {
    // The shell goes to the first tab before the pop, which brings the tab bar back.
    if (auto shell = mainTabShell()) shell->setSelectedIndex(0);
    popViewControllerIsShowTabBar(true);
}

}  // namespace qb
