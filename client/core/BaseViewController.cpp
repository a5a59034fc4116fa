/*
 * The common page frame. viewDidLoad builds the navigation bar, colours the view, runs the
 * subclass's createView and then subscribes to three broadcasts. The broadcast handlers show or
 * remove the full-screen no-network overlay and return to the root page. Title setters keep the
 * view controller's title and a stored label in step, and addTitleBar reuses that label's text for
 * pages that draw their own bar. Push and pop helpers pair navigation with hiding or showing the
 * tab bar.
 */
#include "client/core/BaseViewController.h"

#include "client/core/PageBar.h"
#include "client/core/TabShell.h"
#include "client/data/NotificationNames.h"
#include "client/ui/Adaptation.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/WxHxD.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// Used both for the page background and for the no-network overlay, so the overlay blends into the
// page.
kit::Color pageColor() {
    return kit::Color::rgb255(236, 237, 239);
}

}  // namespace

void BaseViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    createNavBar();
    view()->setBackgroundColor(pageColor());
    // createView runs after the bar and background are set, so a subclass can hide or replace the
    // bar there.
    createView();
    observeBroadcasts();
}

void BaseViewController::observeBroadcasts() {
    auto& center = kit::NotificationCenter::defaultCenter();
    std::weak_ptr<BaseViewController> weak = weakAs<BaseViewController>();
    // Turns a member step into a handler that locks the page first, so a broadcast after the page
    // is gone does nothing.
    auto call = [weak](void (BaseViewController::*step)()) {
        return [weak, step](const auto&) {
            if (auto page = weak.lock()) ((*page).*step)();
        };
    };
    std::weak_ptr<const void> owner = weak;
    using Observe = kit::NotificationCenter::Observe;
    center.addObserver<NetWorkNotWork>(owner, call(&BaseViewController::notHasNetWork), Observe::Unique);
    center.addObserver<NetWorkWorks>(owner, call(&BaseViewController::netWorkalways), Observe::Unique);
    center.addObserver<HomePageAsked>(owner, call(&BaseViewController::tohome), Observe::Unique);
}

std::function<void()> BaseViewController::backAction() {
    std::weak_ptr<BaseViewController> weak = weakAs<BaseViewController>();
    return [weak] {
        if (auto page = weak.lock()) page->back();
    };
}

void BaseViewController::createNavBar() {
    // A page outside a navigation stack gets no bar picture, but still gets its back item.
    if (auto* stack = navigationController())
        stack->navigationBar()->setBackgroundImage(packageImage("barImage"));
    navigationItem()->setLeftBarButtonItem(makeBackItem(backAction()));
}

std::shared_ptr<kit::ImageView> BaseViewController::createNav() {
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true, false);
    return addTitleBar();
}

std::shared_ptr<kit::ImageView> BaseViewController::addTitleBar() {
    double width = WxHxD::screenWidth();
    auto bar = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, kPageBarHeight});
    bar->setImage(packageImage("barImage"));
    bar->setUserInteractionEnabled(true);
    // The title comes from the label stored by setTitle, so setTitle must run before this for the
    // bar to show text.
    bar->addSubview(makeTitleLabel(titleLabel_ ? titleLabel_->text() : std::string(),
                                   {kPageTitleInset, 20, width - 2 * kPageTitleInset, 44},
                                   fontWithSizeAdaptation(18)));
    bar->addSubview(makeBackButton({0, 22, kBackButtonSide, kBackButtonSide}, backAction()));
    view()->addSubview(bar);
    return bar;
}

void BaseViewController::showTitleLabel(std::shared_ptr<kit::Label> label) {
    // Also sets the controller's own title, so title() reads the same text; BaseWebViewController
    // relies on that to decide whether to use the help title.
    kit::ViewController::setTitle(label->text());
    titleLabel_ = std::move(label);
    navigationItem()->setTitleView(titleLabel_);
}

void BaseViewController::setTitle(const std::string& title) {
    showTitleLabel(makeTitleLabel(title));
}

void BaseViewController::setTitleWithFont(const std::string& title, const kit::Font& font) {
    showTitleLabel(makeTitleLabel(title, {0, 0, WxHxD::screenWidth(), kPageBarHeight}, font));
}

void BaseViewController::back() {
    popViewControllerIsShowTabBar(false);
}

void BaseViewController::hiddenBackItem() {
    navigationItem()->setLeftBarButtonItems({});
    navigationItem()->setHidesBackButton(true);
}

void BaseViewController::pushViewController(std::shared_ptr<kit::ViewController> page, bool isHiddenTabBar) {
    auto* stack = navigationController();
    // Without a stack or a page, nothing is pushed and the tab bar is left alone.
    if (!stack || !page) return;
    stack->pushViewController(std::move(page), true);
    if (isHiddenTabBar) hideTabBarAnimated(*this, false);
}

void BaseViewController::popViewControllerIsShowTabBar(bool isShowTabBar) {
    // The tab bar is shown before the pop starts.
    if (isShowTabBar) showTabBarAnimated(*this, true);
    if (auto* stack = navigationController()) stack->popViewController(true);
}

void BaseViewController::notHasNetWork() {
    // Repeated NetWorkNotWork broadcasts leave the single existing overlay in place.
    if (noNetWorkView_) return;
    // Opaque and taking every touch: the page under it cannot be seen or used, and a field being
    // edited under it gives up the keyboard.
    view()->endEditing(kit::View::EndEditing::Force);
    auto overlay = std::make_shared<kit::ImageView>(kit::Screen::main().bounds());
    overlay->setBackgroundColor(pageColor());
    overlay->setImage(packageImage("wifi(1)"));
    overlay->setContentMode(kit::ContentMode::ScaleAspectFit);
    overlay->setUserInteractionEnabled(true);

    auto reload = std::make_shared<kit::Button>(kit::Rect{0, 0, 200, 50});
    // The reload button sits 60 below the overlay's centre.
    setCenter(*reload, {middleX(*overlay), middleY(*overlay) + 60});
    reload->setTitle(kNoNetWorkReloadTitle);
    reload->setTitleColor(colorWithHexString("999999"));
    reload->setTitleFont(fontWithSizeAdaptation(16));
    setBorderWidth(*reload, 1);
    setBorderColor(*reload, colorWithHexString("d8d8d8"));
    setCornerRadius(*reload, 5);
    std::weak_ptr<BaseViewController> weak = weakAs<BaseViewController>();
    // Reload only asks the page to load again; the overlay stays until NetWorkWorks removes it.
    reload->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->requestData();
    });
    overlay->addSubview(reload);

    view()->addSubview(overlay);
    noNetWorkView_ = overlay;
}

void BaseViewController::netWorkalways() {
    // Without an overlay, NetWorkWorks does nothing.
    if (!noNetWorkView_) return;
    noNetWorkView_->removeFromSuperview();
    noNetWorkView_.reset();
}

void BaseViewController::tohome() {
    showTabBarAnimated(*this, false);
    // Returns straight to the root page, unanimated, with the tab bar shown.
    if (auto* stack = navigationController()) stack->popToRootViewController(false);
}

}  // namespace qb
