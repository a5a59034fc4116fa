#include "kit/ui/Alert.h"

#include <functional>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

using namespace kit;

namespace {

struct Recorder : AlertDelegate, ActionSheetDelegate {
    std::vector<std::string> calls;
    void alertViewClickedButtonAtIndex(Alert&, int index) override { add("clicked", index); }
    void alertViewWillDismissWithButtonIndex(Alert&, int index) override { add("will", index); }
    void alertViewDidDismissWithButtonIndex(Alert&, int index) override { add("did", index); }
    void actionSheetClickedButtonAtIndex(ActionSheet&, int index) override { add("clicked", index); }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, int index) override { add("did", index); }
    void add(const char* what, int index) { calls.push_back(what + std::to_string(index)); }
};

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
    }
    void TearDown() override {
        for (auto& popup : PopupView::visiblePopups()) popup->dismiss(0, false);
        RunLoop::main().reset();
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AlertTest, ReportsTheClickedIndexThenGoesAwayAfterTheAnimation) {
    auto alert = View::make<Alert>("13800138000", "", "取消", std::vector<std::string>{"呼叫"});
    alert->setDelegate(recorder);
    std::weak_ptr<Alert> weak = alert;
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "呼叫");

    alert->show();
    alert.reset();  // the visible list keeps it alive
    ASSERT_EQ(Alert::visibleAlerts().size(), 1u);

    EXPECT_TRUE(PopupView::topPopup()->clickButtonWithTitle("呼叫"));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked1", "will1"}));
    EXPECT_TRUE(Alert::visibleAlerts().empty());

    RunLoop::main().advance(PopupView::kAnimationDuration);
    EXPECT_EQ(recorder->calls.back(), "did1");
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertTest, DismissFromCodeReportsNoClick) {
    auto alert = View::make<Alert>("提示", "网络不给力", "确定");
    alert->setDelegate(recorder);
    int dismissedWith = -2;
    alert->onDismissed = [&](int index) { dismissedWith = index; };
    alert->show();
    alert->dismiss(0, false);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will0", "did0"}));
    EXPECT_EQ(dismissedWith, 0);
    EXPECT_FALSE(alert->isVisible());
    alert->dismiss(0, false);  // a second time does nothing
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AlertTest, ButtonsOfAHiddenAlertOrUnknownTitlesDoNothing) {
    auto alert = View::make<Alert>("提示", "", "取消", std::vector<std::string>{"确定"});
    alert->setDelegate(recorder);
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
    second->show();  // already shown: listed once
    EXPECT_EQ(PopupView::visiblePopups().size(), 2u);
    EXPECT_EQ(PopupView::topPopup(), second);
    second->dismiss(0, false);
    EXPECT_EQ(PopupView::topPopup(), first);
}

TEST_F(AlertTest, TappingAnAlertButtonClicksIt) {
    auto alert = View::make<Alert>("提示", "", "取消", std::vector<std::string>{"确定"});
    int clicked = -1;
    alert->onButtonClicked = [&](int index) { clicked = index; };
    alert->show();
    alert->buttonAtIndex(1)->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(clicked, 1);
}

// Each button may carry its own completion: only the pressed one runs, after the delegate heard of
// the press, and a button without one (the cancel button here) runs nothing.
TEST_F(AlertTest, APressRunsThatButtonsOwnActionAfterTheDelegate) {
    for (std::string pressed : {"取消", "再去看看", "去结算"}) {
        auto alert = View::make<Alert>("提示", "", "取消");
        alert->setDelegate(recorder);
        recorder->calls.clear();
        int look = alert->addButton("再去看看", [&] { recorder->calls.push_back("look"); });
        int pay = alert->addButton("去结算", [&] { recorder->calls.push_back("pay"); });
        EXPECT_EQ(look, 1);
        EXPECT_EQ(pay, 2);
        alert->show();

        EXPECT_TRUE(alert->clickButtonWithTitle(pressed));
        int index = alert->indexOfButtonWithTitle(pressed);
        std::vector<std::string> expected{"clicked" + std::to_string(index)};
        if (index == look) expected.push_back("look");
        if (index == pay) expected.push_back("pay");
        expected.push_back("will" + std::to_string(index));
        EXPECT_EQ(recorder->calls, expected) << pressed;
        EXPECT_FALSE(alert->clickButtonWithTitle(pressed)) << "a dismissed alert runs nothing twice";
    }
}

TEST_F(AlertTest, ActionSheetNumbersDestructiveFirstAndCancelLast) {
    auto host = View::make<View>(Rect{0, 0, 375, 667});
    auto sheet = View::make<ActionSheet>("分享", "取消", "删除", std::vector<std::string>{"微信", "QQ"});
    sheet->setDelegate(recorder);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "微信");
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "QQ");
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);

    sheet->showInView(*host);
    EXPECT_EQ(sheet->superview(), host.get());
    EXPECT_EQ(ActionSheet::visibleActionSheets().size(), 1u);
    EXPECT_TRUE(Alert::visibleAlerts().empty());
    sheet->layoutIfNeeded();
    EXPECT_LE(sheet->buttonAtIndex(3)->convertRect(sheet->buttonAtIndex(3)->bounds(), host.get()).maxY(),
              667);

    sheet->clickButtonWithTitle("QQ");
    RunLoop::main().advance(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked2", "did2"}));
    EXPECT_EQ(sheet->superview(), nullptr);
}

// Alerts over a phone's key window, reached by a finger through hit testing.
class AlertOnScreen : public AlertTest {
protected:
    void SetUp() override {
        AlertTest::SetUp();
        Application::shared().reset();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        AlertTest::TearDown();
        Application::shared().reset();
    }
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
        auto alert = View::make<Alert>(c.title, c.message, "忽略", c.others);
        int clicked = PopupView::kNoButton;
        alert->onButtonClicked = [&](int index) { clicked = index; };
        alert->show();
        alert->layoutIfNeeded();
        for (int i = 0; i < alert->numberOfButtons(); ++i) {
            Rect button = onScreen(*alert->buttonAtIndex(i));
            EXPECT_GE(button.minY(), screen.minY() + Alert::kScreenMargin) << i;
            EXPECT_LE(button.maxY(), screen.maxY() - Alert::kScreenMargin) << i;
        }

        // The wheel over the text brings its end above the buttons.
        auto text = qbtest::findByText(c.message.empty() ? c.title : c.message);
        ASSERT_TRUE(text);
        Rect buttons = onScreen(*alert->buttonAtIndex(0));
        EXPECT_GT(onScreen(*text).maxY(), buttons.minY()) << "the text is taller than its room";
        EXPECT_TRUE(qbtest::scroll({screen.midX(), buttons.minY() - 40}, 0, 1e6));
        EXPECT_LE(onScreen(*text).maxY(), buttons.minY());
        EXPECT_GT(onScreen(*text).maxY(), buttons.minY() - 30) << "its last line shows above the buttons";

        EXPECT_TRUE(qbtest::tap(c.tapped));
        EXPECT_EQ(clicked, alert->indexOfButtonWithTitle(c.tapped));
        RunLoop::main().advance(PopupView::kAnimationDuration);
        EXPECT_EQ(alert->superview(), nullptr);
        EXPECT_TRUE(Alert::visibleAlerts().empty());
    }
}

// A short alert is as tall as its texts and does not scroll; a new message starts at its top.
TEST_F(AlertOnScreen, AShortTextKeepsItsSizeAndANewMessageStartsAtTheTop) {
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
    EXPECT_LT(button.maxY() - onScreen(*title).minY(), 200) << "the panel is no taller than its texts";
    EXPECT_FALSE(qbtest::scroll(onScreen(*message).center(), 0, 100)) << "nothing to scroll";
}

// Whatever its index, the cancel button is the bottom one, apart from the others, and a tap on any
// button reports the index the page gave it.
TEST_F(AlertOnScreen, TheCancelButtonOfASheetSitsAtTheBottomAndKeepsItsIndex) {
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
            auto sheet = c.make();
            sheet->setDelegate(recorder);
            recorder->calls.clear();
            sheet->showInView(*window);
            RunLoop::main().advance(PopupView::kAnimationDuration);
            sheet->layoutIfNeeded();
            ASSERT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
            Rect cancel = onScreen(*sheet->buttonAtIndex(c.cancelIndex));
            for (int i = 0; i < sheet->numberOfButtons(); ++i) {
                if (i == c.cancelIndex) continue;
                EXPECT_GT(cancel.minY(), onScreen(*sheet->buttonAtIndex(i)).maxY()) << i << " is not above";
            }
            EXPECT_LE(cancel.maxY(), window->bounds().maxY());

            EXPECT_TRUE(qbtest::tap(tapped));
            int index = sheet->indexOfButtonWithTitle(tapped);
            RunLoop::main().advance(PopupView::kAnimationDuration);
            EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked" + std::to_string(index),
                                                                 "did" + std::to_string(index)}));
        }
    }
}

}  // namespace
