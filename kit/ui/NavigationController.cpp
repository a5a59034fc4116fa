#include "kit/ui/NavigationController.h"

#include <algorithm>

#include "kit/ui/Screen.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/WebView.h"

namespace kit {

namespace {

using Controllers = std::vector<std::shared_ptr<ViewController>>;

bool contains(const Controllers& list, const std::shared_ptr<ViewController>& controller) {
    return std::find(list.begin(), list.end(), controller) != list.end();
}

// The members of `list` that are not in `other`, in order.
Controllers without(const Controllers& list, const Controllers& other) {
    Controllers result;
    for (auto& controller : list)
        if (!contains(other, controller)) result.push_back(controller);
    return result;
}

// The scroll view that gets a bar's inset: the page's view itself or its first subview.
ScrollView* mainScrollView(View& view) {
    if (auto* scroll = dynamic_cast<ScrollView*>(&view)) return scroll;
    if (view.subviews().empty()) return nullptr;
    return dynamic_cast<ScrollView*>(view.subviews().front().get());
}

// A web view there scrolls its page itself: it keeps the bar's room at its top.
WebView* mainWebView(View& view) {
    if (view.subviews().empty()) return nullptr;
    return dynamic_cast<WebView*>(view.subviews().front().get());
}

}  // namespace

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {
    bar_->onBack = [this] { popViewController(true); };
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
    if (root) setViewControllers({std::move(root)});
}

void NavigationController::loadView() {
    setView(std::make_shared<View>(Screen::main().bounds()));
    bar_->setFrame(barFrame(barHidden_));
    bar_->setHidden(barHidden_);
    view()->addSubview(bar_);
    if (auto top = topViewController()) install(*top);
    updateBar();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

ViewController* NavigationController::visibleViewController() const {
    if (auto* presented = presentedViewController()) return presented;
    return topViewController().get();
}

void NavigationController::setViewControllers(const Controllers& controllers, bool animated) {
    Controllers stack;
    for (auto& controller : controllers)
        if (controller && !contains(stack, controller)) stack.push_back(controller);
    changeStack(std::move(stack), animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller || contains(stack_, controller) || controller->parentViewController()) return;
    auto stack = stack_;
    stack.push_back(std::move(controller));
    changeStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) return nullptr;
    auto removed = popToViewController(stack_[stack_.size() - 2].get(), animated);
    return removed.empty() ? nullptr : removed.front();
}

Controllers NavigationController::popToViewController(const ViewController* controller, bool animated) {
    auto found = std::find_if(stack_.begin(), stack_.end(), [&](auto& c) { return c.get() == controller; });
    if (found == stack_.end()) return {};
    return changeStack(Controllers(stack_.begin(), found + 1), animated);
}

Controllers NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

// The stack takes its new value at once. The old top's view slides out and the new top's slides
// in (from the right when it is new on the stack, from the left when going back); pages taken
// off leave their parent, and new ones join it, when the slide ends.
// The steps of a change in the order the appearance calls promise, the end of the slide with them:
// long, and a candidate for splitting with care.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): see above
Controllers NavigationController::changeStack(Controllers stack, bool animated) {
    finishTransition();
    auto from = topViewController();
    Controllers removed = without(stack_, stack);
    Controllers added = without(stack, stack_);
    bool forward = !stack.empty() && !contains(stack_, stack.back());
    for (auto& controller : added) addChildViewController(controller);
    stack_ = std::move(stack);
    auto to = topViewController();

    bool visible = isViewLoaded() && appearState() == AppearState::Appeared;
    animated = animated && visible && from && to;
    if (auto delegate = delegate_.lock(); delegate && to && to != from)
        delegate->willShowViewController(*this, *to, animated);
    bool switching = isViewLoaded() && to != from;
    if (switching && to) to->loadViewIfNeeded();
    if (switching && visible) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    for (auto& controller : removed) controller->willMoveToParentViewController(nullptr);

    auto fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    Rect target = contentFrame(to.get());
    double width = target.width();
    if (switching && to) {
        install(*to);
        if (fromView && !forward) view()->insertSubviewBelow(to->view(), fromView.get());
        if (animated) to->view()->setFrame(target.offsetBy(forward ? width : -width * 0.3, 0));
    }
    if (isViewLoaded()) updateBar();

    // Weakly: the stack keeps its transition, and a slide never finished (the app quitting
    // meanwhile) must not keep the stack and its pages alive.
    // Built with a root, the stack is not owned yet: that step runs at once.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    bool owned = !weakSelf.expired();
    auto changes = [&] {
        if (!switching) return;
        if (to) to->view()->setFrame(target);
        if (fromView) fromView->setFrame(target.offsetBy(forward ? -width * 0.3 : width, 0));
    };
    runTransition(
        kTransitionDuration, animated, changes,
        [this, weakSelf, owned, from, to, fromView, switching, visible, removed, added, target, animated] {
            auto self = weakSelf.lock();
            if (owned && !self) return;
            if (switching && fromView) {
                fromView->removeFromSuperview();
                fromView->setFrame(target);
            }
            if (switching && visible) {
                if (from) from->endAppearanceTransition();
                if (to) to->endAppearanceTransition();
            }
            for (auto& controller : removed) controller->removeFromParentViewController();
            for (auto& controller : added) controller->didMoveToParentViewController(this);
            if (auto delegate = delegate_.lock(); delegate && to && switching)
                delegate->didShowViewController(*this, *to, animated);
        });
    return removed;
}

void NavigationController::install(ViewController& controller) {
    auto page = controller.view();
    page->setFrame(contentFrame(&controller));
    page->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->insertSubviewBelow(page, bar_.get());
    adjustScrollInsets(controller);
}

void NavigationController::updateBar() {
    auto top = topViewController();
    auto below = stack_.size() > 1 ? stack_[stack_.size() - 2]->navigationItem() : nullptr;
    bar_->setItems(top ? top->navigationItem() : nullptr, below);
}

bool NavigationController::extendsUnderBar(const ViewController* page) const {
    return bar_->isTranslucent() && (!page || (page->edgesForExtendedLayout() & RectEdgeTop));
}

Rect NavigationController::contentFrame(const ViewController* page) const {
    Rect bounds = view_ ? view_->bounds() : Screen::main().bounds();
    if (barHidden_ || extendsUnderBar(page)) return bounds;
    return {0, NavigationBar::kHeight, bounds.width(), bounds.height() - NavigationBar::kHeight};
}

Rect NavigationController::barFrame(bool hidden) const {
    double width = (view_ ? view_->bounds() : Screen::main().bounds()).width();
    return {0, hidden ? -NavigationBar::kHeight : 0, width, NavigationBar::kHeight};
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    if (!isViewLoaded()) return;
    if (!hidden) bar_->setHidden(false);
    auto top = topViewController();
    auto relayout = [this, hidden, top] {
        bar_->setFrame(barFrame(hidden));
        if (top) top->view()->setFrame(contentFrame(top.get()));
    };
    if (top) adjustScrollInsets(*top);
    if (!animated) {
        relayout();
        bar_->setHidden(hidden);
        return;
    }
    std::weak_ptr<Object> weakSelf = weak_from_this();
    View::animate(kBarHideDuration, relayout, [this, weakSelf](bool) {
        if (weakSelf.lock() && barHidden_) bar_->setHidden(true);
    });
}

// A page under a translucent bar starts below it: its scroll view gets the bar's height as top
// inset, and one still at its top edge scrolls to the new top; its web view keeps that room.
void NavigationController::adjustScrollInsets(ViewController& controller) {
    if (!controller.automaticallyAdjustsScrollViewInsets()) return;
    double wanted = !barHidden_ && extendsUnderBar(&controller) ? NavigationBar::kHeight : 0;
    if (auto* web = mainWebView(*controller.view())) return web->setTopInset(wanted);
    ScrollView* scroll = mainScrollView(*controller.view());
    if (!scroll) return;
    double change = wanted - controller.adjustedTopInset_;
    if (change == 0) return;
    EdgeInsets inset = scroll->contentInset();
    bool atTop = scroll->contentOffset().y == -inset.top;
    inset.top += change;
    scroll->setContentInset(inset);
    controller.adjustedTopInset_ = wanted;
    if (atTop) scroll->setContentOffset({scroll->contentOffset().x, -inset.top});
}

}  // namespace kit
