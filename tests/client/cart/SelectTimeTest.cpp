/*
 * Tests for the delivery-time and payment chooser, its date sheet and the page that hosts both.
 * Each test drives a SelectTimeView through taps on its buttons, slot cells and labels, or through
 * direct calls. It then checks the chooser's state and the texts it has posted, which the fixture
 * collects in `posted`. The fixture clock set by setNow decides which slots count as today and
 * what day the other-day button picks. Where a test does not set the clock, its dates read as
 * 2026-12-14. slots(a, b) gives one hourly slot per start hour from a to b, so slots(9, 13) is
 * five slots.
 */
#include <gtest/gtest.h>

#include "client/cart/DatePick.h"
#include "client/cart/SelectTimeController.h"
#include "client/cart/SelectTimeView.h"
#include "client/data/NotificationNames.h"
#include "client/data/RecordReader.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"
#include "tests/client/cart/OrderChooserFixture.h"

namespace qb {
namespace {

using nlohmann::json;

// Every test gets a fresh chooser, so a chosen mode, slot or payment style never carries over
// between tests.
class SelectTime : public OrderChooserFixture {
protected:
    std::shared_ptr<SelectTimeView> chooser = SelectTimeView::make();

    void tap(SelectTimeView::Choice choice) {
        chooser->button(choice).sendActions(kit::ControlEvent::TouchUpInside);
    }
    void tapDay(const std::shared_ptr<kit::Button>& day) {
        day->sendActions(kit::ControlEvent::TouchUpInside);
    }
    // The slot of the shown list with that text, tapped in its row.
    void tapSlot(const std::string& slot) {
        // reloadData runs first so that cellForRow has cells built from the latest loadData.
        auto& table = *chooser->tableView();
        table.reloadData();
        for (int row = 0; row < table.numberOfRows(0); ++row) {
            // A row holds two slots, left and right; a hidden button marks an unused side, so it
            // is never matched even when its title is stale.
            auto cell = std::static_pointer_cast<SelectTimeCell>(table.cellForRow({0, row}));
            if (!cell) continue;
            for (const auto& button : {cell->leftButton(), cell->rightButton()})
                if (!button->isHidden() && button->currentTitle() == slot)
                    return button->sendActions(kit::ControlEvent::TouchUpInside);
        }
        // Reached only when no visible button in any row carries that title; the test goes on but
        // is marked failed.
        ADD_FAILURE() << "no slot " << slot;
    }
};

// Today's list is the tail of the answer, starting at the first slot whose start hour is later
// than the current hour. At 09:30 the 09:00 slot is left out, so the list runs 10 to 20. At 20:15
// no hour is later, so it is empty. At 10:00 the unsorted list keeps both slots, because 20:00
// comes first. At 00:30 the slot with no number for an hour is skipped and 01:00 starts the list.
// An answer that is not a list gives nothing for either day.
TEST_F(SelectTime, TodaysListStartsAtTheFirstSlotOfALaterHour) {
    struct Case {
        const char* now;
        json slots;
        json today;
    };
    const std::vector<Case> cases = {
        {"2026-12-14 09:30", slots(9, 20), slots(10, 20)},
        {"2026-12-14 20:15", slots(9, 20), json::array()},
        {"2026-12-14 10:00", json{"20:00-21:00", "09:00-10:00"}, json{"20:00-21:00", "09:00-10:00"}},
        {"2026-12-14 00:30", json{"早上-10:00", "01:00-02:00"}, json{"01:00-02:00"}},
        {"2026-12-14 09:30", json("no list"), json::array()},
    };
    for (const auto& c : cases) {
        setNow(c.now);
        chooser->loadData(readAnswer<std::vector<std::string>>(c.slots));
        EXPECT_EQ(json(chooser->toDayArray()), c.today) << c.now << " " << c.slots.dump();
        // The other-day list always holds the whole answer, whatever the clock says.
        EXPECT_EQ(chooser->tomorrowArray().size(), c.slots.is_array() ? c.slots.size() : 0)
            << "every slot another day";
    }
}

// With two slots per row, five slots make ceil(5 / 2) = 3 rows. The third row shows 13:00 on the
// left and hides its right button.
TEST_F(SelectTime, FiveSlotsMakeThreeRowsTheLastWithoutARightSlot) {
    setNow("2026-12-14 08:00");
    chooser->loadData(readAnswer<std::vector<std::string>>(slots(9, 13)));
    auto& table = *chooser->tableView();
    ASSERT_EQ(chooser->numberOfRows(table, 0), 3);
    auto last = std::static_pointer_cast<SelectTimeCell>(chooser->cellForRow(table, {0, 2}));
    EXPECT_EQ(last->leftButton()->currentTitle(), "13:00-14:00");
    EXPECT_TRUE(last->rightButton()->isHidden());
    // The reuse identifier carries the day list, section and row, so each row keeps its own cell.
    EXPECT_EQ(last->reuseIdentifier(), "today-0-2");
}

// Each action posts at most once. Scheduled with no slot posts the instant text. The slot posts
// "今天" plus the slot. Instant posts "#100". Scheduled again posts the remembered slot, now with
// the date. Pick-up posts "#101".
TEST_F(SelectTime, DeliveryTextsFollowModesSlotsAndDays) {
    chooser->loadData(readAnswer<std::vector<std::string>>(slots(9, 20)));
    tap(SelectTimeView::Choice::Scheduled);
    EXPECT_TRUE(chooser->isTimePanelOpen());
    tapSlot("10:00-11:00");
    tap(SelectTimeView::Choice::Instant);
    EXPECT_FALSE(chooser->isTimePanelOpen());
    tap(SelectTimeView::Choice::Scheduled);
    tap(SelectTimeView::Choice::PickUp);
    EXPECT_EQ(posted, (std::vector<std::string>{"即时送货", "今天 10:00-11:00", "#100",
                                                "2026-12-14 10:00-11:00", "#101"}));
    EXPECT_EQ(chooser->selectBu()->tag(), SelectTimeView::kPickUpTag);

    // In the second round the other-day tap posts nothing. Only the slot tap and the picked date
    // post, each with the slot kept from before.
    posted.clear();
    tap(SelectTimeView::Choice::Scheduled);
    tapDay(chooser->otherDayButton());
    EXPECT_EQ(chooser->otherString(), "2026-12-15");
    tapSlot("09:00-10:00");
    chooser->setOtherString("2026-12-18");
    EXPECT_EQ(posted, (std::vector<std::string>{"2026-12-14 10:00-11:00", "2026-12-15 09:00-10:00",
                                                "2026-12-18 09:00-10:00"}));
    // The date button shows the picked date followed by a fixed hint. The time string follows the
    // latest date and slot together.
    EXPECT_EQ(chooser->dateBu()->currentTitle(), "2026-12-18(点击选择日期)");
    EXPECT_EQ(chooser->timeString(), "2026-12-18 09:00-10:00");
}

// A date picked while no slot is chosen moves only the date button. It posts nothing, keeps the
// instant text as the time string, and no slot turns up two seconds later.
TEST_F(SelectTime, ADatePickedBeforeAnySlotChangesOnlyTheDate) {
    chooser->loadData(readAnswer<std::vector<std::string>>(slots(9, 20)));
    tap(SelectTimeView::Choice::Scheduled);
    chooser->showPick();
    chooser->setOtherString("2026-12-18");
    EXPECT_EQ(posted, std::vector<std::string>{"即时送货"}) << "no slot, nothing new to tell";
    EXPECT_FALSE(chooser->cellString());
    EXPECT_EQ(chooser->timeString(), "即时送货");
    EXPECT_EQ(chooser->dateBu()->currentTitle(), "2026-12-18(点击选择日期)");
    app.advance(2);
    EXPECT_FALSE(chooser->cellString()) << "no placeholder slot appears later";
}

// The other-day button works out tomorrow from the clock at tap time, not from when the view was
// made. So 2027-01-31 gives 2027-02-01, and a view made before midnight but tapped after it gives
// 2027-02-02.
TEST_F(SelectTime, AnotherDayIsTomorrowAlsoAcrossAMonthEndAndMidnight) {
    setNow("2027-01-31 23:59");
    auto late = SelectTimeView::make();
    late->buEvent(*late->otherDayButton());
    EXPECT_EQ(late->otherString(), "2027-02-01");

    auto keptOpen = SelectTimeView::make();
    setNow("2027-02-01 00:01");
    keptOpen->buEvent(*keptOpen->otherDayButton());
    EXPECT_EQ(keptOpen->otherString(), "2027-02-02") << "the day the page opened on has gone";

    // Today also reads the clock at tap time, and it leaves the date button with the bare date and
    // no hint.
    keptOpen->buEvent(*keptOpen->todayButton());
    EXPECT_EQ(keptOpen->otherString(), "2027-02-01");
    EXPECT_EQ(keptOpen->dateBu()->currentTitle(), "2027-02-01");
}

// The wallet sets style "20" and cash sets "40". Withdrawing the wallet hides its button and
// label, and moves a wallet choice back to cash. All four changes post an empty text.
TEST_F(SelectTime, PaymentStylesAndTheWalletWithdrawn) {
    tap(SelectTimeView::Choice::Wallet);
    EXPECT_EQ(chooser->payStyle(), "20");
    tap(SelectTimeView::Choice::Cash);
    EXPECT_EQ(chooser->payStyle(), "40");
    tap(SelectTimeView::Choice::Wallet);
    chooser->closePay();
    EXPECT_EQ(chooser->payStyle(), "40") << "the wallet cannot stay chosen once withdrawn";
    EXPECT_TRUE(chooser->button(SelectTimeView::Choice::Cash).isChosen());
    EXPECT_TRUE(chooser->button(SelectTimeView::Choice::Wallet).isHidden());
    EXPECT_TRUE(chooser->optionLabel(SelectTimeView::Choice::Wallet).isHidden());
    EXPECT_EQ(posted, std::vector<std::string>(4, "")) << "payment styles post without object";
}

// notSendGood leaves pick-up as the only mode. It hides both delivery modes with their labels and
// posts "#101" once.
TEST_F(SelectTime, PickUpOnly) {
    chooser->notSendGood();
    for (auto mode : {SelectTimeView::Choice::Instant, SelectTimeView::Choice::Scheduled}) {
        EXPECT_TRUE(chooser->button(mode).isHidden());
        EXPECT_TRUE(chooser->optionLabel(mode).isHidden());
    }
    EXPECT_TRUE(chooser->button(SelectTimeView::Choice::PickUp).isChosen());
    EXPECT_EQ(posted, std::vector<std::string>{"#101"});
}

// Touches land on the middle of each option's label, converted to window coordinates, so the
// label's own tap handling is what gets tested, not the button.
TEST_F(SelectTime, ATapOnAChoicesTextChoosesIt) {
    auto page = std::make_shared<SelectTimeController>();
    page->setSelectTimeView(chooser);
    shell->pushViewController(page, false);
    app.advance(1);
    auto tapText = [&](SelectTimeView::Choice choice) {
        auto& label = chooser->optionLabel(choice);
        kit::Point middle = label.convertPoint(label.bounds().center(), nullptr);
        window->sendTouch(kit::TouchPhase::Began, middle);
        window->sendTouch(kit::TouchPhase::Ended, middle);
        app.advance(0.5);
    };
    tapText(SelectTimeView::Choice::Wallet);
    EXPECT_EQ(chooser->payStyle(), "20");
    EXPECT_TRUE(chooser->button(SelectTimeView::Choice::Wallet).isChosen());
    tapText(SelectTimeView::Choice::Scheduled);
    EXPECT_TRUE(chooser->button(SelectTimeView::Choice::Scheduled).isChosen());
    EXPECT_TRUE(chooser->isTimePanelOpen());
    tapText(SelectTimeView::Choice::PickUp);
    EXPECT_EQ(chooser->selectBu()->tag(), SelectTimeView::kPickUpTag);
    EXPECT_FALSE(chooser->isTimePanelOpen());
    tapText(SelectTimeView::Choice::Cash);
    EXPECT_EQ(chooser->payStyle(), "40");
    // The payment labels post an empty text and the mode labels post their mode text, as the
    // buttons do. Scheduled posts the instant text because no slot is chosen yet.
    EXPECT_EQ(posted, (std::vector<std::string>{"", "即时送货", "#101", ""}));
}

// Slots 9 to 12 fill two rows, so 12:00 is row 1 on the right. Only that button gets a background
// image; the unchosen buttons of both rows have none.
TEST_F(SelectTime, TheChosenSlotIsMarkedInItsRowOnly) {
    setNow("2026-12-14 08:00");
    chooser->loadData(readAnswer<std::vector<std::string>>(slots(9, 12)));
    tapSlot("12:00-13:00");
    const auto& rows = chooser->cellArray();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->leftButton()->currentBackgroundImage().isNull());
    EXPECT_FALSE(rows[1]->rightButton()->currentBackgroundImage().isNull());
    EXPECT_TRUE(rows[1]->leftButton()->currentBackgroundImage().isNull());
}

// The sheet lets a date from tomorrow through seven days ahead be picked. On confirm it hands the
// date as text to the block and goes down. showInView returns the sheet when it goes up and
// nothing when it is already up.
TEST_F(SelectTime, TheDateSheet) {
    auto host = std::make_shared<kit::View>(kit::Screen::main().bounds());
    auto sheet = DatePick::make();
    std::vector<std::string> picked;
    sheet->setDateBlock([&](const std::string& date) { picked.push_back(date); });
    EXPECT_EQ(sheet->showInView(host), sheet);
    EXPECT_FALSE(sheet->showInView(host)) << "already up";
    // 86400 is one day in seconds; the range is measured from the wall clock at the time of the
    // check.
    EXPECT_EQ(sheet->dateDick()->minimumDate(), kit::WallClock::now() + 86400);
    EXPECT_EQ(sheet->dateDick()->maximumDate(), kit::WallClock::now() + 7 * 86400);
    // Three days after the 2026-12-14 clock gives 2026-12-17.
    sheet->dateDick()->pickDate(kit::WallClock::now() + 3 * 86400);
    sheet->confirmButton()->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(picked, std::vector<std::string>{"2026-12-17"});
    EXPECT_FALSE(sheet->isUp());

    // A null host reuses the view the sheet was last shown in.
    EXPECT_EQ(sheet->showInView(nullptr), sheet) << "up again in the view it was placed in";
    kit::NotificationCenter::defaultCenter().post(HideDatePick{});
    EXPECT_FALSE(sheet->isUp());
    // A second hide broadcast, arriving while the sheet is down, leaves it at the screen's bottom
    // edge instead of moving it again.
    kit::NotificationCenter::defaultCenter().post(HideDatePick{});
    EXPECT_EQ(top(*sheet), kit::Screen::main().bounds().height()) << "a sheet out of sight stays put";
}

// The host page adds both the chooser and the sheet to its own view. The chooser's date button
// raises the sheet, and the today button lowers it.
TEST_F(SelectTime, TheHostPageShowsTheChooserAndTheSheetItDoesNotOwn) {
    auto sheet = DatePick::make();
    auto page = std::make_shared<SelectTimeController>();
    page->setSelectTimeView(chooser);
    page->setDatePick(sheet);
    shell->pushViewController(page, false);
    app.advance(1);
    EXPECT_EQ(chooser->superview(), page->view().get());
    EXPECT_EQ(sheet->superview(), page->view().get());
    chooser->dateBu()->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_TRUE(sheet->isUp());
    tapDay(chooser->todayButton());
    EXPECT_FALSE(sheet->isUp()) << "今天 closes the sheet";

    auto other = std::make_shared<SelectTimeController>();
    auto otherChooser = SelectTimeView::make();
    // The page keeps only a weak reference: once the last strong pointer is reset, the chooser is
    // gone.
    std::weak_ptr<SelectTimeView> weakChooser = otherChooser;
    other->setSelectTimeView(otherChooser);
    otherChooser.reset();
    EXPECT_TRUE(weakChooser.expired()) << "the order page owns the chooser, not its host page";
}

}  // namespace
}  // namespace qb
