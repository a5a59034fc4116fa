#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "client/app/VornTabBar.h"
#include "client/app/VornTabBarControllerDelegate.h"
#include "client/app/VornTabBarDelegate.h"
#include "client/core/TabShell.h"
#include "kit/ui/ViewController.h"

namespace qb {

// The root of the main window: shows one of its pages (the tabs' navigation stacks) in a content
// view above its own tab bar. Tabs 2 to 4 need a login (ValidLogin.h); LoginNeeded
// presents the login page and HomePageAsked returns to tab 0.
class VornTabBarController : public kit::ViewController, public VornTabBarDelegate, public TabShell {
public:
    static constexpr double kTabBarAnimationDuration = 0.24;

    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const {
        return viewControllers_;
    }
    // Replaces the pages; one new item per page, titled with the page's title.
    void setViewControllers(std::vector<std::shared_ptr<kit::ViewController>> pages);

    std::size_t selectedIndex() const { return selectedIndex_; }
    // Shows page `index`; an index outside the pages changes nothing.
    void setSelectedIndex(std::size_t index) override;
    std::shared_ptr<kit::ViewController> selectedViewController() const override { return selected_.lock(); }
    // The index of the page, or of the navigation stack it is in.
    std::optional<std::size_t> indexForViewController(const kit::ViewController& page) const;

    const std::shared_ptr<kit::View>& contentView();
    const std::shared_ptr<VornTabBar>& tabBar();

    bool isTabBarHidden() const override { return tabBarHidden_; }
    void setTabBarHidden(bool hidden, bool animated = false) override;

    std::shared_ptr<VornTabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VornTabBarControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    std::optional<bool> tabBarShouldSelectItemAtIndex(VornTabBar& bar, std::size_t index) override;
    void tabBarDidSelectItemAtIndex(VornTabBar& bar, std::size_t index) override;

    // Presents the login page in a navigation stack of its own.
    void login();
    void tohomePage();

    // The status bar of the shown page.
    kit::StatusBarStyle preferredStatusBarStyle() const override;
    kit::StatusBarAnimation preferredStatusBarUpdateAnimation() const override;
    // The numerically smallest mask of the pages; portrait as soon as one does not answer.
    std::optional<unsigned> supportedInterfaceOrientations() const override;
    // Only when every page answers, and answers yes.
    std::optional<bool> shouldAutorotateToInterfaceOrientation(
        kit::InterfaceOrientation orientation) const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void leave(kit::ViewController& page);
    void layoutTabBar();

    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::size_t selectedIndex_ = 0;
    std::weak_ptr<kit::ViewController> selected_;
    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<VornTabBar> tabBar_;
    bool tabBarHidden_ = false;
    std::weak_ptr<VornTabBarControllerDelegate> delegate_;
};

}  // namespace qb
