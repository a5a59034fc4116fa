/*
 * Tests of the alert and action-sheet popups: each test builds an Alert or ActionSheet, shows it,
 * presses buttons by title, by index or by a tap, and checks through a shared Recorder which
 * actions, complete blocks and delegate calls ran, and in what order. Before each test the main
 * run loop is reset and put on a virtual clock, so a dismissal only finishes when a test advances
 * the loop by PopupView::kAnimationDuration. Teardown dismisses every visible popup and resets the
 * loop again, so no popup carries over into the next test. AlertOnScreen adds a key window from a
 * reset Application, so taps and scrolls reach the popups through hit testing and sizes are
 * measured in window coordinates.
 */
#include "kit/ui/Alert.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

using namespace kit;

namespace {

// Records one string per event: delegate calls as "clicked" or "did" followed by the index, and
// note() actions as their bare name. A single vector comparison then checks both what ran and in
// which order.
struct Recorder : ActionSheetDelegate {
    std::vector<std::string> calls;
    void actionSheetClickedButtonAtIndex(ActionSheet&, int index) override { add("clicked", index); }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, int index) override { add("did", index); }
    void add(const char* what, int index) { calls.push_back(what + std::to_string(index)); }
    // An action that writes `what` down.
    std::function<void()> note(std::string what) {
        // Captures the raw this, so the action must not run once the recorder is gone; the
        // fixture's shared_ptr keeps the recorder alive for the whole test.
        return [this, what] { calls.push_back(what); };
    }
};

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
    }
    void TearDown() override {
        // Dismisses each popup still up without animation, so a test that fails halfway leaves
        // nothing in the visible list for the next one.
        for (auto& popup : PopupView::visiblePopups()) popup->dismiss(0, false);
        RunLoop::main().reset();
    }
    // Writes down the index an alert was dismissed with, once it has gone.
    void noteDismissal(Alert& alert) {
        // Copies the shared_ptr rather than capturing this, so the recorder lives as long as the
        // alert holds the callback.
        alert.onDismissed = [recorder = recorder](int index) { recorder->add("did", index); };
    }
    // Held by shared_ptr because sheets take it as their delegate through setDelegate and
    // dismissal callbacks keep a copy of it.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AlertTest, APressRunsThatButtonsActionThenTheAlertGoesAwayAfterTheAnimation) {
    // The cancel title given to the constructor takes index 0, so the first added button gets
    // index 1.
    auto alert = View::make<Alert>("13800138000", "", "取消");
    EXPECT_EQ(alert->addButton("呼叫", recorder->note("call")), 1);
    noteDismissal(*alert);
    std::weak_ptr<Alert> weak = alert;
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "呼叫");

    alert->show();
    // The alert leaves the visible list at the press, yet onDismissed fires and the last reference
    // goes only once the animation time has passed.
    alert.reset();  // the visible list keeps it alive
    ASSERT_EQ(Alert::visibleAlerts().size(), 1u);

    EXPECT_TRUE(PopupView::topPopup()->clickButtonWithTitle("呼叫"));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"call"});
    EXPECT_TRUE(Alert::visibleAlerts().empty());

    RunLoop::main().advance(PopupView::kAnimationDuration);
    EXPECT_EQ(recorder->calls.back(), "did1");
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertTest, DismissFromCodeRunsNoAction) {
    auto alert = View::make<Alert>("提示", "网络不给力");
    alert->addCancelButton("确定", recorder->note("ok"));
    noteDismissal(*alert);
    alert->show();
    // With false the dismissal completes at once: "did0" is recorded without advancing the clock,
    // and the cancel button's action "ok" does not run.
    alert->dismiss(0, false);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"did0"});
    EXPECT_FALSE(alert->isVisible());
    alert->dismiss(0, false);  // a second time does nothing
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(AlertTest, ButtonsOfAHiddenAlertOrUnknownTitlesDoNothing) {
    auto alert = View::make<Alert>("提示", "", "取消");
    alert->addButton("确定", recorder->note("ok"));
    alert->clickButtonAtIndex(1);  // not shown
    alert->show();
    EXPECT_FALSE(alert->clickButtonWithTitle("呼叫"));
    alert->clickButtonAtIndex(5);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(alert->isVisible());
}

TEST_F(AlertTest, TheNewestPopupIsOnTop) {
    auto first = View::make<Alert>("one", "", "OK");
    auto second = View::make<Alert>("two", "", "OK");
    first->show();
    second->show();
    // A second show of a visible popup keeps the count at 2, and topPopup stays the one shown
    // last.
    second->show();  // already shown: listed once
    EXPECT_EQ(PopupView::visiblePopups().size(), 2u);
    EXPECT_EQ(PopupView::topPopup(), second);
    second->dismiss(0, false);
    EXPECT_EQ(PopupView::topPopup(), first);
}

TEST_F(AlertTest, TappingAnAlertButtonRunsItsAction) {
    auto alert = View::make<Alert>("提示", "", "取消");
    alert->addButton("确定", recorder->note("ok"));
    alert->show();
    // Sending TouchUpInside takes the path of a real tap and runs the same action as
    // clickButtonAtIndex.
    alert->buttonAtIndex(1)->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"ok"});
}

// Each button carries its own action, whatever its place: only the pressed one runs, and a button
// made with a title alone runs nothing. The cancel button keeps its place and its bold title
// whether it came with the alert or was added with an action.
TEST_F(AlertTest, APressRunsOnlyThatButtonsOwnAction) {
    // pressed maps each title to the calls expected from pressing it; an empty vector means the
    // button has no action.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Alert>(Recorder&)> make;
        std::map<std::string, std::vector<std::string>> pressed;  // title: what ran
    } cases[] = {
        {"cancel with the alert, others with actions",
         [](Recorder& r) {
             auto alert = View::make<Alert>("提示", "", "取消");
             alert->addButton("再去看看", r.note("look"));
             alert->addButton("去结算", r.note("pay"));
             return alert;
         },
         {{"取消", {}}, {"再去看看", {"look"}}, {"去结算", {"pay"}}}},
        {"cancel with an action",
         [](Recorder& r) {
             auto alert = View::make<Alert>("建议收藏店铺", "");
             alert->addCancelButton("暂不收藏", r.note("later"));
             alert->addButton("立即收藏", r.note("keep"));
             return alert;
         },
         {{"暂不收藏", {"later"}}, {"立即收藏", {"keep"}}}},
    };
    for (const auto& c : cases) {
        for (const auto& [title, ran] : c.pressed) {
            SCOPED_TRACE(std::string(c.name) + ": " + title);
            recorder->calls.clear();
            // A fresh alert is built for each title, since the first press dismisses it.
            auto alert = c.make(*recorder);
            EXPECT_EQ(alert->cancelButtonIndex(), 0);
            // The cancel button is bold 17 whether it came through the constructor or through
            // addCancelButton.
            EXPECT_EQ(alert->buttonAtIndex(0)->titleLabel().font(), Font::boldSystemFont(17));
            EXPECT_EQ(alert->buttonAtIndex(1)->titleLabel().font(), Font::systemFont(17));
            alert->show();
            EXPECT_TRUE(alert->clickButtonWithTitle(title));
            EXPECT_EQ(recorder->calls, ran);
            // clickButtonWithTitle answers false once the alert is gone, and the recorded calls
            // stay unchanged.
            EXPECT_FALSE(alert->clickButtonWithTitle(title)) << "a dismissed alert runs nothing twice";
            EXPECT_EQ(recorder->calls, ran);
        }
    }
}

// An alert kept for new content gets a new action for a button: the press runs the latest one.
TEST_F(AlertTest, AButtonsActionCanBeReplacedForTheNextShow) {
    auto alert = View::make<Alert>("通知", "", "忽略");
    // addButton returns the index that setButtonAction later takes.
    int look = alert->addButton("查看", recorder->note("first"));
    alert->setButtonAction(look, recorder->note("second"));
    alert->setButtonAction(7, recorder->note("nowhere"));  // no such button: nothing changes
    alert->show();
    EXPECT_TRUE(alert->clickButtonWithTitle("查看"));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"second"});
}

// The complete block is told the index of every press, before the button's own action; a block
// given at a later show replaces it, also while the alert is up, and a show without one keeps it.
TEST_F(AlertTest, ACompleteBlockIsToldEachPressUntilAnotherReplacesIt) {
    auto alert = View::make<Alert>("通知", "", "忽略");
    alert->addButton("查看", recorder->note("look"));
    // block(name) records name plus the index pressed; for example, a press on 查看 at index 1 with
    // block("first") records "first1".
    auto block = [this](std::string name) {
        return [this, name](int index) { recorder->add(name.c_str(), index); };
    };
    struct Step {
        std::function<void()> show;
        const char* press;
        std::vector<std::string> told;
    };
    // The steps run in order on one alert, and each relies on the block left by the step before:
    // step four shows with nullptr and still hears "second1".
    const Step kSteps[] = {
        {[&] { alert->show(); }, "查看", {"look"}},
        {[&] { alert->showAlertWithCompleteBlock(block("first")); }, "查看", {"first1", "look"}},
        {[&] { alert->showAlertWithCompleteBlock(block("second")); }, "忽略", {"second0"}},
        {[&] { alert->showAlertWithCompleteBlock(nullptr); }, "查看", {"second1", "look"}},
        {[&] {
             alert->showAlertWithCompleteBlock(block("third"));
             alert->showAlertWithCompleteBlock(block("fourth"));  // while it is up
         },
         "忽略",
         {"fourth0"}},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.press + (" then " + step.told.front()));
        recorder->calls.clear();
        step.show();
        EXPECT_EQ(Alert::visibleAlerts().size(), 1u);
        EXPECT_TRUE(alert->clickButtonWithTitle(step.press));
        EXPECT_EQ(recorder->calls, step.told);
        // Lets the dismissal finish before the next step shows the same alert again.
        RunLoop::main().advance(PopupView::kAnimationDuration);
    }
}

TEST_F(AlertTest, ActionSheetNumbersDestructiveFirstAndCancelLast) {
    auto host = View::make<View>(Rect{0, 0, 375, 667});
    // Numbering follows the constructor: the destructive button 删除 is 0, the others are 1 and 2,
    // and cancel is last at 3.
    auto sheet = View::make<ActionSheet>("分享", "取消", "删除", std::vector<std::string>{"微信", "QQ"});
    sheet->setDelegate(recorder);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "微信");
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "QQ");
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);

    // showInView makes the sheet a subview of host; it is listed among the sheets, not the alerts.
    sheet->showInView(*host);
    EXPECT_EQ(sheet->superview(), host.get());
    EXPECT_EQ(ActionSheet::visibleActionSheets().size(), 1u);
    EXPECT_TRUE(Alert::visibleAlerts().empty());
    sheet->layoutIfNeeded();
    // The cancel button's bottom, in host coordinates, stays within the host's 667-point height.
    EXPECT_LE(sheet->buttonAtIndex(3)->convertRect(sheet->buttonAtIndex(3)->bounds(), host.get()).maxY(),
              667);

    sheet->clickButtonWithTitle("QQ");
    // One second of virtual time lets the dismissal end; the delegate then hears clicked and did,
    // both with index 2.
    RunLoop::main().advance(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked2", "did2"}));
    EXPECT_EQ(sheet->superview(), nullptr);
}

// Alerts over a phone's key window, reached by a finger through hit testing.
class AlertOnScreen : public AlertTest {
protected:
    // The application is reset before the window is made key, so the key window is this fixture's
    // own.
    void SetUp() override {
        AlertTest::SetUp();
        Application::shared().reset();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        AlertTest::TearDown();
        Application::shared().reset();
    }
    // Converting to nullptr gives window coordinates, the space that taps and scrolls use.
    static Rect onScreen(const View& view) { return view.convertRect(view.bounds(), nullptr); }
    static std::string repeated(const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
};

// However long its texts, an alert keeps its buttons on the screen, where a tap closes it, and the
// text that does not fit scrolls above them to its last line.
TEST_F(AlertOnScreen, ButtonsStayOnScreenAndALongTextScrollsAboveThem) {
    // Five characters repeated 1000 times make 5,000.
    const std::string longText = repeated("很长的通知", 1000);  // 5,000 characters
    struct Case {
        const char* name;
        std::string title;
        std::string message;
        std::vector<std::string> others;
        std::string tapped;
    };
    const Case cases[] = {
        {"long message, two buttons", "通知", longText, {"查看"}, "忽略"},
        {"long title, no message", longText, "", {}, "忽略"},
        {"long message, three buttons", "通知", longText, {"查看", "稍后"}, "稍后"},
    };
    const Rect screen = window->bounds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = View::make<Alert>(c.title, c.message);
        std::string pressed;
        alert->addCancelButton("忽略", [&pressed] { pressed = "忽略"; });
        for (const auto& title : c.others) alert->addButton(title, [&pressed, title] { pressed = title; });
        alert->show();
        alert->layoutIfNeeded();
        for (int i = 0; i < alert->numberOfButtons(); ++i) {
            Rect button = onScreen(*alert->buttonAtIndex(i));
            // Every button keeps at least kScreenMargin from both the top and the bottom of the
            // screen.
            EXPECT_GE(button.minY(), screen.minY() + Alert::kScreenMargin) << i;
            EXPECT_LE(button.maxY(), screen.maxY() - Alert::kScreenMargin) << i;
        }

        // The wheel over the text brings its end above the buttons.
        auto text = qbtest::findByText(c.message.empty() ? c.title : c.message);
        ASSERT_TRUE(text);
        Rect buttons = onScreen(*alert->buttonAtIndex(0));
        // Before scrolling, the text runs past the top of the buttons; this is what makes the
        // scroll below meaningful.
        EXPECT_GT(onScreen(*text).maxY(), buttons.minY()) << "the text is taller than its room";
        // A scroll of 1e6 goes far past the end; the checks after it expect the scroll to stop at
        // the last line, which ends within 30 points above the buttons.
        EXPECT_TRUE(qbtest::scroll({screen.midX(), buttons.minY() - 40}, 0, 1e6));
        EXPECT_LE(onScreen(*text).maxY(), buttons.minY());
        EXPECT_GT(onScreen(*text).maxY(), buttons.minY() - 30) << "its last line shows above the buttons";

        EXPECT_TRUE(qbtest::tap(c.tapped));
        EXPECT_EQ(pressed, c.tapped);
        RunLoop::main().advance(PopupView::kAnimationDuration);
        EXPECT_EQ(alert->superview(), nullptr);
        EXPECT_TRUE(Alert::visibleAlerts().empty());
    }
}

// A short alert is as tall as its texts and does not scroll; a new message starts at its top.
TEST_F(AlertOnScreen, AShortTextKeepsItsSizeAndANewMessageStartsAtTheTop) {
    // The 1,500-character message is scrolled by 200 first, so the check after setMessage can show
    // whether the new text starts back at the top.
    auto alert = View::make<Alert>("通知", repeated("新消息", 500), "忽略", std::vector<std::string>{"查看"});
    alert->show();
    alert->layoutIfNeeded();
    EXPECT_TRUE(qbtest::scroll(window->bounds().center(), 0, 200));

    alert->setMessage("新消息");
    alert->layoutIfNeeded();
    auto message = qbtest::findByText("新消息");
    auto title = qbtest::findByText("通知");
    ASSERT_TRUE(message && title);
    Rect button = onScreen(*alert->buttonAtIndex(0));
    EXPECT_LT(onScreen(*title).maxY(), onScreen(*message).minY());
    EXPECT_LT(onScreen(*message).maxY(), button.minY()) << "the message shows whole, above the buttons";
    // Title top to button bottom under 200 points shows the panel shrank to the short message.
    EXPECT_LT(button.maxY() - onScreen(*title).minY(), 200) << "the panel is no taller than its texts";
    // false means the scroll moved nothing.
    EXPECT_FALSE(qbtest::scroll(onScreen(*message).center(), 0, 100)) << "nothing to scroll";
}

// Whatever its index, the cancel button is the bottom one, apart from the others, and a tap on any
// button reports the index the page gave it.
TEST_F(AlertOnScreen, TheCancelButtonOfASheetSitsAtTheBottomAndKeepsItsIndex) {
    // With choices added later, cancel keeps index 0; with choices given to the constructor,
    // cancel follows them at 2, and the empty destructive title adds no button.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ActionSheet>()> make;
        int cancelIndex;
    } cases[] = {
        {"cancel given first, choices added after",
         [] {
             auto sheet = View::make<ActionSheet>("", "取消");
             sheet->addButtonWithTitle("百度地图");
             sheet->addButtonWithTitle("高德地图");
             return sheet;
         },
         0},
        {"cancel last, as made",
         [] {
             return View::make<ActionSheet>("选择", "取消", "",
                                            std::vector<std::string>{"百度地图", "高德地图"});
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* tapped : {"取消", "百度地图"}) {
            // A fresh sheet is built for each tap, since a tap dismisses it.
            auto sheet = c.make();
            sheet->setDelegate(recorder);
            recorder->calls.clear();
            sheet->showInView(*window);
            // The sheet's showing is animated, so the clock is advanced before its layout is
            // measured.
            RunLoop::main().advance(PopupView::kAnimationDuration);
            sheet->layoutIfNeeded();
            ASSERT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
            Rect cancel = onScreen(*sheet->buttonAtIndex(c.cancelIndex));
            for (int i = 0; i < sheet->numberOfButtons(); ++i) {
                if (i == c.cancelIndex) continue;
                // The cancel button's top lies below the bottom of every other button.
                EXPECT_GT(cancel.minY(), onScreen(*sheet->buttonAtIndex(i)).maxY()) << i << " is not above";
            }
            EXPECT_LE(cancel.maxY(), window->bounds().maxY());

            EXPECT_TRUE(qbtest::tap(tapped));
            // The index is looked up by title, and both delegate calls must report that same
            // index.
            int index = sheet->indexOfButtonWithTitle(tapped);
            RunLoop::main().advance(PopupView::kAnimationDuration);
            EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked" + std::to_string(index),
                                                                 "did" + std::to_string(index)}));
        }
    }
}

}  // namespace
