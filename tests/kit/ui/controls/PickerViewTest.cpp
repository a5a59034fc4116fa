#include "kit/ui/PickerView.h"

#include <gtest/gtest.h>

#include "kit/base/Dates.h"
#include "kit/base/RunLoop.h"
#include "kit/base/WallClock.h"
#include "kit/ui/DatePicker.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

using namespace kit;

namespace {

// A picker on screen, reached by a finger through the windows' hit testing, on the virtual clock.
class PickerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
        picker->numberOfRowsInComponent = [this](int) { return int(banks.size()); };
        picker->titleForRow = [this](int row, int) { return banks[row]; };
        picker->onSelect = [this](int row, int component) { selections.push_back({row, component}); };
        screen.show(picker);
    }
    void TearDown() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(false);
    }

    // Where the wheel of `component` (of `count`) shows `rows` rows below the band.
    Point belowBand(double rows, int component = 0, int count = 1) const {
        double width = kFrame.width() / count;
        return {kFrame.x() + width * (component + 0.5), kFrame.midY() + rows * PickerView::kRowHeight};
    }
    // A finger that takes hold of the wheel at `from` (it pressed a little before, to pass the pan's
    // slop), moves to `to`, is held still a moment and lifts: a drag without flick.
    void slowDrag(Point from, Point to) {
        auto& window = screen.window();
        double slop = (to.y > from.y ? -1 : 1) * (PanGestureRecognizer::kMinimumMovement + 1);
        window.sendTouch(TouchPhase::Began, {from.x, from.y + slop});
        RunLoop::main().advance(1.0 / 60);
        window.sendTouch(TouchPhase::Moved, from);
        for (int step = 1; step <= 10; ++step) {
            RunLoop::main().advance(1.0 / 60);
            window.sendTouch(TouchPhase::Moved, {from.x, from.y + (to.y - from.y) * step / 10});
        }
        RunLoop::main().advance(0.5);
        window.sendTouch(TouchPhase::Ended, to);
    }
    // The title drawn in the band of the first wheel.
    std::string titleInBand() const {
        screen.window().layoutIfNeeded();
        for (auto& wheel : picker->subviews())
            for (auto& row : wheel->subviews())
                if (row->convertRect(row->bounds(), nullptr).contains(belowBand(0)))
                    return row->accessibleText();
        return {};
    }
    static void settle() { RunLoop::main().advance(5); }

    const Rect kFrame{0, 200, 375, 216};
    std::vector<std::string> banks{"工商银行", "建设银行", "农业银行", "中国银行",
                                   "招商银行", "交通银行", "邮储银行"};
    std::vector<std::pair<int, int>> selections;
    std::shared_ptr<PickerView> picker = View::make<PickerView>(kFrame);
    mutable qbtest::ShownWindow screen;
};

TEST_F(PickerViewTest, StartsOnTheFirstRowAndSelectsFromCodeSilently) {
    EXPECT_EQ(picker->componentCount(), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(titleInBand(), "工商银行");
    picker->selectRow(3, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    settle();
    EXPECT_EQ(titleInBand(), "中国银行");
    picker->selectRow(99, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 6);
    EXPECT_EQ(titleInBand(), "邮储银行");
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(picker->selectedRowInComponent(1), PickerView::kNoRow);
}

TEST_F(PickerViewTest, TapsSelectTheRowUnderTheFingerAndReportIt) {
    picker->selectRow(3, 0, false);
    EXPECT_TRUE(qbtest::tapAt(belowBand(1)));
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    settle();
    EXPECT_EQ(titleInBand(), "招商银行");
    EXPECT_TRUE(qbtest::tapAt(belowBand(-2)));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    settle();
    EXPECT_TRUE(picker->tapRowWithTitle("邮储银行"));
    EXPECT_FALSE(picker->tapRowWithTitle("花旗银行"));
    EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{4, 0}, {2, 0}, {6, 0}}));
}

// A drag turns the wheel with the finger; where it is let go the wheel settles on the nearest row
// and selects it, reported once, as a tap would. Past either end it comes back to the last row.
TEST_F(PickerViewTest, ASlowDragSettlesOnTheNearestRowAndSelectsIt) {
    struct Case {
        const char* name;
        int from;
        double rows;  // how far the finger moves, in rows (up is negative)
        int expected;
        std::vector<std::pair<int, int>> reported;
    } cases[] = {
        {"two rows up and a bit", 0, -2.3, 2, {{2, 0}}},
        {"one row down, most of another", 4, 1.6, 2, {{2, 0}}},
        {"less than half a row", 3, -0.4, 3, {}},
        {"past the first row", 2, 6, 0, {{0, 0}}},
        {"past the last row", 2, -9, 6, {{6, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picker->selectRow(c.from, 0, false);
        selections.clear();
        slowDrag(belowBand(0.2), belowBand(0.2 + c.rows));
        settle();
        EXPECT_EQ(picker->selectedRowInComponent(0), c.expected);
        EXPECT_EQ(titleInBand(), banks[c.expected]);
        EXPECT_EQ(selections, c.reported);
    }
}

// Through the test driver's drag, as the host's window drags: the finger lifts while moving, so the
// wheel runs on past where it was let go before it settles on a row, and selects that one.
TEST_F(PickerViewTest, AFlickRunsOnAndSelectsTheRowTheWheelComesToRestOn) {
    banks.clear();
    for (int hour = 0; hour < 24; ++hour) banks.push_back(std::to_string(hour) + "点");
    picker->reloadAllComponents();
    EXPECT_TRUE(qbtest::drag(belowBand(2), belowBand(0)));
    EXPECT_EQ(selections.size(), 0u) << "the wheel still turns";
    settle();
    ASSERT_EQ(selections.size(), 1u);
    int row = selections[0].first;
    EXPECT_GT(row, 2) << "the wheel ran on after the finger";
    EXPECT_EQ(picker->selectedRowInComponent(0), row);
    EXPECT_EQ(titleInBand(), banks[row]);

    // A finger laid on the turning wheel stops it; it settles on a row all the same.
    selections.clear();
    EXPECT_TRUE(qbtest::drag(belowBand(0), belowBand(2)));
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(qbtest::tapAt(belowBand(0)));
    settle();
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_LT(selections[0].first, row);
    EXPECT_EQ(titleInBand(), banks[selections[0].first]);
}

// Each wheel of a picker turns on its own; the host's wheel turns it by whole rows.
TEST_F(PickerViewTest, EachComponentSpinsOnItsOwn) {
    picker->numberOfComponents = [] { return 2; };
    picker->reloadAllComponents();
    screen.window().layoutIfNeeded();
    slowDrag(belowBand(0, 1, 2), belowBand(-3, 1, 2));
    settle();
    EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_TRUE(qbtest::scroll(belowBand(0, 0, 2), 0, 10));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(selections.back(), (std::pair{1, 0}));
}

TEST_F(PickerViewTest, ReloadKeepsTheSelectionWithinTheNewRows) {
    picker->selectRow(5, 0, false);
    banks.resize(2);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    screen.window().layoutIfNeeded();
    EXPECT_EQ(titleInBand(), "建设银行");
    banks.clear();
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), PickerView::kNoRow);
    EXPECT_FALSE(picker->tapRow(0, 0));
    EXPECT_FALSE(qbtest::drag(belowBand(1), belowBand(-1)) && !selections.empty());
    settle();
    EXPECT_TRUE(selections.empty());
}

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::set(*parseDate("2026-03-10 09:30", "yyyy-MM-dd HH:mm")); }
    void TearDown() override { WallClock::useSystemTime(); }
    static double at(const char* text) { return *parseDate(text, "yyyy-MM-dd HH:mm"); }
};

TEST_F(DatePickerTest, DateStaysBetweenMinimumAndMaximum) {
    double now = WallClock::now();
    auto picker = View::make<DatePicker>(Rect{0, 40, 375, 160});
    picker->setMode(DatePickerMode::Date);
    picker->setMinimumDate(now + 86400);
    EXPECT_EQ(picker->date(), now + 86400);  // the earlier date moved up
    picker->setMaximumDate(now + 604800);
    struct Case {
        double asked, expected;
    } cases[] = {
        {now, now + 86400},
        {now + 3 * 86400, now + 3 * 86400},
        {now + 30 * 86400, now + 604800},
    };
    int changes = 0;
    picker->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
    for (auto& c : cases) {
        picker->pickDate(c.asked);
        EXPECT_EQ(picker->date(), c.expected);
    }
    EXPECT_EQ(changes, 3);
    picker->setDate(now);
    EXPECT_EQ(changes, 3);
}

TEST_F(DatePickerTest, WheelsShowTheDateAndSpinningOneChangesIt) {
    auto picker = View::make<DatePicker>(Rect{0, 0, 375, 216});
    picker->setMode(DatePickerMode::Date);
    picker->setDate(at("2026-01-31 08:00"));
    auto& wheels = picker->wheels();
    ASSERT_EQ(wheels.componentCount(), 3);
    EXPECT_EQ(wheels.title(wheels.selectedRowInComponent(0), 0), "2026年");
    EXPECT_EQ(wheels.title(wheels.selectedRowInComponent(1), 1), "1月");
    EXPECT_EQ(wheels.title(wheels.selectedRowInComponent(2), 2), "31日");

    int changes = 0;
    picker->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
    wheels.tapRowWithTitle("2月");  // 31 February becomes its last day
    EXPECT_EQ(formatDate(picker->date(), "yyyy-MM-dd HH:mm"), "2026-02-28 08:00");
    EXPECT_EQ(wheels.title(wheels.selectedRowInComponent(2), 2), "28日");
    EXPECT_EQ(changes, 1);
}

TEST_F(DatePickerTest, TimeModeSpinsHoursAndMinutesByTheInterval) {
    DatePicker picker;
    picker.setMode(DatePickerMode::Time);
    picker.setMinuteInterval(15);
    picker.setDate(at("2026-03-10 09:40"));
    auto& wheels = picker.wheels();
    ASSERT_EQ(wheels.componentCount(), 2);
    EXPECT_EQ(wheels.numberOfRows(1), 4);
    EXPECT_EQ(wheels.title(wheels.selectedRowInComponent(1), 1), "30");
    wheels.tapRow(18, 0);
    EXPECT_EQ(formatDate(picker.date(), "yyyy-MM-dd HH:mm"), "2026-03-10 18:30");
}

}  // namespace
