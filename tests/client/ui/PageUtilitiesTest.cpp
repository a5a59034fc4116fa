/*
 * Checks the page helpers against navigation controllers, windows and views on a virtual clock.
 * The helpers covered are popping to a page class, pushing in a page's place, layout edges by
 * system version, finding the current controller, the photo pickers, screen-relative rectangles,
 * cell lines, the tick toggle and the dimming layer. The fixture resets the run loop and
 * application before each test, and the destructor also resets the device, so screen size and
 * system version set in one test do not reach the next. Anything animated or delayed is moved on
 * with advance rather than waited for.
 */
#include <gtest/gtest.h>

#include "client/toolbox/BackgroundViewCategory.h"
#include "client/toolbox/CurrentController.h"
#include "client/toolbox/HYDianxuanVIew.h"
#include "client/toolbox/Line.h"
#include "client/toolbox/POP.h"
#include "client/toolbox/RelativeToUIScreen.h"
#include "client/toolbox/RemoveSelfPushOther.h"
#include "client/ui/UIRectEdge.h"
#include "kit/base/Device.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

namespace qb {

namespace {

// Page types to pop to by class; SpecialDetailPage derives from DetailPage, which lets the cases
// show that a page matches only its exact type.
class ListPage : public kit::ViewController {};
class DetailPage : public kit::ViewController {};
class SpecialDetailPage : public DetailPage {};

// Shared by the dimming tests too, so every test here gets the same reset run loop, virtual clock
// and application.
class PageUtilitiesTest : public ::testing::Test {
protected:
    PageUtilitiesTest() {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        kit::Application::shared().reset();
    }
    ~PageUtilitiesTest() override {
        kit::Device::current().reset();
        kit::RunLoop::main().reset();
        kit::Application::shared().reset();
    }
    // Runs timers, fades and presentations due within the given virtual seconds at once.
    static void advance(double seconds) { kit::RunLoop::main().advance(seconds); }
};

TEST_F(PageUtilitiesTest, PopToViewControllerClass) {
    // popped is the number of pages taken off the stack, or nullopt when no page of exactly that
    // type is on it.
    struct Case {
        const char* name;
        const std::type_info& type;
        std::optional<std::size_t> popped;
    };
    // On the stack list, detail, special detail: DetailPage sits at index 1, so one page goes and
    // two remain; ListPage is the root, so two go. ViewController is only a base class of the
    // pages, so it finds nothing.
    const Case cases[] = {
        {"second page", typeid(DetailPage), 1},
        {"root", typeid(ListPage), 2},
        {"not on the stack", typeid(kit::NavigationController), std::nullopt},
        {"a base class of a page", typeid(kit::ViewController), std::nullopt},
    };
    for (auto& c : cases) {
        kit::NavigationController navigation(std::make_shared<ListPage>());
        // Keeps the root the constructor made and adds two pages, so each case starts from the
        // same three-page stack.
        navigation.setViewControllers({navigation.viewControllers()[0], std::make_shared<DetailPage>(),
                                       std::make_shared<SpecialDetailPage>()});
        auto popped = popToViewControllerClass(navigation, c.type, false);
        ASSERT_EQ(popped.has_value(), c.popped.has_value()) << c.name;
        if (popped) {
            EXPECT_EQ(popped->size(), *c.popped) << c.name;
        }
        // With nothing found, value_or(0) expects all three pages still there.
        EXPECT_EQ(navigation.viewControllers().size(), 3 - c.popped.value_or(0)) << c.name;
    }
}

// The call is made on the page itself; it leaves the stack as list, next, with next in the place
// detail had.
TEST_F(PageUtilitiesTest, PushWithRemoveSelfTakesThePagesPlace) {
    auto list = std::make_shared<ListPage>();
    auto detail = std::make_shared<DetailPage>();
    auto next = std::make_shared<DetailPage>();
    kit::NavigationController navigation(list);
    navigation.pushViewController(detail, false);
    pushWithRemoveSelf(*detail, next);
    EXPECT_EQ(navigation.viewControllers(), (std::vector<std::shared_ptr<kit::ViewController>>{list, next}));
}

TEST_F(PageUtilitiesTest, RectEdgeNoneFromSystemSeven) {
    // Below 7.0 the page keeps RectEdgeAll; at 7.0 rectEdgeNone sets RectEdgeNone. The system
    // version is set on the device before each page is made.
    for (auto [version, edges] : {std::pair{"6.1", unsigned(kit::RectEdgeAll)}, {"7.0", kit::RectEdgeNone}}) {
        kit::Device::current().setSystemVersion(version);
        auto page = std::make_shared<ListPage>();
        rectEdgeNone(*page);
        EXPECT_EQ(page->edgesForExtendedLayout(), edges) << version;
    }
    // Without extended edges, a page inside a navigation controller is laid out from the bar's
    // height down rather than under the bar.
    auto below = std::make_shared<ListPage>();
    rectEdgeNone(*below);
    kit::NavigationController navigation(below);
    navigation.loadViewIfNeeded();
    EXPECT_EQ(below->view()->frame().y(), kit::NavigationBar::kHeight) << "starts below the translucent bar";
}

TEST_F(PageUtilitiesTest, CurrentControllerSkipsRaisedWindows) {
    // With no key window there is no current controller, so the call returns null rather than
    // failing.
    EXPECT_EQ(currentController(), nullptr);
    auto main = std::make_shared<kit::Window>();
    auto root = std::make_shared<ListPage>();
    main->setRootViewController(root);
    main->makeKeyAndVisible();
    EXPECT_EQ(currentController(), root);

    // A window at alert level that becomes key is passed over; the controller still comes from the
    // normal-level window.
    auto alert = std::make_shared<kit::Window>();
    alert->setWindowLevel(kit::kWindowLevelAlert);
    alert->makeKeyAndVisible();
    EXPECT_EQ(currentController(), root) << "the normal-level window is asked";
}

TEST_F(PageUtilitiesTest, PickerCancelDismisses) {
    auto window = std::make_shared<kit::Window>();
    auto page = std::make_shared<ListPage>();
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    // With the saved photos album unavailable, openPhoto still presents a picker with editing
    // allowed, on the photo library source.
    kit::ImagePickerController::setSourceTypeAvailable(
        kit::ImagePickerController::SourceType::SavedPhotosAlbum, false);
    openPhoto(*page);
    // Presentation is animated, so the clock moves before the presented controller is read.
    advance(1);
    auto* picker = dynamic_cast<kit::ImagePickerController*>(page->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->allowsEditing());
    EXPECT_EQ(picker->sourceType(), kit::ImagePickerController::SourceType::PhotoLibrary)
        << "no album: the picker's default source";
    // The static cancel must find a shown picker; after the clock moves, the page has dismissed
    // it.
    ASSERT_TRUE(kit::ImagePickerController::cancel());
    advance(1);
    EXPECT_EQ(page->presentedViewController(), nullptr);

    // With the library unavailable as well, openPhotoLibry presents nothing. reset then clears the
    // static availability so later tests see the defaults.
    kit::ImagePickerController::setSourceTypeAvailable(kit::ImagePickerController::SourceType::PhotoLibrary,
                                                       false);
    openPhotoLibry(*page);
    advance(1);
    EXPECT_EQ(page->presentedViewController(), nullptr) << "no library: nothing presented";
    kit::ImagePickerController::reset();
}

TEST_F(PageUtilitiesTest, ScreenRelativeRectangles) {
    kit::Device::current().setScreenSize({375, 667});
    struct Case {
        kit::Size view;
        kit::Rect width, height, fit;
    };
    // Screen 375x667. For 100x50: fitting the width scales by 3.75 to 375x187.5; fitting the
    // height scales by 13.34 to 1334x667; ScaleAspectFit takes the one that fits both, 375x187.5.
    // For 100x400: 375x1500 against 166.75x667, so fit is 166.75x667. A zero width or height gives
    // an empty rectangle.
    const Case cases[] = {
        {{100, 50}, {0, 0, 375, 187.5}, {0, 0, 1334, 667}, {0, 0, 375, 187.5}},
        {{100, 400}, {0, 0, 375, 1500}, {0, 0, 166.75, 667}, {0, 0, 166.75, 667}},
        {{0, 50}, {}, {}, {}},
        {{100, 0}, {}, {}, {}},
    };
    for (auto& c : cases) {
        kit::View view(kit::Rect({}, c.view));
        EXPECT_EQ(scaleAspectFitScreenWidth(view), c.width) << c.view.width << "x" << c.view.height;
        EXPECT_EQ(scaleAspectFitScreenHeight(view), c.height) << c.view.width << "x" << c.view.height;
        EXPECT_EQ(ScaleAspectFit(view), c.fit) << c.view.width << "x" << c.view.height;
    }
}

// addHeadLine adds its line once, found by kHeadLineTag; deleteHeadLine only hides it, and the
// next addHeadLine shows the same view again. setLineColor colours the head and foot lines
// together.
TEST_F(PageUtilitiesTest, RowLinesAreMadeOnce) {
    kit::TableViewCell cell;
    auto before = cell.subviews().size();
    addHeadLine(cell);
    addHeadLine(cell);
    auto head = cell.viewWithTag(kHeadLineTag);
    ASSERT_TRUE(head);
    EXPECT_EQ(std::count(cell.subviews().begin(), cell.subviews().end(), head), 1);
    EXPECT_EQ(cell.subviews().size(), before + 1);
    EXPECT_EQ(head->backgroundColor(), kit::Color::clear()) << "no colour until set";
    deleteHeadLine(cell);
    EXPECT_TRUE(head->isHidden());
    addHeadLine(cell);
    EXPECT_EQ(cell.viewWithTag(kHeadLineTag), head);
    EXPECT_FALSE(head->isHidden());

    addFootLine(cell);
    setLineColor(cell, kit::Color::red());
    EXPECT_EQ(head->backgroundColor(), kit::Color::red());
    EXPECT_EQ(cell.viewWithTag(kFootLineTag)->backgroundColor(), kit::Color::red());
    EXPECT_EQ(cell.viewWithTag(kFootLineTag)->frame().y(), 50);
}

// In a 60x40 toggle the 20x20 image is centred at (20, 10). The block hears taps only: the first
// tap turns it on (true), setIsDIanxuan(false) is silent, and the second tap turns it on again
// (true).
TEST_F(PageUtilitiesTest, TickToggle) {
    auto window = std::make_shared<kit::Window>();
    auto toggle = std::make_shared<HYDianxuanVIew>(kit::Rect(0, 0, 60, 40));
    window->addSubview(toggle);
    window->makeKeyAndVisible();
    EXPECT_EQ(toggle->imageView()->frame(), kit::Rect(20, 10, 20, 20));
    std::vector<bool> heard;
    toggle->block = [&](bool on) { heard.push_back(on); };
    auto tap = [&] {
        EXPECT_TRUE(qbtest::tap(*toggle));
        advance(1);
    };
    auto offPicture = toggle->imageView()->image();
    EXPECT_FALSE(offPicture.isNull());
    tap();
    EXPECT_TRUE(toggle->isDIanxuan());
    // The surfaces are compared, so the shown picture must be a different one, not merely a
    // redrawn one.
    EXPECT_NE(toggle->imageView()->image().surface(), offPicture.surface()) << "the picture changes";
    toggle->setIsDIanxuan(false);
    EXPECT_FALSE(toggle->isDIanxuan());
    tap();
    EXPECT_EQ(heard, (std::vector<bool>{true, true})) << "code changes call no block";
}

// The dimming layer: its fades on the virtual clock, with 0.2 s for a duration not above 0.
class DimmingTest : public PageUtilitiesTest {
protected:
    // Reads the opacity the presentation layer is showing mid-fade, not the model value, which
    // jumps to the end at once.
    static double shownAlpha(const kit::View& view) { return view.layer().presentation().opacity; }
};

TEST_F(DimmingTest, FadesInAndOutOverTheirDurations) {
    struct Case {
        double start, end;
        double startTaken, endTaken;
    };
    // A duration not above 0 is taken as 0.2 s: (0, 0) gives 0.2 and 0.2, (-1, 0.5) gives 0.2 and
    // 0.5, and (0.4, -0.1) gives 0.4 and 0.2.
    const Case cases[] = {{0, 0, 0.2, 0.2}, {-1, 0.5, 0.2, 0.5}, {0.4, -0.1, 0.4, 0.2}};
    for (auto& c : cases) {
        auto host = std::make_shared<kit::View>(kit::Rect(0, 0, 300, 200));
        std::shared_ptr<BackgroundView> layer;
        // The configuration runs before the layer is added, while its alpha is still 0, so the
        // durations set there are the ones used.
        showBackgroundViewAndConfig(host, [&](BackgroundView& background) {
            background.startFadeDuration = c.start;
            background.endFadeDuration = c.end;
            EXPECT_EQ(background.alpha(), 0) << "transparent until added";
        });
        // The layer fills the host's bounds and is black at 0.25 alpha, found by
        // kBackgroundViewTag.
        layer = std::dynamic_pointer_cast<BackgroundView>(host->viewWithTag(kBackgroundViewTag));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->frame(), host->bounds());
        EXPECT_EQ(layer->backgroundColor(), kit::Color::black().withAlpha(0.25));
        // Checking 0.05 s before and after each taken duration shows the fade ends when that
        // duration ends, not earlier or later.
        advance(c.startTaken - 0.05);
        EXPECT_LT(shownAlpha(*layer), 1) << c.start;
        advance(0.1);
        EXPECT_EQ(shownAlpha(*layer), 1) << c.start;

        // Removal fades first; the layer stays in the host until the end duration has passed, and
        // then neither the superview nor the tag finds it.
        removeBackgroundView(*host);
        advance(c.endTaken - 0.05);
        EXPECT_EQ(layer->superview(), host.get()) << c.end << ": still fading";
        advance(0.1);
        EXPECT_EQ(layer->superview(), nullptr) << c.end;
        EXPECT_EQ(host->viewWithTag(kBackgroundViewTag), nullptr);
    }
}

TEST_F(DimmingTest, RemovingWithoutALayerDoesNothing) {
    kit::View host(kit::Rect(0, 0, 10, 10));
    removeBackgroundView(host);
    EXPECT_TRUE(host.subviews().empty());
}

// With a key window the static show adds one layer to the window; it is still there at 2.2 s and
// gone by 2.4 s of virtual time.
TEST_F(DimmingTest, ShownOverTheUsableWindowUntilDismissed) {
    BackgroundView::showBackViewWithstartFadeDuration(0.3, 0.3, 2);  // no window: nothing happens
    auto window = std::make_shared<kit::Window>();
    window->makeKeyAndVisible();
    BackgroundView::showBackViewWithstartFadeDuration(0.3, 0.3, 2);
    ASSERT_EQ(window->subviews().size(), 1u);
    auto layer = window->subviews()[0];
    advance(2.2);
    EXPECT_EQ(layer->superview(), window.get()) << "the fade out runs from 2 s to 2.3 s";
    advance(0.2);
    EXPECT_TRUE(window->subviews().empty());
}

}  // namespace

}  // namespace qb
