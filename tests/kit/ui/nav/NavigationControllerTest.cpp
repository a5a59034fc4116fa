/*
 * Tests NavigationController's ordering of lifecycle callbacks for pages and delegate on push,
 * pop, pop-to-root and stack replacement. Animated transitions are timed on the virtual clock, and
 * new touches are blocked while pages change. The tests also cover the navigation bar's back
 * button, items, title view and hiding, and the inset given to a scroll or web view under a
 * translucent bar. Every JournalPage writes to the fixture's journal, and tests call take() to
 * compare the lines and clear them for the next step.
 */
#include "kit/ui/NavigationController.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/WebView.h"
#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

using Lines = std::vector<std::string>;

class RecordingDelegate : public NavigationControllerDelegate {
public:
    explicit RecordingDelegate(Journal& journal) : journal_(journal) {}
    void willShowViewController(NavigationController&, ViewController& page, bool) override {
        // The cast requires every page shown while this delegate is set to be a JournalPage.
        journal_.add("nav.willShow " + static_cast<JournalPage&>(page).name());
    }
    void didShowViewController(NavigationController&, ViewController& page, bool) override {
        journal_.add("nav.didShow " + static_cast<JournalPage&>(page).name());
    }

private:
    Journal& journal_;
};

class NavigationControllerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = page("A");
        nav = std::make_shared<NavigationController>(root);
        window->setRootViewController(nav);
        // Drops the callbacks from building root page A and installing it, so each test starts
        // with an empty journal.
        journal.take();
    }
    std::shared_ptr<JournalPage> page(const std::string& name) {
        return std::make_shared<JournalPage>(name, journal);
    }

    std::shared_ptr<JournalPage> root;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(NavigationControllerTest, RootAppearsWithTheStack) {
    auto a = page("R");
    auto stack = std::make_shared<NavigationController>(a);
    // The constructor moves the root page in at once (willMove, didMove), before its view loads or
    // the stack is on screen.
    EXPECT_EQ(journal.take(), (Lines{"R.willMove", "R.didMove"}));
    window->setRootViewController(stack);
    // Replacing the window's root makes A disappear and R load and appear, with no animation.
    EXPECT_EQ(journal.take(),
              (Lines{"A.willDisappear", "A.didDisappear", "R.didLoad", "R.willAppear", "R.didAppear"}));
    EXPECT_EQ(a->navigationController(), stack.get());
    EXPECT_EQ(a->view()->superview(), stack->view().get());
}

TEST_F(NavigationControllerTest, AnimatedPushAndPopCallBackInOrder) {
    auto b = page("B");
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b);  // the stack changes at once
    EXPECT_EQ(journal.take(), (Lines{"B.willMove", "B.didLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_TRUE(nav->isTransitioning());
    // The animation is still running at 0.3 s and has finished by 0.36 s. Until it finishes, the
    // did-callbacks are held back.
    advance(0.3);
    EXPECT_TRUE(journal.lines.empty());
    advance(0.06);
    EXPECT_EQ(journal.take(), (Lines{"A.didDisappear", "B.didAppear", "B.didMove"}));
    EXPECT_FALSE(nav->isTransitioning());
    // After the push, the page below no longer keeps its view in the hierarchy. With the bar
    // translucent by default, B fills the window.
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 375, 667));

    EXPECT_EQ(nav->popViewController(true), b);
    // The popped page is returned at once, and B hears willMoveNil when the pop starts rather than
    // when it ends.
    EXPECT_EQ(journal.take(), (Lines{"B.willDisappear", "A.willAppear", "B.willMoveNil"}));
    advance(0.36);
    EXPECT_EQ(journal.take(), (Lines{"B.didDisappear", "A.didAppear", "B.didMoveNil"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(b->view()->superview(), nullptr);
}

// As on the phone, the screen takes no new touch while a page comes or goes: a button over the
// pages does not act while a push, a pop, a presentation or a dismissal runs, and the screen takes
// touches again once it ended. A change without animation leaves nothing running.
TEST_F(NavigationControllerTest, NoTouchBeginsWhileAPageComesOrGoes) {
    int taps = 0;
    auto button = View::make<Button>(Rect{0, 300, 375, 100});
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    window->addSubview(button);
    // Sends a full touch through the Application and returns whether it took the began phase.
    auto touch = [&] {
        bool taken = Application::shared().sendTouch(TouchPhase::Began, {187, 350});
        Application::shared().sendTouch(TouchPhase::Ended, {187, 350});
        return taken;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        double duration;
    };
    // The cases run in order against the same stack. B is pushed, then popped, then P is presented
    // from the root and dismissed, then C is pushed without animation.
    const Case cases[] = {
        {"push", [&] { nav->pushViewController(page("B"), true); },
         NavigationController::kTransitionDuration},
        {"pop", [&] { nav->popViewController(true); }, NavigationController::kTransitionDuration},
        {"presentation", [&] { root->presentViewController(page("P"), true); },
         ViewController::kPresentationDuration},
        {"dismissal", [&] { root->dismissViewController(true); }, ViewController::kPresentationDuration},
        {"push without animation", [&] { nav->pushViewController(page("C"), false); }, 0},
    };
    for (const auto& [what, change, duration] : cases) {
        SCOPED_TRACE(what);
        taps = 0;
        change();
        bool animated = duration > 0;
        EXPECT_EQ(Application::shared().isChangingPages(), animated);
        EXPECT_EQ(touch(), !animated);
        if (animated) {
            EXPECT_EQ(taps, 0) << "the button did not act";
        }
        // The extra 0.01 s makes sure each change has ended before the next case starts.
        advance(duration + 0.01);
        EXPECT_FALSE(Application::shared().isChangingPages());
        EXPECT_TRUE(touch());
    }
}

TEST_F(NavigationControllerTest, StrayPopsChangeNothing) {
    auto stranger = page("X");
    // With only the root left, there is nothing to pop and nullptr comes back.
    EXPECT_EQ(nav->popViewController(true), nullptr);  // only the root
    EXPECT_TRUE(nav->popToViewController(stranger.get(), true).empty());
    auto b = page("B");
    nav->pushViewController(b, false);
    journal.take();
    EXPECT_TRUE(nav->popToViewController(stranger.get(), true).empty());
    EXPECT_TRUE(nav->popToViewController(b.get(), true).empty());  // already on top
    advance(1);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    // Pushing a page already on the stack is ignored, and the count stays at 2.
    nav->pushViewController(b, true);  // already on the stack
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(NavigationControllerTest, PushDuringATransitionFinishesTheRunningOneFirst) {
    auto b = page("B"), c = page("C");
    nav->pushViewController(b, true);
    advance(0.1);
    nav->pushViewController(c, true);
    // The second push first finishes B's transition at once (A.didDisappear, B.didAppear,
    // B.didMove), then starts C's.
    EXPECT_EQ(journal.take(), (Lines{"B.willMove", "B.didLoad", "A.willDisappear", "B.willAppear",
                                     "A.didDisappear", "B.didAppear", "B.didMove", "C.willMove", "C.didLoad",
                                     "B.willDisappear", "C.willAppear"}));
    advance(0.35);
    EXPECT_EQ(journal.take(), (Lines{"B.didDisappear", "C.didAppear", "C.didMove"}));
}

TEST_F(NavigationControllerTest, PopToRootReleasesTheMiddlePagesQuietly) {
    auto b = page("B"), c = page("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    journal.take();
    auto removed = nav->popToRootViewController(false);
    // The popped pages come back in stack order.
    EXPECT_EQ(removed, (std::vector<std::shared_ptr<ViewController>>{b, c}));
    // Only C, the page on top, disappears. B never appeared, so it hears only the willMoveNil and
    // didMoveNil callbacks.
    EXPECT_EQ(journal.take(), (Lines{"C.willDisappear", "A.willAppear", "B.willMoveNil", "C.willMoveNil",
                                     "C.didDisappear", "A.didAppear", "B.didMoveNil", "C.didMoveNil"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(NavigationControllerTest, DelegateHearsWillShowAndDidShow) {
    auto delegate = std::make_shared<RecordingDelegate>(journal);
    nav->setDelegate(delegate);
    nav->pushViewController(page("B"), true);
    EXPECT_EQ(journal.take(),
              (Lines{"B.willMove", "nav.willShow B", "B.didLoad", "A.willDisappear", "B.willAppear"}));
    advance(0.4);
    EXPECT_EQ(journal.take(), (Lines{"A.didDisappear", "B.didAppear", "B.didMove", "nav.didShow B"}));
}

TEST_F(NavigationControllerTest, SetViewControllersReplacesTheStack) {
    auto b = page("B"), c = page("C");
    nav->setViewControllers({b, c});
    EXPECT_EQ(journal.take(), (Lines{"B.willMove", "C.willMove", "C.didLoad", "A.willDisappear",
                                     "C.willAppear", "A.willMoveNil", "A.didDisappear", "C.didAppear",
                                     "A.didMoveNil", "B.didMove", "C.didMove"}));
    // B is not on top, so its view never loads.
    EXPECT_FALSE(b->isViewLoaded());
    // B, the page below C, has no title, so C's back button shows the default title.
    EXPECT_EQ(nav->navigationBar()->backButton()->currentTitle(), NavigationBar::kDefaultBackTitle);
}

TEST_F(NavigationControllerTest, ViewsAPageAddsToTheBarOutliveItemChanges) {
    auto bar = nav->navigationBar();
    auto field = std::make_shared<View>(Rect(50, 20, 200, 30));
    bar->addSubview(field);
    nav->pushViewController(page("B"), false);
    root->setTitle("首页");
    nav->popViewController(false);
    EXPECT_EQ(field->superview(), bar.get());
    // Items are rebuilt on push, title change and pop. A view added to the bar directly survives
    // this, and the title view is not added twice.
    EXPECT_EQ(std::count(bar->subviews().begin(), bar->subviews().end(), bar->titleView()), 1);
}

TEST_F(NavigationControllerTest, BackButtonShowsTheTitleBelowAndPops) {
    root->setTitle("首页");
    auto b = page("B");
    nav->pushViewController(b, false);
    auto bar = nav->navigationBar();
    ASSERT_TRUE(bar->backButton());
    // The back button shows the title of the page below the top one.
    EXPECT_EQ(bar->backButton()->currentTitle(), "首页");
    EXPECT_EQ(bar->backButton()->superview(), bar.get());
    bar->backButton()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_EQ(bar->backButton(), nullptr);  // no back button on the root page
}

TEST_F(NavigationControllerTest, LeftItemsOrHidingReplaceTheBackButton) {
    auto b = page("B");
    nav->pushViewController(b, false);
    auto bar = nav->navigationBar();
    b->navigationItem()->setHidesBackButton(true);
    EXPECT_EQ(bar->backButton(), nullptr);
    b->navigationItem()->setHidesBackButton(false);
    int taps = 0;
    auto close = std::make_shared<BarButtonItem>("关闭", [&](BarButtonItem&) { ++taps; });
    b->navigationItem()->setLeftBarButtonItem(close);
    EXPECT_EQ(bar->backButton(), nullptr);
    ASSERT_EQ(bar->leftViews().size(), 1u);
    EXPECT_EQ(bar->leftViews()[0]->accessibleText(), "关闭");
    // Taps go by screen position, so the bar must be laid out first.
    window->layoutIfNeeded();  // the item where the drawn bar shows it: a touch sees that screen
    tap(bar->leftViews()[0]->convertPoint(bar->leftViews()[0]->bounds().center(), nullptr));
    EXPECT_EQ(taps, 1);
    // The left item replaces the back button, so tapping it runs its action without popping.
    EXPECT_EQ(nav->topViewController(), b);
}

TEST_F(NavigationControllerTest, AnItemWithASmallPictureIsAFingerWide) {
    auto b = page("B");
    nav->pushViewController(b, false);
    int taps = 0;
    b->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
        Image::filled({20, 22}, Color::black()), [&](BarButtonItem&) { ++taps; }));
    auto bar = nav->navigationBar();
    window->layoutIfNeeded();
    ASSERT_EQ(bar->leftViews().size(), 1u);
    auto& button = *bar->leftViews()[0];
    // A 20 × 22 picture still gets a 44 × 44 button.
    EXPECT_EQ(button.frame().size, (Size{44, 44}));
    tap(button.convertPoint({42, 42}, nullptr));
    EXPECT_EQ(taps, 1) << "a tap beside the picture, inside the button";
}

TEST_F(NavigationControllerTest, TitleViewAndTitleSitInTheItemRow) {
    auto bar = nav->navigationBar();
    root->setTitle("购物车");
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->titleLabel()->text(), "购物车");
    EXPECT_EQ(bar->titleView()->frame().y(), NavigationBar::kStatusBarHeight);
    EXPECT_DOUBLE_EQ(bar->titleView()->frame().midX(), 375.0 / 2);

    auto custom = std::make_shared<View>(Rect(100, 0, 175, 64));
    root->navigationItem()->setTitleView(custom);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->titleView(), custom);
    // A custom title view keeps its x and width. The bar sets its y to 20 and its height to 44,
    // the item row below the status bar in the 64-point bar.
    EXPECT_EQ(custom->frame(), Rect(100, 20, 175, 44));
}

TEST_F(NavigationControllerTest, HidingTheBarAnimatedSlidesItAway) {
    auto bar = nav->navigationBar();
    nav->setNavigationBarHidden(true, true);
    // An animated hide sets the flag at once but leaves the bar visible until the slide ends.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(bar->isHidden());  // still sliding
    advance(NavigationController::kBarHideDuration + 0.01);
    EXPECT_TRUE(bar->isHidden());
    // A hidden bar rests one bar height above the top.
    EXPECT_EQ(bar->frame().y(), -NavigationBar::kHeight);

    nav->setNavigationBarHidden(false, true);
    EXPECT_FALSE(bar->isHidden());
    advance(NavigationController::kBarHideDuration + 0.01);
    EXPECT_EQ(bar->frame(), Rect(0, 0, 375, 64));

    nav->setNavigationBarHidden(true, false);
    EXPECT_TRUE(bar->isHidden());
    // Showing again before a running hide ends keeps the bar visible.
    nav->setNavigationBarHidden(false, false);
    nav->setNavigationBarHidden(true, true);
    // A show issued before the animated hide ends wins, and the bar is still visible a second
    // later.
    nav->setNavigationBarHidden(false, true);
    advance(1);
    EXPECT_FALSE(bar->isHidden());
}

TEST_F(NavigationControllerTest, OpaqueBarPutsThePageBelowIt) {
    nav->navigationBar()->setTranslucent(false);
    auto b = page("B");
    nav->pushViewController(b, false);
    // An opaque bar moves the page below it: 667 − 64 = 603 high. Hiding the bar gives the page
    // the full window again.
    EXPECT_EQ(b->view()->frame(), Rect(0, 64, 375, 603));
    nav->setNavigationBarHidden(true, false);
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 375, 667));
}

// A page whose first subview is a table gets the translucent bar's height as top inset.
class TablePage : public ViewController {
public:
    std::shared_ptr<TableView> table =
        std::make_shared<TableView>(Rect(0, 0, 375, 618), TableViewStyle::Plain);

protected:
    void viewDidLoad() override { view()->addSubview(table); }
};

TEST_F(NavigationControllerTest, ScrollViewUnderATranslucentBarGetsItsInset) {
    auto adjusted = std::make_shared<TablePage>();
    auto fixed = std::make_shared<TablePage>();
    fixed->setAutomaticallyAdjustsScrollViewInsets(false);
    nav->pushViewController(adjusted, false);
    // The 64-point inset and −64 offset start the table's content just below the translucent bar.
    EXPECT_EQ(adjusted->table->contentInset().top, 64);
    EXPECT_EQ(adjusted->table->contentOffset().y, -64);
    nav->setNavigationBarHidden(true, false);
    EXPECT_EQ(adjusted->table->contentInset().top, 0);
    nav->setNavigationBarHidden(false, false);
    // Showing the bar again sets the inset back to 64 instead of adding another 64.
    EXPECT_EQ(adjusted->table->contentInset().top, 64);  // not added twice
    nav->pushViewController(fixed, false);
    // A page that turns off automatic adjustment keeps a zero inset.
    EXPECT_EQ(fixed->table->contentInset().top, 0);
}

// A page whose first subview is a web view: the view keeps the bar's room at its top.
class WebPage : public ViewController {
public:
    std::shared_ptr<WebView> web = View::make<WebView>(Rect(0, 0, 375, 667));

protected:
    void viewDidLoad() override { view()->addSubview(web); }
};

TEST_F(NavigationControllerTest, WebViewUnderATranslucentBarKeepsItsRoom) {
    auto page = std::make_shared<WebPage>();
    nav->pushViewController(page, false);
    // The web view's top inset follows the bar: 64 while it shows, 0 while it is hidden.
    EXPECT_EQ(page->web->topInset(), 64);
    nav->setNavigationBarHidden(true, false);
    EXPECT_EQ(page->web->topInset(), 0);
    nav->setNavigationBarHidden(false, false);
    EXPECT_EQ(page->web->topInset(), 64);
}

TEST_F(NavigationControllerTest, VisiblePageIsWhatTheStackPresents) {
    auto modal = page("M");
    EXPECT_EQ(nav->visibleViewController(), root.get());
    root->presentViewController(modal, false);
    EXPECT_EQ(nav->visibleViewController(), modal.get());
    // The modal is presented from the root page, but the navigation controller, as the outermost
    // controller, is recorded as presenting it.
    EXPECT_EQ(modal->presentingViewController(), nav.get());  // the outermost controller presents
}

}  // namespace
}  // namespace kit::navtest
