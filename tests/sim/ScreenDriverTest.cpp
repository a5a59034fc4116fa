#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "client/core/ShowHUD.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Hud.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "kit/ui/WebView.h"
#include "kit/ui/Window.h"
#include "sim/screen/ScreenDriver.h"
#include "tests/support/ScriptedWebEngine.h"

namespace {

using kit::Rect;

// A shown window with a titled button that counts its taps, driven as the host and the page tests
// drive the app.
class ScreenDriverTest : public ::testing::Test {
protected:
    ScreenDriverTest() {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        kit::Application::shared().reset();
        window->makeKeyAndVisible();
        button->setTitle("提交订单");
        button->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { ++taps; });
        window->addSubview(button);
    }
    ~ScreenDriverTest() override {
        kit::Application::shared().reset();
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(false);
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(Rect{0, 0, 375, 667});
    std::shared_ptr<kit::Button> button = kit::View::make<kit::Button>(Rect{100, 300, 175, 60});
    // A sheet's window, over the whole screen's lower part.
    std::shared_ptr<kit::Window> sheet = std::make_shared<kit::Window>(Rect{0, 200, 375, 467});
    sim::ScreenDriver screen{{375, 667}};
    int taps = 0;
};

// What covers the button decides whether a finger reaches it: found by its text or held by the
// test, a covered button is not tapped and the driver says what the touch reached instead.
TEST_F(ScreenDriverTest, TapsReachOnlyButtonsNothingCovers) {
    struct Case {
        const char* what;
        std::function<void()> cover;
        bool reaches;
    };
    const Case cases[] = {
        {"nothing over it", [] {}, true},
        {"the pages' loading HUD",
         [this] { qb::ShowHUD::showText("全力加载中...", nullptr, window->sharedAs<kit::View>()); }, false},
        {"a kit HUD", [this] { kit::Hud::showHUDAddedTo(*window, false); }, false},
        {"an overlay on the window",
         [this] {
             window->addSubview(kit::View::make(Rect{0, 0, 375, 667}));
         },
         false},
        {"an overlay that lets touches through",
         [this] {
             auto glass = kit::View::make(Rect{0, 0, 375, 667});
             glass->setUserInteractionEnabled(false);
             window->addSubview(glass);
         },
         true},
        {"a window above it",
         [this] {
             sheet->setWindowLevel(1);
             sheet->makeKeyAndVisible();
         },
         false},
    };
    for (const auto& [what, cover, reaches] : cases) {
        SCOPED_TRACE(what);
        kit::Application::shared().reset();
        window = std::make_shared<kit::Window>(Rect{0, 0, 375, 667});
        window->makeKeyAndVisible();
        window->addSubview(button);
        cover();
        for (bool byText : {false, true}) {
            taps = 0;
            auto result = byText ? screen.tapText("提交订单") : screen.tapView(button);
            EXPECT_EQ(result.ok, reaches) << result.message;
            EXPECT_EQ(taps, reaches ? 1 : 0);
            if (!reaches) {
                EXPECT_NE(result.message.find("is covered"), std::string::npos) << result.message;
            }
        }
    }
}

// Once the HUD goes, as a user waits for the answer, the same button takes the tap.
TEST_F(ScreenDriverTest, ButtonTakesTheTapOnceTheLoadingHudHides) {
    auto hud = qb::ShowHUD::showText("全力加载中...", nullptr, window);
    ASSERT_FALSE(screen.tapView(button).ok);
    hud->hide(true, 0);
    ASSERT_TRUE(screen.wait(1).ok);
    auto result = screen.tapView(button);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(taps, 1);
}

TEST_F(ScreenDriverTest, ViewsThatDoNotShowCannotBeTapped) {
    const std::function<void(kit::Button&)> hides[] = {
        [](kit::Button& b) { b.setHidden(true); },
        [](kit::Button& b) { b.setAlpha(0); },
        [](kit::Button& b) {
            b.setFrame({100, 700, 175, 60});
        },  // below the screen
        [](kit::Button& b) { b.removeFromSuperview(); },
    };
    for (const auto& hide : hides) {
        auto hidden = kit::View::make<kit::Button>(Rect{100, 100, 175, 60});
        hidden->setTitle("隐藏");
        window->addSubview(hidden);
        hide(*hidden);
        auto result = screen.tapView(hidden);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("does not show"), std::string::npos) << result.message;
        EXPECT_FALSE(screen.tapText("隐藏").ok);
    }
    EXPECT_FALSE(screen.tapText("没有这个").ok);
}

// Typing goes to the field a tap focused, and only to a view that takes text.
TEST_F(ScreenDriverTest, TypesIntoTheFocusedField) {
    EXPECT_FALSE(screen.typeText("13812345678").ok) << "nothing has the focus yet";
    auto field = kit::View::make<kit::TextField>(Rect{20, 100, 335, 40});
    window->addSubview(field);
    ASSERT_TRUE(screen.tapView(field).ok);
    auto result = screen.typeText("13812345678");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(field->text(), "13812345678");
}

// Twenty plain rows.
class PlainRows : public kit::TableViewDataSource {
public:
    int numberOfRows(kit::TableView&, int) override { return 20; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, kit::IndexPath) override {
        return kit::View::make<kit::TableViewCell>();
    }
};

// The wheel goes to the nearest view under the pointer that can go its way, as on a desktop: a
// sideways strip at the head of a list passes an up-and-down turn on to the list, a web page takes
// the turn, and where nothing can go that way nothing moves.
TEST_F(ScreenDriverTest, WheelScrollsTheNearestViewThatCanGoItsWay) {
    qbtest::ScriptedWebEngine::Installed scriptedPages;
    auto rows = std::make_shared<PlainRows>();
    auto list = kit::View::make<kit::TableView>(Rect{0, 0, 375, 300}, kit::TableViewStyle::Plain);
    list->setDataSource(rows);
    auto strip = kit::View::make<kit::ScrollView>(Rect{0, 0, 375, 80});
    strip->setContentSize({1000, 80});
    list->setTableHeaderView(strip);
    list->reloadData();
    auto page = kit::View::make<kit::WebView>(Rect{0, 400, 375, 150});
    page->load("http://127.0.0.1/page");
    window->addSubview(list);
    window->addSubview(page);
    window->addSubview(kit::View::make(Rect{0, 600, 375, 67}));
    const auto& pageScrolls = qbtest::ScriptedWebEngine::of(*page)->scrolls();

    struct Case {
        const char* what;
        kit::Point at;
        double dx, dy;
        kit::Point strip, list;                // the offsets afterwards
        std::optional<kit::Point> pageScroll;  // what the page was asked to scroll
    };
    const Case cases[] = {
        {"up and down over the strip", {187, 40}, 0, 40, {0, 0}, {0, 40}, {}},
        {"sideways over the strip", {187, 40}, 40, 0, {40, 0}, {0, 0}, {}},
        {"both ways over the strip", {187, 40}, 30, 40, {30, 0}, {0, 40}, {}},
        {"sideways over the list's rows", {187, 200}, 40, 0, {0, 0}, {0, 0}, {}},
        {"up over the list at its top", {187, 200}, 0, -40, {0, 0}, {0, 0}, {}},
        {"over the web page", {187, 450}, 0, 40, {0, 0}, {0, 0}, kit::Point{0, 40}},
        {"over a view that cannot scroll", {187, 620}, 0, 40, {0, 0}, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        strip->setContentOffset({0, 0});
        list->setContentOffset({0, 0});
        std::size_t pageScrollsBefore = pageScrolls.size();
        auto result = screen.scroll(c.at, c.dx, c.dy);
        bool moves = c.strip != kit::Point{} || c.list != kit::Point{} || c.pageScroll;
        EXPECT_EQ(result.ok, moves) << result.message;
        EXPECT_EQ(strip->contentOffset(), c.strip);
        EXPECT_EQ(list->contentOffset(), c.list);
        ASSERT_EQ(pageScrolls.size(), pageScrollsBefore + (c.pageScroll ? 1 : 0));
        if (c.pageScroll) {
            EXPECT_EQ(pageScrolls.back(), *c.pageScroll);
        }
    }
}

}  // namespace
