/*
 * Tests VornTabBarController and its bar. It covers the status-bar look and orientations taken
 * from the pages, the login gate on tabs, the bounce and badge on items, the bar sliding out and
 * back, and the home-page broadcast. AnsweringPage gives fixed answers so the shell's rules for
 * combining its pages can be seen from outside. Most tests launch through ShellFixture. They touch
 * items with tap(), which sends a touch-began and a touch-ended at the item's middle.
 */
#include "client/core/TabShell.h"

#include "client/core/BaseViewController.h"
#include "client/data/NotificationNames.h"
#include "kit/gfx/RecordingCanvas.h"
#include "kit/ui/Alert.h"
#include "tests/client/app/ShellFixture.h"

namespace qb {

namespace {

using TabShellTest = ShellFixture;

// A page with set answers about the status bar and orientations.
class AnsweringPage : public kit::ViewController {
public:
    kit::StatusBarStyle preferredStatusBarStyle() const override { return style; }
    kit::StatusBarAnimation preferredStatusBarUpdateAnimation() const override { return animation; }
    std::optional<unsigned> supportedInterfaceOrientations() const override { return orientations; }
    std::optional<bool> shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override {
        return autorotates;
    }

    // These defaults are the answers a page gives unless a test changes them. std::nullopt for
    // orientations or autorotation stands for a page that gives no answer.
    kit::StatusBarStyle style = kit::StatusBarStyle::Default;
    kit::StatusBarAnimation animation = kit::StatusBarAnimation::Fade;
    std::optional<unsigned> orientations = kit::InterfaceOrientationMaskAllButUpsideDown;
    std::optional<bool> autorotates = true;
};

// Builds a page with the given orientation and autorotation answers, keeping the default
// status-bar look.
std::shared_ptr<AnsweringPage> answeringPage(std::optional<unsigned> orientations,
                                             std::optional<bool> autorotates) {
    auto page = std::make_shared<AnsweringPage>();
    page->orientations = orientations;
    page->autorotates = autorotates;
    return page;
}

TEST_F(TabShellTest, StatusBarTakesTheLookOfTheShownPage) {
    launch();
    auto& application = kit::Application::shared();
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::Default) << "the app's pages keep dark text";
    auto dark = std::make_shared<AnsweringPage>();
    auto light = std::make_shared<AnsweringPage>();
    light->style = kit::StatusBarStyle::LightContent;
    light->animation = kit::StatusBarAnimation::Slide;
    // The launched shell's pages are replaced by the two answering pages. Whichever page is
    // selected sets the application's status-bar style.
    shell->setViewControllers({dark, light});

    shell->setSelectedIndex(1);
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::LightContent);
    EXPECT_EQ(delegate->window()->preferredStatusBarStyle(), kit::StatusBarStyle::LightContent);
    EXPECT_EQ(shell->preferredStatusBarUpdateAnimation(), kit::StatusBarAnimation::Slide);
    shell->setSelectedIndex(0);
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::Default);
    EXPECT_EQ(shell->preferredStatusBarUpdateAnimation(), kit::StatusBarAnimation::Fade);
}

TEST_F(TabShellTest, OrientationsOfThePages) {
    using Pages = std::vector<std::shared_ptr<kit::ViewController>>;
    constexpr unsigned kAll = kit::InterfaceOrientationMaskAll;
    constexpr unsigned kPortrait = kit::InterfaceOrientationMaskPortrait;
    constexpr unsigned kLandscape = kit::InterfaceOrientationMaskLandscape;
    constexpr unsigned kUpsideDown = kit::InterfaceOrientationMaskPortraitUpsideDown;
    struct Case {
        const char* name;
        Pages pages;
        unsigned mask;
        bool autorotates;
    };
    // Trace of the cases: with no pages the shell allows all orientations and turns. Between
    // landscape and portrait, the numerically smaller mask, portrait, wins. One page saying no
    // makes the whole shell refuse to turn. A page with no answer forces portrait and no turning,
    // even beside a landscape page.
    const Case cases[] = {
        {"no pages", {}, kAll, true},
        {"all answer", {answeringPage(kAll, true), answeringPage(kLandscape, true)}, kLandscape, true},
        // The smallest number, not the orientations the pages share.
        {"smallest wins", {answeringPage(kLandscape, true), answeringPage(kPortrait, true)}, kPortrait, true},
        {"upside down", {answeringPage(kAll, true), answeringPage(kUpsideDown, true)}, kUpsideDown, true},
        {"one says no", {answeringPage(kAll, true), answeringPage(kAll, false)}, kAll, false},
        {"one does not answer",
         {answeringPage(kLandscape, true), answeringPage(std::nullopt, std::nullopt)},
         kPortrait,
         false},
        {"platform pages",
         {std::make_shared<kit::ViewController>()},
         kit::InterfaceOrientationMaskAllButUpsideDown,
         true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh controller, so no case inherits pages from the one before.
        auto controller = std::make_shared<VornTabBarController>();
        controller->setViewControllers(c.pages);
        EXPECT_EQ(controller->supportedInterfaceOrientations(), c.mask) << c.name;
        EXPECT_EQ(controller->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::Portrait),
                  c.autorotates)
            << c.name;
    }
    // A plain platform page allows every orientation except upside-down, but it answers no to
    // turning into landscape.
    auto plain = std::make_shared<VornTabBarController>();
    plain->setViewControllers({std::make_shared<kit::ViewController>()});
    EXPECT_EQ(plain->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft), false)
        << "a platform page turns only to portrait";
}

TEST_F(TabShellTest, LoginGateByIndexAndSession) {
    struct Case {
        std::size_t index;
        bool loggedIn;
        std::size_t selectedAfter;
        int loginPosts;
    };
    // Each case is the tab touched, whether a session exists, the tab selected afterwards, and the
    // number of LoginNeeded posts. Without a session, tabs 2 to 4 are refused, so the selection
    // stays at 1. With a session, every tab opens.
    const Case cases[] = {
        {0, false, 0, 0}, {1, false, 1, 0}, {2, false, 1, 1}, {3, false, 1, 1}, {4, false, 1, 1},
        {2, true, 2, 0},  {3, true, 3, 0},  {4, true, 4, 0},  {1, true, 1, 0},
    };
    launch();
    settleHomeTab();
    for (const auto& c : cases) {
        logIn(c.loggedIn);
        // Each case starts from tab 1, so a refused touch shows up as the selection staying at 1.
        shell->setSelectedIndex(1);
        settle();
        app.advance(1);  // the list's loading HUD fades
        // The nearby tab asks whether to use the current address each time it appears, and the
        // pages of the last case may have met the made-up session with the login page.
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        if (shell->presentedViewController()) shell->dismissViewController(false);
        // The counter is made after the cleanup, so it counts only posts caused by this touch.
        auto posts = count<LoginNeeded>();
        tap(*item(c.index));
        EXPECT_EQ(shell->selectedIndex(), c.selectedAfter)
            << "tab " << c.index << " logged in " << c.loggedIn;
        EXPECT_EQ(shell->tabBar()->selectedItem(), item(c.selectedAfter));
        EXPECT_EQ(*posts, c.loginPosts) << "tab " << c.index;
        EXPECT_EQ(shell->presentedViewController() != nullptr, c.loginPosts == 1)
            << "login page, tab " << c.index;
        if (shell->presentedViewController()) shell->dismissViewController(false);
        app.advance(1);
    }
}

TEST_F(TabShellTest, RefusedItemStillBouncesOnceAndItemWithoutPictureNever) {
    launch();
    settleHomeTab();
    logIn(false);
    auto cart = item(2);
    // Giving the item pictures gives it an image view for the bounce to animate.
    cart->setFinishedSelectedImage(kit::Image::filled({20, 20}, kit::Color::red()),
                                   kit::Image::filled({20, 20}, kit::Color::red()));
    cart->layoutIfNeeded();
    // Without a session the touch is refused, yet the item still bounces.
    tap(*cart);
    auto bounce = cart->imageview()->layer().animationForKey(VornTabBar::kBounceKey);
    ASSERT_TRUE(bounce);
    // A second touch during the bounce must not start another: the same animation object is still
    // in place.
    tap(*cart);
    EXPECT_EQ(cart->imageview()->layer().animationForKey(VornTabBar::kBounceKey), bounce);  // no second one
    kit::Rect before = cart->imageview()->frame();
    // After five seconds the bounce has ended and the picture is back in its old frame.
    app.advance(5);
    EXPECT_FALSE(cart->imageview()->layer().animationForKey(VornTabBar::kBounceKey));
    EXPECT_EQ(cart->imageview()->frame(), before);

    // An item without pictures gets no bounce, even when it is selected directly.
    auto bare = std::make_shared<VornTabBarItem>(kit::Rect{0, 0, 60, 49});
    shell->tabBar()->setItems({bare});
    shell->tabBar()->tabBarItemWasSelected(*bare);
    EXPECT_FALSE(bare->imageview()->layer().animationForKey(VornTabBar::kBounceKey));
}

TEST_F(TabShellTest, ItemsSetAgainActOncePerTouch) {
    launch();
    settleHomeTab();
    logIn(false);
    auto items = shell->tabBar()->items();
    // Setting the same items twice must not attach their actions twice: one touch must give
    // exactly one LoginNeeded post.
    shell->tabBar()->setItems(items);
    shell->tabBar()->setItems(items);
    shell->view()->layoutIfNeeded();
    auto posts = count<LoginNeeded>();
    tap(*item(2));
    EXPECT_EQ(*posts, 1) << "one touch, one refusal, one login page";

    // An item the bar no longer holds no longer acts on it.
    auto dropped = items.back();
    items.pop_back();
    shell->tabBar()->setItems(items);
    // Once removed from the bar, the item's touch posts nothing.
    dropped->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(*posts, 1);
}

TEST_F(TabShellTest, TouchingTheShownTabKeepsItsStack) {
    launch();
    auto pushed = std::make_shared<BaseViewController>();
    stack(0).pushViewController(pushed, false);
    // Touching the tab already shown keeps the pushed page instead of returning to the root.
    tap(*item(0));
    EXPECT_EQ(stack(0).viewControllers().size(), 2u);
    EXPECT_EQ(shell->selectedIndex(), 0u);
}

TEST_F(TabShellTest, BarSlidesOutAndBackIn) {
    launch();
    auto& page = *stack(0).topViewController();
    kit::Rect screen = shell->view()->bounds();
    double W = screen.width(), H = screen.height();

    // While sliding, the bar is still visible. Once the slide ends, the bar sits just below the
    // screen at y = H, and the content fills the full W by H.
    hideTabBarAnimated(page, true);
    EXPECT_TRUE(shell->isTabBarHidden());
    EXPECT_FALSE(shell->tabBar()->isHidden());  // still visible while it slides
    app.advance(VornTabBarController::kTabBarAnimationDuration + 0.01);
    EXPECT_TRUE(shell->tabBar()->isHidden());
    EXPECT_EQ(shell->tabBar()->frame(), kit::Rect(0, H, W, 49));
    EXPECT_EQ(shell->contentView()->frame(), kit::Rect(0, 0, W, H));

    // Shown again, the 49-point bar sits at y = H - 49, and the content stops above it.
    showTabBarAnimated(page, true);
    EXPECT_FALSE(shell->tabBar()->isHidden());
    app.advance(VornTabBarController::kTabBarAnimationDuration + 0.01);
    EXPECT_EQ(shell->tabBar()->frame(), kit::Rect(0, H - 49, W, 49));
    EXPECT_EQ(shell->contentView()->frame(), kit::Rect(0, 0, W, H - 49));

    // With a translucent bar, the content fills the whole screen even while the bar is showing.
    shell->tabBar()->setTranslucent(true);
    shell->setTabBarHidden(false);
    EXPECT_EQ(shell->contentView()->frame(), kit::Rect(0, 0, W, H));
}

TEST_F(TabShellTest, PageOutsideTheShellChangesNothing) {
    launch();
    auto loose = std::make_shared<BaseViewController>();
    // This page is in none of the shell's stacks, so hiding through it must leave the bar alone.
    hideTabBarAnimated(*loose, false);
    EXPECT_FALSE(shell->isTabBarHidden());
}

TEST_F(TabShellTest, BadgeDotUpperRightOfPicture) {
    auto item = std::make_shared<VornTabBarItem>(kit::Rect{0, 0, 75, 49});
    item->setFinishedSelectedImage(kit::Image::filled({24, 24}, kit::Color::red()),
                                   kit::Image::filled({24, 24}, kit::Color::red()));
    auto dots = [&] {
        kit::RecordingCanvas canvas;
        item->drawRect(canvas, item->bounds());
        return canvas.opsOfKind(kit::CanvasOp::Kind::Fill);
    };
    // Worked trace for this 75-point item with a 24-point picture: x = round(37.5 + 10.8) - 7 = 48
    // - 7 = 41, and y = 2 - 2 = 0. The dot is 10 by 10.
    item->badgePositionAdjustment = {-7, -2};
    item->setBadgeValue("1");
    auto drawn = dots();
    ASSERT_EQ(drawn.size(), 1u);
    kit::Rect dot = drawn[0].bounds;
    EXPECT_NEAR(dot.x(), std::round(37.5 + 24 * 0.45) - 7, 0.01);  // the app's badge adjustment
    EXPECT_NEAR(dot.y(), 2 - 2, 0.01);
    EXPECT_NEAR(dot.width(), 10, 0.01);
    EXPECT_NEAR(dot.height(), 10, 0.01);
    // An empty badge value draws no dot at all.
    item->setBadgeValue("");
    EXPECT_TRUE(dots().empty());
}

TEST_F(TabShellTest, TitleWithoutPictureSits14PointsBelowACentredTitle) {
    auto item = std::make_shared<VornTabBarItem>(kit::Rect{0, 0, 75, 49});
    item->setTitle("首页");
    auto layout = item->currentLayout();
    ASSERT_TRUE(layout.title);
    // Worked example: a title 15 points tall centres at round(17) = 17, so without a picture it
    // must sit at y = 31.
    double centred = std::round((49 - layout.title->height()) / 2);
    EXPECT_EQ(layout.title->y(), centred + 14);
}

TEST_F(TabShellTest, ToHomePageReturnsEveryStackToItsRootAndSelectsTabZero) {
    // The session is made before launch, so the shell starts logged in.
    logIn(true);
    launch();
    for (std::size_t tab : {0u, 1u, 3u}) {
        shell->setSelectedIndex(tab);
        auto root = std::dynamic_pointer_cast<BaseViewController>(stack(tab).topViewController());
        ASSERT_TRUE(root);
        // Pushing a page on each of tabs 0, 1 and 3 leaves the bar hidden, as checked below.
        root->pushViewController(std::make_shared<BaseViewController>(), true);
        app.advance(1);
    }
    EXPECT_TRUE(shell->isTabBarHidden());
    // The broadcast must pop every stack back to its root, select tab 0 and show the bar again.
    kit::NotificationCenter::defaultCenter().post(HomePageAsked{});
    app.advance(1);
    EXPECT_EQ(shell->selectedIndex(), 0u);
    for (std::size_t tab : {0u, 1u, 3u}) EXPECT_EQ(stack(tab).viewControllers().size(), 1u) << tab;
    EXPECT_FALSE(shell->isTabBarHidden());
}

}  // namespace

}  // namespace qb
