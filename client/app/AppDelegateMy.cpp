// Start-up and windows of the application delegate.
#include <array>
#include <future>
#include <optional>
#include <string_view>

#include "client/app/AppDelegate.h"
#include "client/app/GuidePageController.h"
#include "client/core/PageByName.h"
#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "client/data/AppSettings.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/File.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/ChatService.h"
#include "kit/services/MapService.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// One row per tab of the shell, in tab order; customizeTabBarForController pairs the tab bar's
// items with rows by index, so a row's position is its item's index.
struct Tab {
    const char* className;
    const char* title;
    const char* unselectedSuffix;
    const char* selectedColor;  // null: the delegate's shared selected title attributes
};

// Five tabs with the home page first. The second and fourth tabs use "-pre" as the unselected
// suffix as well, so both their pictures have the same name, and they carry their own selected
// colour "ff6569".
constexpr std::array<Tab, 5> kTabs{{
    {kHomePage, "首页", "-nor", nullptr},
    {kNearbyShopsPage, "附近店铺", "-pre", "ff6569"},
    {kShoppingCartPage, "购物车", "-nor", nullptr},
    {kMyShopPage, "我的店铺", "-pre", "ff6569"},
    {kUserCenterPage, "我的", "-nor", nullptr},
}};

// Builds a 12-point system font with the colour that colorWithHexString makes from a hex string
// without "#", such as "339966".
kit::TextAttributes titleAttributes(const char* hexColor) {
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(12);
    attributes.foregroundColor = colorWithHexString(hexColor);
    return attributes;
}

// Falls back to a plain ViewController when makePage knows no class by that name. The shell
// therefore always gets five stacks, and the index pairing with kTabs holds.
std::shared_ptr<kit::ViewController> makeTabPage(const char* className) {
    auto page = makePage(className);
    if (!page) kit::log(std::string("no page class ") + className);
    return page ? page : std::make_shared<kit::ViewController>();
}

// The guide's first page, decoded into the package pictures that the guide takes it from.
std::optional<kit::Image> guidePicture() {
    // pictureName(0) is "1.jpg", the same picture GuidePageController::showPicture(0) reads for
    // the guide's first page.
    return packageImage(GuidePageController::pictureName(0));
}

// The splash picture the home page stored: the still one wins over the animated one.
std::optional<kit::Image> storedSplashPicture() {
    // The PNG key is tried first, so when both files exist the PNG is returned. When neither
    // exists the result is none, and showSplash then adds nothing.
    for (const char* name : {kSplashPngKey, kSplashGifKey}) {
        auto file = File::pathWithFoldType(name, File::Documents);
        if (File::exist(file)) return kit::Image::fromFile(File::path(file));
    }
    return std::nullopt;
}

}  // namespace

// The order matters: downloads and the vendor services start first, then the first picture is read
// on its own thread while the window and tabs are built. The main window is made visible only on
// the splash path; on the guide path it stays hidden until GuidePageController::showApp.
void AppDelegate::initWindow() {
    downLoading();
    thirdComponentInitializing();
    bool guideSeen = kit::UserDefaults::standard().boolForKey(kGuideSeenKey);
    // The first picture on screen, the splash or the guide's first page, is read beside the building
    // of the tabs.
    auto firstPicture = std::async(std::launch::async, guideSeen ? storedSplashPicture : guidePicture);
    // The window covers the main screen and is stored under kWindowName. setupViewControllers
    // needs window_ set, because it makes the shell the window's root.
    window_ = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    storeToWeakDictionaryWithKey(window_, kWindowName);
    window_->setBackgroundColor(kit::Color::whiteColor());
    setupViewControllers();
    if (!guideSeen) {
        // The picture itself is not used here; waiting only makes the guide appear after its first
        // picture has been decoded once.
        firstPicture.wait();
        showGuide();
        return;
    }
    window_->makeKeyAndVisible();
    // get() blocks until the stored splash has been read; when neither splash file exists,
    // showSplash gets none and shows nothing.
    showSplash(firstPicture.get());
}

void AppDelegate::thirdComponentInitializing() {
    auto& map = kit::MapService::shared();
    // Both vendor callbacks hold only a weak pointer, so they never keep the delegate alive and do
    // nothing once it is gone.
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    map.onNetworkState = [weak](int state) {
        if (auto self = weak.lock()) self->onGetNetworkState(state);
    };
    // A map start failure is only logged; start-up goes on without the map service.
    if (!map.start(AppSettings().vendorKey("map"))) kit::log("baiduMap Manager start failed!");
    // A refused key is not fatal: the app starts without customer-service chat.
    auto exceptions = [weak](int status, const std::string& desc) {
        if (auto self = weak.lock()) self->receivedExpcetionStatus(status, desc);
    };
    (void)kit::ChatService::shared().start(AppSettings().vendorKey("chat"), exceptions);
}

// Each tab page gets its own navigation stack. The home page is also stored under kHomePage, and
// this can be the fallback ViewController when its class is missing. The shell is stored under
// kTabShellName, and its items are styled before it becomes the window's root.
void AppDelegate::setupViewControllers() {
    std::vector<std::shared_ptr<kit::ViewController>> stacks;
    for (const Tab& tab : kTabs) {
        auto page = makeTabPage(tab.className);
        // Compares the text, not the pointer, so a home-page name that equals kHomePage but sits
        // at another address still matches.
        if (std::string_view(tab.className) == kHomePage) storeToWeakDictionaryWithKey(page, kHomePage);
        stacks.push_back(std::make_shared<kit::NavigationController>(page));
    }
    auto controller = std::make_shared<VornTabBarController>();
    controller->setViewControllers(std::move(stacks));
    storeToWeakDictionaryWithKey(controller, kTabShellName);
    customizeTabBarForController(*controller);
    window_->setRootViewController(controller);
}

// Stops at the shorter of the items and kTabs, so a bar with more or fewer than five items never
// indexes past kTabs.
void AppDelegate::customizeTabBarForController(VornTabBarController& controller) {
    const auto& items = controller.tabBar()->items();
    for (std::size_t i = 0; i < items.size() && i < kTabs.size(); ++i)
        setVornTabBarItem(*items[i], kTabs[i].title, i);
}

// index must be below kTabs.size(). For example, "首页" selected shows "首页-pre" and unselected
// "首页-nor", while "附近店铺" uses "附近店铺-pre" for both. The selected title takes the row's colour, or
// "339966" when the row has none.
void AppDelegate::setVornTabBarItem(VornTabBarItem& item, const std::string& title, std::size_t index) {
    const Tab& tab = kTabs[index];
    item.setTitle(title);
    item.setFinishedSelectedImage(packageImage(title + "-pre"), packageImage(title + tab.unselectedSuffix));
    item.setUnselectedTitleAttributes(unselectedTitleAttributes());
    item.setSelectedTitleAttributes(tab.selectedColor ? titleAttributes(tab.selectedColor)
                                                      : selectedTitleAttributes());
    // The RGB parts are fractions of 1. The badge is shifted 7 points left and 2 points up.
    item.badgeBackgroundColor = kit::Color::rgb(0.945, 0.082, 0.31);
    item.badgePositionAdjustment = {-7, -2};
}

kit::TextAttributes AppDelegate::selectedTitleAttributes() const {
    return titleAttributes("339966");
}

kit::TextAttributes AppDelegate::unselectedTitleAttributes() const {
    return titleAttributes("666666");
}

// The guide lives in a second full-screen window above the main one. guideWindow_ keeps it alive
// until showApp hides it and clears it.
void AppDelegate::showGuide() {
    guideWindow_ = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    guideWindow_->setRootViewController(std::make_shared<GuidePageController>());
    guideWindow_->makeKeyAndVisible();
    guideWindow_->setBackgroundColor(kit::Color::whiteColor());
}

// A picture with more than one frame is played as an animation over its own duration. The splash
// covers the window, lets touches through to the window below, and is kept in splashView_. After
// kSplashStill it grows and fades over kSplashFade, then removes itself.
void AppDelegate::showSplash(const std::optional<kit::Image>& picture) {
    if (!picture) return;
    auto splash = std::make_shared<kit::ImageView>(*picture);
    if (picture->frameCount() > 1) {
        std::vector<kit::Image> frames;
        for (std::size_t i = 0; i < picture->frameCount(); ++i) frames.push_back(picture->frame(i));
        splash->setAnimationImages(std::move(frames));
        splash->setAnimationDuration(picture->duration());
        splash->startAnimating();
    }
    kit::Rect bounds = window_->bounds();
    splash->setFrame(bounds);
    splash->setUserInteractionEnabled(false);
    window_->addSubview(splash);
    splashView_ = splash;
    // The closure copies the splash pointer, so the view stays alive until its completion removes
    // it, even if splashView_ changes.
    kit::RunLoop::main().after(kSplashStill, [splash, bounds] {
        double w = bounds.width(), h = bounds.height();
        kit::View::animate(
            kSplashFade,
            [&] {
                // The frame doubles the window size about the same centre; on a 375×667 window it
                // is {-187.5, -333.5, 750, 1334}.
                splash->setFrame({-w / 2, -h / 2, 2 * w, 2 * h});
                splash->setAlpha(0.6);
            },
            [splash](bool) { splash->removeFromSuperview(); });
    });
}

// The state is only logged.
void AppDelegate::onGetNetworkState(int state) {
    kit::log("map service network state " + std::to_string(state));
}

// The chat service's status and description are only logged.
void AppDelegate::receivedExpcetionStatus(int status, const std::string& desc) {
    kit::log("chat service status " + std::to_string(status) + ": " + desc);
}

}  // namespace qb
