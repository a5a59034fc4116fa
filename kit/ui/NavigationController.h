#pragma once

#include <memory>
#include <vector>

#include "kit/ui/NavigationBar.h"
#include "kit/ui/ViewController.h"

namespace kit {

class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

// A stack of pages under a navigation bar. The stack changes at once; the views slide over
// kTransitionDuration on the run-loop clock, and the pages hear their appearance callbacks and the
// delegate didShow at the end. A change during a running transition first finishes that one.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.35;
    static constexpr double kBarHideDuration = 0.2;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The page the customer sees: what the top page presents, else the top page.
    ViewController* visibleViewController() const;

    // Pushing a page that is already on the stack does nothing.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Answers the page taken off, or null when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    // Answers the pages taken off; nothing happens for a page that is not on the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    // Animated, the bar slides up out of the view (or down into it) over kBarHideDuration.
    void setNavigationBarHidden(bool hidden, bool animated);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    bool isTransitioning() const { return ViewController::isTransitioning(); }
    // Where a page's view goes: the whole view under a hidden bar or, for a page that extends under
    // the top edge, a translucent one; else below the bar.
    Rect contentFrame(const ViewController* page = nullptr) const;

protected:
    void loadView() override;

private:
    // Makes `stack` the stack and shows its top page, sliding forward when the top is new.
    std::vector<std::shared_ptr<ViewController>> changeStack(
        std::vector<std::shared_ptr<ViewController>> stack, bool animated);
    void install(ViewController& controller);
    void updateBar();
    void adjustScrollInsets(ViewController& controller);
    Rect barFrame(bool hidden) const;
    bool extendsUnderBar(const ViewController* page) const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

}  // namespace kit
