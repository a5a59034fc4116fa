/*
 * Tests view controllers against the platform's lifecycle rules: lazy view loading, appearance
 * callbacks for window roots, modal presentation and dismissal, child containment and transitions,
 * status bar and orientation queries, and the tab shell lookup. Each JournalPage writes its
 * callbacks into the fixture's shared journal. journal.take hands back the lines so far and
 * empties the journal, so each check sees only what the step before it caused. Animated steps
 * finish only when advance moves the test clock, which lets a test look at the state between the
 * start and the end of an animation.
 */
#include <gtest/gtest.h>

#include "kit/ui/ScrollView.h"
#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

using Lines = std::vector<std::string>;

class ViewControllerTest : public UiTest {
protected:
    // Every page made here logs to the same journal, which is what lets one expectation show how
    // two pages' callbacks interleave.
    std::shared_ptr<JournalPage> page(const std::string& name) {
        return std::make_shared<JournalPage>(name, journal);
    }
};

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse) {
    auto a = page("A");
    EXPECT_FALSE(a->isViewLoaded());
    // The first view call loads the view; the second must hand back the same object without
    // loading again.
    auto view = a->view();
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(a->loads, 1);
    // A view loaded outside any window still gets a 375 by 667 frame.
    EXPECT_EQ(view->frame(), Rect(0, 0, 375, 667));
    EXPECT_EQ(view->controller(), a);
}

TEST_F(ViewControllerTest, WindowRootAppearsAndLeaves) {
    auto a = page("A");
    // Setting a root loads its view and puts it in the window, and the whole appearance runs at
    // once with no advance.
    window->setRootViewController(a);
    EXPECT_EQ(journal.take(), (Lines{"A.didLoad", "A.willAppear", "A.didAppear"}));
    EXPECT_EQ(a->view()->superview(), window.get());
    window->setRootViewController(nullptr);
    EXPECT_EQ(journal.take(), (Lines{"A.willDisappear", "A.didDisappear"}));
}

// A page whose status bar style and orientations can change.
class StylingPage : public ViewController {
public:
    StatusBarStyle preferredStatusBarStyle() const override { return style; }
    std::optional<unsigned> supportedInterfaceOrientations() const override { return orientations; }
    // These defaults differ from what the window answers with no root, so a test can tell when the
    // window has asked the page.
    StatusBarStyle style = StatusBarStyle::LightContent;
    std::optional<unsigned> orientations = InterfaceOrientationMaskLandscape;
};

TEST_F(ViewControllerTest, StatusBarFollowsTheKeyWindowsRoot) {
    auto& application = Application::shared();
    EXPECT_EQ(window->preferredStatusBarStyle(), StatusBarStyle::Default) << "no root";
    EXPECT_EQ(window->supportedInterfaceOrientations(), InterfaceOrientationMaskAllButUpsideDown);

    auto light = std::make_shared<StylingPage>();
    window->setRootViewController(light);
    EXPECT_EQ(application.statusBarStyle(), StatusBarStyle::Default) << "the window is not key yet";
    window->makeKeyAndVisible();
    EXPECT_EQ(application.statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_EQ(window->supportedInterfaceOrientations(), InterfaceOrientationMaskLandscape);

    // Changing the field alone changes nothing, because the application keeps the style it last
    // read.
    light->style = StatusBarStyle::Default;
    EXPECT_EQ(application.statusBarStyle(), StatusBarStyle::LightContent) << "until the page asks";
    light->setNeedsStatusBarAppearanceUpdate();
    EXPECT_EQ(application.statusBarStyle(), StatusBarStyle::Default);

    light->style = StatusBarStyle::LightContent;
    // Replacing the root of the key window makes the application read the new root's style at
    // once, without an update call.
    window->setRootViewController(page("A"));
    EXPECT_EQ(application.statusBarStyle(), StatusBarStyle::Default) << "a new root of the key window";
    // An empty optional means the page gives no answer; the window then falls back to portrait,
    // not to its no-root answer.
    light->orientations = std::nullopt;
    window->setRootViewController(light);
    EXPECT_EQ(window->supportedInterfaceOrientations(), InterfaceOrientationMaskPortrait) << "not answered";
}

TEST_F(ViewControllerTest, ModalPresentAndDismissInPlatformOrder) {
    auto a = page("A"), b = page("B");
    window->setRootViewController(a);
    journal.take();
    int completions = 0;
    // The start of the animated presentation is logged at once: B loads, A starts leaving, then B
    // starts coming.
    a->presentViewController(b, true, [&] { ++completions; });
    EXPECT_EQ(journal.take(), (Lines{"B.didLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(a->presentedViewController(), b.get());
    EXPECT_EQ(b->presentingViewController(), a.get());
    EXPECT_EQ(b->view()->superview(), window.get());
    // The presentation ends between 0.34 and 0.36 seconds; until then no did callback and no
    // completion runs.
    advance(0.34);
    EXPECT_TRUE(journal.lines.empty());
    advance(0.02);
    EXPECT_EQ(journal.take(), (Lines{"B.didAppear", "A.didDisappear"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 375, 667));

    // Called on the presented page, dismissal still ends A's presentation, and A's link to B is
    // cleared at once, before the animation ends.
    b->dismissViewController(true, [&] { ++completions; });  // from the presented page itself
    EXPECT_EQ(journal.take(), (Lines{"B.willDisappear", "A.willAppear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    advance(0.36);
    EXPECT_EQ(journal.take(), (Lines{"B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_EQ(b->presentingViewController(), nullptr);
}

TEST_F(ViewControllerTest, SecondPresentationWhilePresentingIsIgnored) {
    auto a = page("A"), b = page("B"), c = page("C");
    window->setRootViewController(a);
    a->presentViewController(b, false);
    journal.take();
    // A page already presenting ignores a second request entirely: C is not loaded and no callback
    // runs.
    a->presentViewController(c, false);
    EXPECT_EQ(a->presentedViewController(), b.get());
    EXPECT_FALSE(c->isViewLoaded());
    EXPECT_TRUE(journal.lines.empty());
    // The presented page may present in turn; dismissing the lower one takes both away.
    b->presentViewController(c, false);
    EXPECT_EQ(b->presentedViewController(), c.get());
    // The dismissal is not animated, so A is back to Appeared without any advance.
    a->dismissViewController(false);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(c->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_EQ(a->appearState(), AppearState::Appeared);
}

TEST_F(ViewControllerTest, DismissDuringPresentationFinishesItFirst) {
    auto a = page("A"), b = page("B");
    window->setRootViewController(a);
    journal.take();
    a->presentViewController(b, true);
    advance(0.1);
    // Dismissing 0.1 s into the animated presentation first finishes it, so both of its did
    // callbacks come before the dismissal's will callbacks; the dismissal then runs its own full
    // animation.
    a->dismissViewController(true);
    EXPECT_EQ(journal.take(), (Lines{"B.didLoad", "A.willDisappear", "B.willAppear", "B.didAppear",
                                     "A.didDisappear", "B.willDisappear", "A.willAppear"}));
    // 0.4 s covers the whole dismissal animation.
    advance(0.4);
    EXPECT_EQ(journal.take(), (Lines{"B.didDisappear", "A.didAppear"}));
}

TEST_F(ViewControllerTest, ChildJoiningAndLeavingAParentOnScreen) {
    auto parent = page("P"), child = page("C");
    window->setRootViewController(parent);
    journal.take();
    // Adding a child sends willMove at once, putting its view into the on-screen parent loads it
    // and runs its appearance, and didMove comes only when the caller sends it.
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent.get());
    EXPECT_EQ(journal.take(), (Lines{"C.willMove", "C.didLoad", "C.willAppear", "C.didAppear", "C.didMove"}));
    EXPECT_EQ(child->parentViewController(), parent.get());

    // Removal mirrors joining: willMove with null by hand, the view leaving runs the
    // disappearance, and removeFromParentViewController sends didMove with null.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(journal.take(), (Lines{"C.willMoveNil", "C.willDisappear", "C.didDisappear", "C.didMoveNil"}));
    EXPECT_TRUE(parent->childViewControllers().empty());
}

TEST_F(ViewControllerTest, ParentPassesItsAppearanceToChildrenInItsView) {
    auto parent = page("P"), shown = page("S"), offstage = page("O");
    // Both pages become children but only S's view goes into P's view; O's view is loaded so that
    // O's silence below cannot come from a view that was never loaded.
    for (auto& child : {shown, offstage}) parent->addChildViewController(child);
    parent->view()->addSubview(shown->view());
    offstage->loadViewIfNeeded();
    shown->didMoveToParentViewController(parent.get());
    journal.take();
    // Each phase reaches P before S, and O, whose view is not in P's view, gets no callback at
    // all.
    window->setRootViewController(parent);
    EXPECT_EQ(journal.take(), (Lines{"P.willAppear", "S.willAppear", "P.didAppear", "S.didAppear"}));
    window->setRootViewController(nullptr);
    EXPECT_EQ(journal.take(),
              (Lines{"P.willDisappear", "S.willDisappear", "P.didDisappear", "S.didDisappear"}));
}

TEST_F(ViewControllerTest, ZeroSecondTransitionExchangesTheChildrenViews) {
    auto parent = page("P"), status = page("S"), detail = page("D");
    for (auto& child : {status, detail}) parent->addChildViewController(child);
    parent->view()->addSubview(status->view());
    window->setRootViewController(parent);
    journal.take();

    int completions = 0;
    auto swap = [&](const std::shared_ptr<JournalPage>& from, const std::shared_ptr<JournalPage>& to) {
        // A duration of 0 and no options still goes through the transition, so the completion runs
        // on the next turn of the run loop.
        parent->transitionFromViewController(from, to, 0, 0, {}, [&](bool finished) {
            EXPECT_TRUE(finished);
            ++completions;
        });
    };
    swap(status, detail);
    EXPECT_EQ(detail->view()->superview(), parent->view().get()) << "the new view is in at once";
    EXPECT_EQ(completions, 0) << "the completion waits for the run loop";
    // One 0.01 s step turns the run loop, which runs the completion and takes the old view out.
    advance(0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(status->view()->superview(), nullptr);
    EXPECT_EQ(journal.take(),
              (Lines{"D.didLoad", "S.willDisappear", "D.willAppear", "S.didDisappear", "D.didAppear"}));

    // Back and forth before the run loop turns: the first ends before the second begins.
    swap(detail, status);
    swap(status, detail);
    advance(0.01);
    // Three completions: the first swap's and one for each of the back-and-forth pair.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(detail->view()->superview(), parent->view().get());
    EXPECT_EQ(status->view()->superview(), nullptr);

    // The status view is no longer in the parent's view, so this transition is refused.
    parent->transitionFromViewController(status, detail, 0, 0, {}, [&](bool) { ++completions; });
    advance(0.01);
    // The count stays at 3: a refused transition calls no completion, not even with false.
    EXPECT_EQ(completions, 3) << "a child whose view is not shown cannot be left";
}

TEST_F(ViewControllerTest, TabShellIsFoundThroughParents) {
    auto shell = page("T"), stack = page("N"), inner = page("I");
    stack->addChildViewController(inner);
    // inner has a parent but no shell anywhere up the chain, so the lookup gives null.
    EXPECT_EQ(inner->tabBarController(), nullptr);
    stack->setTabBarController(shell);
    // A shell set on the parent is enough for its child to find it.
    EXPECT_EQ(inner->tabBarController(), shell);
    auto own = page("X");
    inner->setTabBarController(own);
    // A shell set on the page itself wins over one found through a parent.
    EXPECT_EQ(inner->tabBarController(), own);
}

TEST_F(ViewControllerTest, TitleGoesToTheNavigationItem) {
    auto a = page("A");
    // setTitle hands the text to the navigation item unchanged, multibyte text included.
    a->setTitle("城市列表");
    EXPECT_EQ(a->navigationItem()->title(), "城市列表");
}

}  // namespace
}  // namespace kit::navtest
