/*
 * Runs a controller's life around its lazily loaded main view: the appearance states (Disappeared,
 * Appearing, Appeared, Disappearing), child containment, modal presentation and one pending
 * transition at a time. Appearance changes pass down only to children whose views lie inside this
 * controller's view. Presentation always goes through the outermost ancestor, which owns the
 * presented controller strongly while the presented one keeps a plain back pointer that the
 * destructor clears. Each transition keeps its finishing step in transition_, shared with the
 * animation's completion, so the step runs exactly once: when the animation ends, or earlier when
 * finishTransition forces it.
 */
#include "kit/ui/ViewController.h"

#include <algorithm>
#include <utility>

#include "kit/base/Log.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace kit {

namespace {

// The topmost view of the tree `view` is in: the window, or the root of a tree in none.
View& treeRoot(View& view) {
    View* root = &view;
    while (root->superview()) root = root->superview();
    return *root;
}

// The step is moved out and cleared before it runs, so a call from inside it, or a later call from
// the other holder of the same function, finds it empty and does nothing.
void runOnce(std::function<void()>& step) {
    if (!step) return;
    auto run = std::move(step);
    step = nullptr;
    run();
}

}  // namespace

ViewController::ViewController() : navigationItem_(std::make_shared<NavigationItem>()) {}

ViewController::~ViewController() {
    // Clears the back pointers others keep to this controller; the presenter's link is reset only
    // while it still points here.
    for (auto& child : children_) child->parent_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
    if (presenting_ && presenting_->presented_.get() == this) presenting_->presented_.reset();
}

std::shared_ptr<View> ViewController::view() {
    // loadView may be overridden without setting a view, hence the full-screen fallback;
    // viewDidLoad runs once, after view_ is set.
    if (!view_) {
        loadView();
        if (!view_) setView(std::make_shared<View>(Screen::main().bounds()));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (view_) view_->setController({});
    view_ = std::move(view);
    // The view gets a controller link only when this controller is already owned by a shared_ptr;
    // while it is being constructed, weak_from_this is empty.
    if (auto self = weak_from_this().lock(); view_ && self)
        view_->setController(std::static_pointer_cast<Responder>(self));
}

void ViewController::loadView() {
    setView(std::make_shared<View>(Screen::main().bounds()));
}

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem_->setTitle(title);
}

Responder* ViewController::nextResponder() const {
    return view_ ? view_->superview() : nullptr;
}

void ViewController::rootWindowDidChange(Window* window) {
    appearAtOnce(window != nullptr);
}

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    Application::shared().setNeedsStatusBarAppearanceUpdate();
}

// Appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Appearing counts as shown and Disappearing as hidden, so a repeated begin is ignored while
    // an opposite one reverses a running transition: from Appeared, begin(false) moves to
    // Disappearing and calls viewWillDisappear.
    bool shown = appearState_ == AppearState::Appeared || appearState_ == AppearState::Appearing;
    if (appearing == shown) return;
    loadViewIfNeeded();
    AppearState from = appearState_;
    appearState_ = appearing ? AppearState::Appearing : AppearState::Disappearing;
    appearAnimated_ = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // Passes the old state so the children follow the same transition.
    forwardAppearance(from, animated, false);
}

void ViewController::endAppearanceTransition() {
    // Acts only in a transitional state, so a second call does nothing.
    if (appearState_ == AppearState::Appearing) {
        appearState_ = AppearState::Appeared;
        viewDidAppear(appearAnimated_);
        forwardAppearance(AppearState::Appearing, appearAnimated_, true);
    } else if (appearState_ == AppearState::Disappearing) {
        appearState_ = AppearState::Disappeared;
        viewDidDisappear(appearAnimated_);
        forwardAppearance(AppearState::Disappearing, appearAnimated_, true);
    }
}

// Children shown inside this view follow it: into the same transition when it begins, out of it
// when it ends.
void ViewController::forwardAppearance(AppearState from, bool animated, bool ending) {
    // Works on a copy because the appearance callbacks may add or remove children.
    auto children = children_;
    for (auto& child : children) {
        if (!showsChild(*child)) continue;
        // Only children that were in the same transitional state are ended, so a child that never
        // began is left alone.
        if (ending && child->appearState_ == from) child->endAppearanceTransition();
        if (!ending) child->beginAppearanceTransition(appearState_ == AppearState::Appearing, animated);
    }
}

bool ViewController::showsChild(const ViewController& child) const {
    return view_ && child.view_ && child.view_->isDescendantOf(view_.get());
}

void ViewController::appearAtOnce(bool appearing) {
    beginAppearanceTransition(appearing, false);
    endAppearanceTransition();
}

// Containment

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    // Null, this controller and a repeated add are ignored; a child of another parent is taken
    // from it first.
    if (!child || child.get() == this || child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    // willMoveToParentViewController(nullptr) must come before this call, since it needs parent_
    // still set to make the child disappear.
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Holds the child while it is erased from its parent's list, so this controller stays alive
    // until the method returns.
    auto keepAlive = *it;
    siblings.erase(it);
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

// A child leaving a parent on screen disappears with its view.
void ViewController::willMoveToParentViewController(ViewController* parent) {
    willMoveToParent(parent);
    if (!parent && parent_ && appearState_ == AppearState::Appeared && parent_->showsChild(*this))
        appearAtOnce(false);
}

// A child whose view was put into a parent on screen appears.
void ViewController::didMoveToParentViewController(ViewController* parent) {
    // Call this after the child's view is inside the parent's view: the child appears only when
    // the parent is Appeared, the child is Disappeared and its view shows.
    if (parent && parent == parent_ && parent->appearState_ == AppearState::Appeared &&
        appearState_ == AppearState::Disappeared && parent->showsChild(*this))
        appearAtOnce(true);
    didMoveToParent(parent);
}

void ViewController::transitionFromViewController(const std::shared_ptr<ViewController>& from,
                                                  const std::shared_ptr<ViewController>& to, double duration,
                                                  unsigned options, const std::function<void()>& animations,
                                                  std::function<void(bool finished)> completion) {
    // Both controllers must be distinct children of this one, and `from` must be on screen.
    if (!from || !to || from == to || from->parent_ != this || to->parent_ != this || !showsChild(*from))
        return;
    // Ends any pending transition first, so its finishing step cannot run in the middle of this
    // one.
    finishTransition();
    auto fromView = from->view();
    auto toView = to->view();
    // `to`'s view goes just above `from`'s view in the same superview, so it covers the old view.
    fromView->superview()->insertSubviewAbove(toView, fromView.get());
    bool visible = appearState_ == AppearState::Appeared;
    bool animated = duration > 0;
    if (visible) from->beginAppearanceTransition(false, animated);
    if (visible) to->beginAppearanceTransition(true, animated);
    // Kept in transition_ as well, so finishTransition can complete it before the animation ends.
    auto step = std::make_shared<std::function<void()>>(
        [from, to, fromView, visible, completion = std::move(completion)] {
            fromView->removeFromSuperview();
            if (visible) {
                from->endAppearanceTransition();
                to->endAppearanceTransition();
            }
            if (completion) completion(true);
        });
    transition_ = step;
    View::animate(duration, 0, options, animations, [step](bool) { runOnce(*step); });
}

NavigationController* ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller never counts as its own.
    for (auto* controller = parent_; controller; controller = controller->parent_)
        if (auto* navigation = dynamic_cast<NavigationController*>(controller)) return navigation;
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::tabBarController() const {
    // Starts at this controller itself and returns the nearest live tab bar controller link.
    for (auto* controller = this; controller; controller = controller->parent_)
        if (auto shell = controller->tabBarController_.lock()) return shell;
    return nullptr;
}

// Presentation

ViewController* ViewController::outermost() {
    ViewController* controller = this;
    while (controller->parent_) controller = controller->parent_;
    return controller;
}

const ViewController* ViewController::outermost() const {
    const ViewController* controller = this;
    while (controller->parent_) controller = controller->parent_;
    return controller;
}

ViewController* ViewController::presentedViewController() const {
    // Read from the outermost ancestor, so a child answers for its container.
    return outermost()->presented_.get();
}

ViewController* ViewController::presentingViewController() const {
    return outermost()->presenting_;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    ViewController* host = outermost();
    // A controller that is a child or already presented cannot be presented.
    if (!controller || controller->parent_ || controller->presenting_) return;
    if (host->presented_) {
        log(host->className() + " is already presenting " + host->presented_->className());
        return;
    }
    host->finishTransition();
    host->presented_ = controller;
    controller->presenting_ = host;
    // The presented view covers the whole tree of the host, e.g. the window.
    View& container = treeRoot(*host->view());
    Rect full = container.bounds();
    auto view = controller->view();
    // When animated it starts one full height lower: with bounds 0,0,320,480 it starts at y 480
    // and slides to 0.
    view->setFrame(animated ? full.offsetBy(0, full.height()) : full);
    container.addSubview(view);
    bool visible = host->appearState_ != AppearState::Disappeared;
    if (visible) host->beginAppearanceTransition(false, animated);
    if (visible) controller->beginAppearanceTransition(true, animated);
    // The changes capture by reference because runTransition calls them at once, inside animate or
    // performWithoutAnimation.
    host->runTransition(
        kPresentationDuration, animated, [&] { view->setFrame(full); },
        [host, controller, visible, completion = std::move(completion)] {
            if (visible) {
                controller->endAppearanceTransition();
                host->endAppearanceTransition();
            }
            if (completion) completion();
        });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    ViewController* host = outermost();
    // Called on the presented controller itself, its presenter becomes the host.
    if (!host->presented_) host = host->presenting_;
    if (!host) return;
    host->finishTransition();
    auto controller = host->presented_;
    if (!controller) return;
    // A controller it presents in turn is dismissed first, without animation.
    if (controller->presented_) controller->dismissViewController(false);
    host->presented_.reset();
    bool visible = controller->appearState_ != AppearState::Disappeared;
    if (visible) controller->beginAppearanceTransition(false, animated);
    if (visible) host->beginAppearanceTransition(true, animated);
    auto view = controller->view();
    Rect below = view->frame().offsetBy(0, view->frame().height());
    host->runTransition(
        kPresentationDuration, animated, [&] { view->setFrame(below); },
        [host, controller, visible, completion = std::move(completion)] {
            // The presenter link is cleared only here, so presentingViewController still answers
            // until the slide ends.
            controller->view()->removeFromSuperview();
            controller->presenting_ = nullptr;
            if (visible) {
                controller->endAppearanceTransition();
                host->endAppearanceTransition();
            }
            if (completion) completion();
        });
}

// Transitions

void ViewController::runTransition(double duration, bool animated, const std::function<void()>& changes,
                                   std::function<void()> finish) {
    // A previous transition finishes before the new step replaces it.
    finishTransition();
    auto step = std::make_shared<std::function<void()>>(std::move(finish));
    transition_ = step;
    if (!animated) {
        if (changes) View::performWithoutAnimation(changes);
        // Without animation the finishing step runs at once, before this returns.
        finishTransition();
        return;
    }
    View::animate(duration, changes, [step](bool) { runOnce(*step); });
}

void ViewController::finishTransition() {
    if (auto step = std::exchange(transition_, nullptr)) runOnce(*step);
}

bool ViewController::isTransitioning() const {
    // runOnce empties the function, so a step that has run no longer counts.
    return transition_ && *transition_;
}

bool ViewController::isChangingPages() const {
    // Also true while a presented controller or any child, at any depth, is mid-transition.
    if (isTransitioning() || (presented_ && presented_->isChangingPages())) return true;
    return std::ranges::any_of(children_, [](const auto& child) { return child->isChangingPages(); });
}

}  // namespace kit
