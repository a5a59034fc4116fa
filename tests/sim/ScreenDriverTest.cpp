#include "sim/screen/ScreenDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/core/ShowHUD.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Utf16.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/TextView.h"
#include "kit/ui/WebView.h"
#include "kit/ui/Window.h"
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

// A disabled button lets the touch through to what lies under it: the tap fails, says so and
// names what the touch reached.
TEST_F(ScreenDriverTest, ATapOnADisabledButtonSaysItIsDisabled) {
    button->setEnabled(false);
    for (bool byText : {false, true}) {
        auto result = byText ? screen.tapText("提交订单") : screen.tapView(button);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message,
                  "Button \"提交订单\" is disabled: the touch at (187.5, 330) reached Window");
    }
    EXPECT_EQ(taps, 0);
    button->setEnabled(true);
    EXPECT_TRUE(screen.tapText("提交订单").ok);
    EXPECT_EQ(taps, 1);
}

// A row laid over the button takes the touch: the line names the row by what it reads, not the
// plain view inside it the finger landed on.
TEST_F(ScreenDriverTest, ACoveredTapNamesTheRowThatTookTheTouch) {
    auto row = kit::View::make<kit::TableViewCell>();
    row->setFrame({0, 280, 375, 100});
    row->textLabel()->setText("好再来便利店");
    window->addSubview(row);
    row->layoutIfNeeded();
    auto result = screen.tapText("提交订单");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "\"提交订单\" is covered: the touch at (187.5, 330) reached TableViewCell "
              "\"好再来便利店\"");
}

// While a page comes or goes the screen takes no touch: the tap reaches nothing and says why, and
// the page coming in under the finger does not act on it either. Once it settled, taps reach again.
TEST_F(ScreenDriverTest, NoTapReachesAnythingWhileAPageComesOrGoes) {
    auto first = std::make_shared<kit::ViewController>();
    first->view()->addSubview(button);
    auto stack = std::make_shared<kit::NavigationController>(first);
    window->setRootViewController(stack);
    auto next = std::make_shared<kit::ViewController>();
    int nextTaps = 0;
    auto shop = kit::View::make<kit::Button>(Rect{0, 280, 375, 100});
    shop->setTitle("好再来便利店");
    shop->addTarget(kit::ControlEvent::TouchUpInside, [&](kit::Control&) { ++nextTaps; });
    next->view()->addSubview(shop);
    stack->pushViewController(next, true);

    auto result = screen.tapText("提交订单");  // still sliding out
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("reached nothing: the screen takes no touch while a page comes or goes"),
              std::string::npos)
        << result.message;
    result = screen.tapPoint({187.5, 330});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(
        result.message,
        "the touch at (187.5, 330) reached nothing: the screen takes no touch while a page comes or goes");
    EXPECT_EQ(taps + nextTaps, 0);

    ASSERT_TRUE(screen.wait(1).ok);
    result = screen.tapText("好再来便利店");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(nextTaps, 1);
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

// Of the texts that read what is asked, a whole reading wins, wherever it lies: a tab "我的" under a
// longer title "我的订单", a title spaced out for looks. A tap that only finds a longer text says so.
TEST_F(ScreenDriverTest, AWholeReadingWinsOverALongerOne) {
    struct Case {
        const char* what;
        std::vector<const char*> titles;  // buttons, back to front
        const char* asked;
        const char* tapped;
        bool whole;
    };
    const Case cases[] = {
        {"a tab behind a longer title", {"我的", "我的订单"}, "我的", "我的", true},
        {"a longer title behind the tab", {"我的订单", "我的"}, "我的", "我的", true},
        {"a title spaced out for looks", {"绑  定", "绑定手机"}, "绑定", "绑  定", true},
        {"only a longer text", {"我的订单"}, "我的", "我的订单", false},
    };
    for (const auto& [what, titles, asked, tapped, whole] : cases) {
        SCOPED_TRACE(what);
        std::vector<std::shared_ptr<kit::Button>> buttons;
        for (const char* title : titles) {
            auto shown = kit::View::make<kit::Button>(Rect{20, 40 + 50.0 * double(buttons.size()), 335, 40});
            shown->setTitle(title);
            window->addSubview(shown);
            buttons.push_back(shown);
        }
        auto result = screen.tapText(asked);
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_NE(result.message.find("tapped Button \"" + std::string(tapped) + "\""), std::string::npos)
            << result.message;
        bool noted = result.message.ends_with(": nothing reads \"" + std::string(asked) + "\" whole");
        EXPECT_EQ(noted, !whole) << result.message;
        for (auto& shown : buttons) shown->removeFromSuperview();
    }
}

// A page's rules for a field, as its delegate answers the keyboard.
class FieldRules : public kit::TextFieldDelegate {
public:
    std::function<std::optional<bool>(kit::TextField&, kit::TextRange, const std::string&)> answer;
    std::optional<bool> textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                               const std::string& replacement) override {
        return answer ? answer(field, range, replacement) : std::nullopt;
    }
};

// A focused field with a page's rules; `prepare` sets the rules or the field's state once it has
// the focus.
class KeyboardTest : public ScreenDriverTest {
protected:
    void focus(const std::string& text, const std::function<void()>& prepare) {
        field->setPlaceholder("手机号");
        field->setText(text);
        field->setEnabled(true);
        field->setDelegate(rules);
        rules->answer = nullptr;
        window->addSubview(field);
        ASSERT_TRUE(screen.tapView(field).ok);
        if (prepare) prepare();
    }
    // Refuses what would make the field longer than `limit` (the pages' length limits).
    void limitTo(std::size_t limit) {
        rules->answer = [limit](kit::TextField& edited, kit::TextRange range,
                                const std::string& replacement) {
            return kit::Utf16::length(kit::replacingRange(edited.text(), range, replacement)) <= limit;
        };
    }

    std::shared_ptr<kit::TextField> field = kit::View::make<kit::TextField>(Rect{20, 100, 335, 40});
    std::shared_ptr<FieldRules> rules = std::make_shared<FieldRules>();
};

// `erase n` says how many characters went; it is refused only when none could go, and says why.
TEST_F(KeyboardTest, EraseSaysHowManyCharactersWent) {
    struct Case {
        const char* what;
        std::string text;
        int count;
        std::function<void()> prepare;
        const char* left;
        const char* says;
    };
    const Case cases[] = {
        {"fewer than it holds", "你好ab", 2, nullptr, "你好", "deleted 2 characters from TextField \"你好\""},
        {"one", "ab", 1, nullptr, "a", "deleted 1 character from TextField \"a\""},
        {"more than it holds", "abc", 20, nullptr, "",
         "deleted 3 of 20 characters: TextField \"手机号\" is empty"},
        {"an empty field", "", 3, nullptr, "", "deleted nothing (refused): TextField \"手机号\" is empty"},
        {"a page that keeps two", "abcd", 5,
         [this] {
             rules->answer = [](kit::TextField& edited, kit::TextRange, const std::string&) {
                 return kit::Utf16::length(edited.text()) > 2;
             };
         },
         "ab", "deleted 2 of 5 characters: the page refused it (TextField \"ab\" holds 2 characters)"},
        {"a page that keeps all", "abc", 2,
         [this] { rules->answer = [](auto&, auto, const auto&) { return false; }; }, "abc",
         "deleted nothing (refused): the page refused it (TextField \"abc\" holds 3 characters)"},
        {"a disabled field", "abc", 1, [this] { field->setEnabled(false); }, "abc",
         "deleted nothing (refused): TextField \"abc\" is disabled"},
    };
    for (const auto& [what, text, count, prepare, left, says] : cases) {
        SCOPED_TRACE(what);
        focus(text, prepare);
        auto result = screen.deleteBackward(count);
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.message, says);
        EXPECT_EQ(field->text(), left);
    }
}

// The arrow keys, Home and End say where the caret stands; the delete keys say why they deleted
// nothing when the caret is at that end of the text.
TEST_F(KeyboardTest, CaretKeysSayWhereTheCaretStands) {
    using kit::CaretMove;
    struct Step {
        const char* what;
        std::function<sim::CommandResult()> key;
        const char* says;
        const char* left;
    };
    const std::vector<Step> steps = {
        {"left", [&] { return screen.moveCaret(CaretMove::Left); },
         "moved the caret: it stands after 2 of 3 characters in TextField \"a配c\"", "a配c"},
        {"home", [&] { return screen.moveCaret(CaretMove::LineStart); },
         "moved the caret: it stands after 0 of 3 characters in TextField \"a配c\"", "a配c"},
        {"left at the start", [&] { return screen.moveCaret(CaretMove::Left); },
         "the caret stays: it stands after 0 of 3 characters in TextField \"a配c\"", "a配c"},
        {"backspace at the start", [&] { return screen.deleteBackward(); },
         "deleted nothing (refused): the caret is at the start of TextField \"a配c\"", "a配c"},
        {"delete", [&] { return screen.deleteForward(); },
         "deleted 1 character after the caret from TextField \"配c\"", "配c"},
        {"right", [&] { return screen.moveCaret(CaretMove::Right); },
         "moved the caret: it stands after 1 of 2 characters in TextField \"配c\"", "配c"},
        {"typing at the caret", [&] { return screen.typeText("送"); },
         "typed \"送\" into TextField \"配送c\"", "配送c"},
        {"end", [&] { return screen.moveCaret(CaretMove::LineEnd); },
         "moved the caret: it stands after 3 of 3 characters in TextField \"配送c\"", "配送c"},
        {"delete at the end", [&] { return screen.deleteForward(); },
         "deleted nothing: the caret is at the end of TextField \"配送c\"", "配送c"},
    };
    focus("a配c", nullptr);
    for (const auto& [what, key, says, left] : steps) {
        SCOPED_TRACE(what);
        auto result = key();
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.message, says);
        EXPECT_EQ(field->text(), left);
    }
    focus("", nullptr);
    EXPECT_EQ(screen.deleteForward().message, "deleted nothing: TextField \"手机号\" is empty");
    focus("abc", [this] { field->setEnabled(false); });
    EXPECT_EQ(screen.moveCaret(CaretMove::Left).message, "the caret stays: TextField \"abc\" is disabled");
    EXPECT_EQ(screen.deleteForward().message, "deleted nothing (refused): TextField \"abc\" is disabled");
}

// A refused `type` says why: nothing to type into, an input that takes no keys, or the page's own
// rule (the field's length tells a limit); a page that sets the text itself is no refusal.
TEST_F(KeyboardTest, ARefusedTypeSaysWhy) {
    auto notes = kit::View::make<kit::TextView>(Rect{20, 160, 335, 80});
    notes->setText("备注");
    window->addSubview(notes);
    struct Case {
        const char* what;
        std::function<void()> prepare;  // focuses an input and sets its page's rules
        const char* typed;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"nothing focused", [this] { window->endEditing(kit::View::EndEditing::Force); }, "6", false,
         "nothing has the keyboard focus"},
        {"a disabled field", [this] { focus("138", [this] { field->setEnabled(false); }); }, "6", true,
         "did not type \"6\": TextField \"138\" is disabled"},
        {"a text view that is not editable",
         [&] {
             ASSERT_TRUE(screen.tapView(notes).ok);
             notes->setEditable(false);
         },
         "6", true, "did not type \"6\": TextView \"备注\" is not editable"},
        {"a length limit", [this] { focus("12345", [this] { limitTo(5); }); }, "6", true,
         "did not type \"6\": the page refused it (TextField \"12345\" holds 5 characters)"},
        {"a page that cuts it to its limit",
         [this] {
             focus("", [this] {
                 rules->answer = [](kit::TextField& edited, kit::TextRange range,
                                    const std::string& replacement) {
                     edited.setText(
                         kit::Utf16::prefix(kit::replacingRange(edited.text(), range, replacement), 5));
                     return false;
                 };
             });
         },
         "1234567", true,
         "typed \"1234567\": the page set the text itself, TextField \"12345\" holds 5 characters"},
        {"taken", [this] { focus("12", [this] { limitTo(5); }); }, "3", true,
         "typed \"3\" into TextField \"123\""},
    };
    for (const auto& [what, prepare, typed, ok, says] : cases) {
        SCOPED_TRACE(what);
        prepare();
        auto result = screen.typeText(typed);
        EXPECT_EQ(result.ok, ok);
        EXPECT_EQ(result.message, says);
    }
}

// A page that shows one navigation stack at a time, as a tab shell does.
class TabShell : public kit::ViewController {
public:
    void show(const std::shared_ptr<kit::ViewController>& stack) {
        if (shown_) {
            shown_->view()->removeFromSuperview();
            shown_->removeFromParentViewController();
        }
        shown_ = stack;
        addChildViewController(stack);
        stack->view()->setFrame(view()->bounds());
        view()->addSubview(stack->view());
        stack->didMoveToParentViewController(this);
    }

private:
    std::shared_ptr<kit::ViewController> shown_;
};

class HomePage : public kit::ViewController {};

// A back line names the pages as the user sees them: by their titles, by what reads in the title's
// place, by their class only when they have no title; and where back went is what shows afterwards,
// also when going back switched the shell to another stack.
TEST_F(ScreenDriverTest, BackNamesThePagesAsTheUserSeesThem) {
    struct Case {
        const char* what;
        std::function<void(kit::ViewController& root)> name;
        // What the page's own back button does besides popping; none: the bar's back button.
        std::function<void(TabShell&, kit::NavigationController&)> goBack;
        const char* says;
    };
    auto popAndShowHome = [](TabShell& shell, kit::NavigationController& stack) {
        stack.popToRootViewController(false);
        shell.show(std::make_shared<kit::NavigationController>(std::make_shared<HomePage>()));
    };
    const Case cases[] = {
        {"a titled page", [](kit::ViewController& root) { root.setTitle("购物车"); }, nullptr,
         "back: tapped the back button (\"订单详情\" -> \"购物车\")"},
        {"a title view in the title's place",
         [](kit::ViewController& root) {
             auto title = kit::View::make<kit::Label>(Rect{0, 0, 120, 44});
             title->setText("选择地址");
             root.navigationItem()->setTitleView(title);
         },
         nullptr, "back: tapped the back button (\"订单详情\" -> \"选择地址\")"},
        {"a page without a title", [](kit::ViewController&) {}, nullptr,
         "back: tapped the back button (\"订单详情\" -> ViewController)"},
        {"back to another stack", [](kit::ViewController& root) { root.setTitle("购物车"); }, popAndShowHome,
         "back: tapped Button \"返回\" (\"订单详情\" -> HomePage)"},
        {"a page that stays", [](kit::ViewController&) {}, [](TabShell&, kit::NavigationController&) {},
         "back: tapped Button \"返回\" (\"订单详情\" stays)"},
    };
    for (const auto& [what, name, goBack, says] : cases) {
        SCOPED_TRACE(what);
        kit::Application::shared().reset();
        window = std::make_shared<kit::Window>(Rect{0, 0, 375, 667});
        auto shell = std::make_shared<TabShell>();
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        auto root = std::make_shared<kit::ViewController>();
        name(*root);
        auto stack = std::make_shared<kit::NavigationController>(root);
        shell->show(stack);
        auto detail = std::make_shared<kit::ViewController>();
        detail->setTitle("订单详情");
        if (goBack) {
            auto button = kit::View::make<kit::Button>(Rect{0, 0, 44, 44});
            button->setAccessibilityLabel("返回");
            button->addTarget(kit::ControlEvent::TouchUpInside,
                              [action = goBack, stack = stack.get(), shell = shell.get()](kit::Control&) {
                                  action(*shell, *stack);
                              });
            detail->navigationItem()->setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(button));
        }
        stack->pushViewController(detail, false);

        auto result = screen.back();
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.message, says);
    }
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
