/*
 * Runs the tab shell. Pages are kept in viewControllers_, one is shown as a child inside the
 * content view, and the lazily made tab bar reports touches back through the delegate methods. A
 * touch first passes the login gate in tabBarShouldSelectItemAtIndex; then
 * tabBarDidSelectItemAtIndex shows the page and tells the shell's own delegate. setViewControllers
 * needs a shell already held by a shared_ptr, because it hands itself to each page. layoutTabBar
 * places the bar and the content from the view bounds, and is the body of both the instant and the
 * animated hide.
 */
#include "client/app/VornTabBarController.h"

#include <algorithm>

#include "client/app/ValidLogin.h"
#include "client/app/VornTabBarCategory.h"
#include "client/core/PageByName.h"
#include "client/data/NotificationNames.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/NavigationController.h"

namespace qb {

const std::shared_ptr<kit::View>& VornTabBarController::contentView() {
    if (!contentView_) {
        // Sized from view() at first access, which loads the shell's view.
        contentView_ = std::make_shared<kit::View>(view()->bounds());
        contentView_->setBackgroundColor(kit::Color::whiteColor());
        contentView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    }
    return contentView_;
}

const std::shared_ptr<VornTabBar>& VornTabBarController::tabBar() {
    if (!tabBar_) {
        tabBar_ = std::make_shared<VornTabBar>();
        tabBar_->setBackgroundColor(kit::Color::clear());
        tabBar_->setAutoresizingMask(kit::FlexibleWidth);
        // The shell itself answers the bar's questions and is held weakly.
        tabBar_->setDelegate(weakAs<VornTabBarController>());
    }
    return tabBar_;
}

void VornTabBarController::viewDidLoad() {
    view()->addSubview(contentView());
    // Added after the content so the bar draws on top.
    view()->addSubview(tabBar());
}

void VornTabBarController::viewWillAppear(bool) {
    // Re-shows the remembered tab and reapplies the bar's hidden state without animation.
    setSelectedIndex(selectedIndex_);
    setTabBarHidden(tabBarHidden_, false);
    auto& center = kit::NotificationCenter::defaultCenter();
    std::weak_ptr<VornTabBarController> weak = weakAs<VornTabBarController>();
    using Observe = kit::NotificationCenter::Observe;
    center.addObserver<LoginNeeded>(
        weak,
        [weak](const LoginNeeded&) {
            if (auto self = weak.lock()) self->login();
        },
        Observe::Unique);
    center.addObserver<HomePageAsked>(
        weak,
        [weak](const HomePageAsked&) {
            if (auto self = weak.lock()) self->tohomePage();
        },
        Observe::Unique);
}

void VornTabBarController::leave(kit::ViewController& page) {
    page.willMoveToParentViewController(nullptr);
    // A page whose view never loaded is not made to load it just to be removed.
    if (page.isViewLoaded()) page.view()->removeFromSuperview();
    page.removeFromParentViewController();
}

void VornTabBarController::setViewControllers(std::vector<std::shared_ptr<kit::ViewController>> pages) {
    for (auto& old : viewControllers_) {
        leave(*old);
        // Old pages lose their link to this shell.
        old->setTabBarController({});
    }
    // selectedIndex_ is kept; if it lies beyond the new pages, setSelectedIndex ignores it.
    selected_.reset();
    viewControllers_ = std::move(pages);
    std::vector<std::shared_ptr<VornTabBarItem>> items;
    auto self = sharedAs<VornTabBarController>();
    for (auto& page : viewControllers_) {
        auto item = std::make_shared<VornTabBarItem>();
        item->setTitle(page->title());
        items.push_back(item);
        // Items take each page's title as it is at this call.
        vorn_setTabBarController(*page, self);
    }
    tabBar()->setItems(std::move(items));
}

void VornTabBarController::setSelectedIndex(std::size_t index) {
    if (index >= viewControllers_.size()) return;
    // The shown page leaves first, even when it is the one being shown again.
    if (auto shown = selected_.lock()) leave(*shown);
    selectedIndex_ = index;
    // Selecting in code goes straight to the bar, past the login gate.
    tabBar()->setSelectedItem(tabBar()->items()[index]);
    auto page = viewControllers_[index];
    selected_ = page;
    addChildViewController(page);
    page->view()->setFrame(contentView()->bounds());
    page->view()->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    contentView()->addSubview(page->view());
    page->didMoveToParentViewController(this);
    // The status bar follows the shown page.
    setNeedsStatusBarAppearanceUpdate();
}

std::optional<std::size_t> VornTabBarController::indexForViewController(
    const kit::ViewController& page) const {
    const kit::ViewController* target = page.navigationController();
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto* candidate = viewControllers_[i].get();
        // A page pushed inside a tab's navigation stack maps to that tab's index.
        if (candidate == &page || (target && candidate == target)) return i;
    }
    return std::nullopt;
}

void VornTabBarController::layoutTabBar() {
    kit::Rect bounds = view()->bounds();
    double W = bounds.width(), H = bounds.height();
    double h = tabBar()->frame().height();
    // A bar that was never sized counts as 49 high.
    if (h == 0) h = VornTabBar::kDefaultHeight;
    if (tabBarHidden_) {
        // Hidden: the bar sits just below the view's bottom and the content takes the full height.
        tabBar()->setFrame({0, H, W, h});
        contentView()->setFrame({0, 0, W, H});
        return;
    }
    // The bar is unhidden before it moves, so an animated show slides in visibly.
    tabBar()->setHidden(false);
    tabBar()->setFrame({0, H - h, W, h});
    double m = tabBar()->minimumContentHeight();
    if (m == 0) m = h;
    // Example: H 667, bar 49 and shortest item 49 give content 618; a translucent bar leaves the
    // content at 667, under the bar.
    contentView()->setFrame({0, 0, W, tabBar()->isTranslucent() ? H : H - m});
}

void VornTabBarController::setTabBarHidden(bool hidden, bool animated) {
    tabBarHidden_ = hidden;
    std::weak_ptr<VornTabBarController> weak = weakAs<VornTabBarController>();
    auto finish = [weak](bool) {
        // Hides the bar only if it is still asked hidden when the move ends, so a show asked for
        // meanwhile wins.
        if (auto self = weak.lock(); self && self->tabBarHidden_) self->tabBar()->setHidden(true);
    };
    if (!animated) {
        layoutTabBar();
        finish(true);
        return;
    }
    kit::View::animate(
        kTabBarAnimationDuration,
        [weak] {
            if (auto self = weak.lock()) self->layoutTabBar();
        },
        finish);
}

std::optional<bool> VornTabBarController::tabBarShouldSelectItemAtIndex(VornTabBar& bar, std::size_t index) {
    return vs_checkVlaidLoginWith(bar, index);
}

void VornTabBarController::tabBarDidSelectItemAtIndex(VornTabBar&, std::size_t index) {
    // An index the bar has but the pages lack is ignored.
    if (index >= viewControllers_.size()) return;
    setSelectedIndex(index);
    if (auto delegate = this->delegate())
        delegate->tabBarControllerDidSelectViewController(*this, *viewControllers_[index]);
}

void VornTabBarController::login() {
    auto page = makePage(kLoginPage);
    if (!page) {
        // When makePage gives nothing, only a log line is written.
        kit::log(std::string("VornTabBarController: no ") + kLoginPage + " to present");
        return;
    }
    presentViewController(std::make_shared<kit::NavigationController>(page), true);
}

void VornTabBarController::tohomePage() {
    setSelectedIndex(0);
}

kit::StatusBarStyle VornTabBarController::preferredStatusBarStyle() const {
    auto shown = selectedViewController();
    // With no page shown, the base class's style is used.
    return shown ? shown->preferredStatusBarStyle() : kit::ViewController::preferredStatusBarStyle();
}

kit::StatusBarAnimation VornTabBarController::preferredStatusBarUpdateAnimation() const {
    auto shown = selectedViewController();
    return shown ? shown->preferredStatusBarUpdateAnimation()
                 : kit::ViewController::preferredStatusBarUpdateAnimation();
}

std::optional<unsigned> VornTabBarController::supportedInterfaceOrientations() const {
    unsigned mask = kit::InterfaceOrientationMaskAll;
    for (const auto& page : viewControllers_) {
        auto supported = page->supportedInterfaceOrientations();
        // Example: pages answering all and portrait give portrait. One unanswered page gives
        // portrait at once, and no pages give all.
        if (!supported) return kit::InterfaceOrientationMaskPortrait;
        mask = std::min(mask, *supported);
    }
    return mask;
}

std::optional<bool> VornTabBarController::shouldAutorotateToInterfaceOrientation(
    kit::InterfaceOrientation orientation) const {
    // No pages give true; a page that does not answer counts as no.
    return std::all_of(viewControllers_.begin(), viewControllers_.end(), [orientation](const auto& page) {
        return page->shouldAutorotateToInterfaceOrientation(orientation).value_or(false);
    });
}

}  // namespace qb
