#include "kit/ui/PickerView.h"

#include <gtest/gtest.h>

#include "kit/base/Dates.h"
#include "kit/base/WallClock.h"
#include "kit/ui/DatePicker.h"
#include "tests/kit/ui/controls/ControlsTestSupport.h"

using namespace kit;
using kit::test::tap;

namespace {

class PickerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        picker->numberOfRowsInComponent = [this](int) { return int(banks.size()); };
        picker->titleForRow = [this](int row, int) { return banks[row]; };
        picker->onSelect = [this](int row, int component) { selections.push_back({row, component}); };
    }

    std::vector<std::string> banks{"工商银行", "建设银行", "农业银行", "中国银行",
                                   "招商银行", "交通银行", "邮储银行"};
    std::vector<std::pair<int, int>> selections;
    std::shared_ptr<PickerView> picker = View::make<PickerView>(Rect{0, 0, 375, 216});
};

TEST_F(PickerViewTest, StartsOnTheFirstRowAndSelectsFromCodeSilently) {
    EXPECT_EQ(picker->componentCount(), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    picker->selectRow(3, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    picker->selectRow(99, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 6);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(picker->selectedRowInComponent(1), PickerView::kNoRow);
}

TEST_F(PickerViewTest, TapsSelectTheRowUnderTheFingerAndReportIt) {
    picker->selectRow(3, 0, false);
    tap(*picker, {187, 108 + PickerView::kRowHeight});  // one row below the middle
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    tap(*picker, {187, 108 - 2 * PickerView::kRowHeight});
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(picker->tapRowWithTitle("邮储银行"));
    EXPECT_FALSE(picker->tapRowWithTitle("花旗银行"));
    EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{4, 0}, {2, 0}, {6, 0}}));
}

TEST_F(PickerViewTest, ShowsTheRowsAroundTheSelectionAsLabels) {
    picker->selectRow(1, 0, false);
    picker->layoutIfNeeded();
    std::vector<std::string> shown;
    for (auto& view : picker->subviews()) shown.push_back(view->accessibleText());
    // Two whole rows fit each side of the middle; there is none above the first.
    EXPECT_EQ(shown, (std::vector<std::string>{"工商银行", "建设银行", "农业银行", "中国银行"}));
    EXPECT_EQ(picker->rowRect(1, 0).center(), (Point{187.5, 108}));
}

TEST_F(PickerViewTest, ReloadKeepsTheSelectionWithinTheNewRows) {
    picker->selectRow(5, 0, false);
    banks.resize(2);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    banks.clear();
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), PickerView::kNoRow);
    EXPECT_FALSE(picker->tapRow(0, 0));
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
