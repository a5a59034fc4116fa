#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/NavigationItem.h"
#include "kit/ui/Responder.h"
#include "kit/ui/View.h"
#include "kit/ui/WindowRoot.h"

namespace kit {

class NavigationController;

// The edges of the screen under which a page's view may extend (bars lie over it there).
enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1,
    RectEdgeLeft = 2,
    RectEdgeBottom = 4,
    RectEdgeRight = 8,
    RectEdgeAll = 15,
};

// Where a controller's view is in its life on screen.
enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

// A page: it owns a view, made on first use (loadView, then viewDidLoad once), and hears when the
// view comes and goes (viewWillAppear, viewDidAppear, viewWillDisappear, viewDidDisappear) in
// the platform's order for pushes, pops, modal presentation and containment.
//
// Containment: a container adds a child (addChildViewController, which tells the child
// willMoveToParentViewController), puts the child's view into its own and then calls
// didMoveToParentViewController; to remove it, willMoveToParentViewController(nullptr), take the
// view out, removeFromParentViewController. A child whose view enters or leaves a parent on
// screen this way appears or disappears with it; a parent passes its own appearance on to the
// children whose views are inside its view.
class ViewController : public Responder, public WindowRoot {
public:
    // Modal presentation slides the page up from the bottom over this time.
    static constexpr double kPresentationDuration = 0.35;

    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    void setView(std::shared_ptr<View> view);

    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    virtual void setTitle(const std::string& title);
    const std::shared_ptr<NavigationItem>& navigationItem() const { return navigationItem_; }

    // A tab shell hides its bar for pages pushed with this set.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    // Under a translucent navigation bar, a scroll view that is the view (or its first subview)
    // gets the bar's height as extra top inset.
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }

    // Without the top edge the page starts below a translucent navigation bar instead of under it.
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }

    AppearState appearState() const { return appearState_; }
    // For containers that show and hide children themselves: starts or ends an appearance change.
    // Calls that do not change the state are ignored, so no hook is heard twice.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    void willMoveToParentViewController(ViewController* parent);
    void didMoveToParentViewController(ViewController* parent);
    // Exchanges the views of two children: `to`'s view takes `from`'s place in this view while
    // `animations` run over `duration` (with View::animate's options), then `from`'s view leaves.
    // On screen, `from` disappears and `to` appears. The completion runs on the run loop when the
    // animation ends, also for 0 s. Ignored unless both are children of this page and `from`'s view
    // is in this view.
    void transitionFromViewController(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, double duration,
                                      unsigned options, const std::function<void()>& animations,
                                      std::function<void(bool finished)> completion);

    // The nearest navigation controller above this page.
    NavigationController* navigationController() const;
    // The tab shell this page belongs to: the one set on it, else its parents', nearest first.
    std::shared_ptr<ViewController> tabBarController() const;
    void setTabBarController(std::weak_ptr<ViewController> controller) {
        tabBarController_ = std::move(controller);
    }

    // Presents `controller` full screen over the outermost controller above this one; its view
    // slides up when animated. Ignored while that controller already presents one. The completion
    // runs when the presented page has appeared.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this page (or its outermost parent) presents, or else the presentation this
    // page is part of.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;
    // Whether a page in this controller's tree is still coming or going: a push or pop, a
    // presentation or dismissal, an exchange of children.
    bool isChangingPages() const;

    // The status bar and the orientations the page asks for; a container answers for its pages.
    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::Default; }
    virtual StatusBarAnimation preferredStatusBarUpdateAnimation() const { return StatusBarAnimation::Fade; }
    // The status bar asks the key window's root for its style again.
    void setNeedsStatusBarAppearanceUpdate();
    std::optional<unsigned> supportedInterfaceOrientations() const override {
        return InterfaceOrientationMaskAllButUpsideDown;
    }
    // Whether the page turns to `orientation`; nothing when it does not answer.
    virtual std::optional<bool> shouldAutorotateToInterfaceOrientation(
        InterfaceOrientation orientation) const {
        return orientation == InterfaceOrientation::Portrait;
    }

    // Touches the view did not take go on to the view's superview.
    Responder* nextResponder() const override;

    // As a window's root: the window shows the view and the page appears.
    std::shared_ptr<View> rootView() override { return view(); }
    void rootWindowDidChange(Window* window) override;

protected:
    // Makes the view; the default is a plain view as large as the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void willMoveToParent(ViewController*) {}
    virtual void didMoveToParent(ViewController*) {}

    // Runs `finish` at the end of an animation of `changes` (or at once when not animated). A new
    // transition first finishes the one still running, so their callbacks never interleave.
    void runTransition(double duration, bool animated, const std::function<void()>& changes,
                       std::function<void()> finish);
    void finishTransition();
    bool isTransitioning() const;

private:
    friend class NavigationController;

    ViewController* outermost();
    const ViewController* outermost() const;
    bool showsChild(const ViewController& child) const;
    void forwardAppearance(AppearState from, bool animated, bool ending);
    void appearAtOnce(bool appearing);

    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    bool hidesBottomBarWhenPushed_ = false;
    bool adjustsScrollViewInsets_ = true;
    unsigned edgesForExtendedLayout_ = RectEdgeAll;
    double adjustedTopInset_ = 0;  // the part of the scroll view's inset that came from a bar
    AppearState appearState_ = AppearState::Disappeared;
    bool appearAnimated_ = false;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> tabBarController_;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    std::shared_ptr<std::function<void()>> transition_;
};

}  // namespace kit
