/*
 * Checks the area grid and the bottom sheet that holds it. The grid's height and its button frames
 * are tested for several numbers of areas, and reusing a grid is checked to hide the buttons it no
 * longer needs. The tests also cover the colour of a tapped button and the sheet's frames on the
 * main screen. SheetListener records delegate calls as text, so tests can compare their order for
 * showing, tapping, done and cancel, on an empty sheet and on a long, scrolled one. A last test
 * has a delegate that drops the sheet from inside its own callback.
 */
#include "client/location/AreaListModel.h"
#include "client/location/QBButtonPickerView.h"
#include "client/location/QBToolView.h"
#include "kit/ui/Screen.h"
#include "tests/client/ClientTest.h"

namespace qb {

namespace {

using AreaControlsTest = ClientTest;

// The background the tests expect on a highlighted or selected area button.
const kit::Color kSelected = kit::Color::rgb255(254, 199, 43);

// Builds count area records with ids from "100" upward and names "区0", "区1" and so on, e.g.
// areas(2) gives 100/区0 and 101/区1.
QBButtonPickerView::Records areas(int count) {
    QBButtonPickerView::Records records;
    for (int i = 0; i < count; ++i)
        records.push_back(AreaListModel::initWithDictionary(
            nlohmann::json{{"area_id", std::to_string(100 + i)}, {"area_name", "区" + std::to_string(i)}}));
    return records;
}

// Compares each component within 1e-9, because button widths such as (375 - 64) / 3 are
// fractional.
void expectFrame(const kit::Rect& actual, const kit::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

// Fails the test if qbtest::tap does not report true.
void tap(const std::shared_ptr<kit::Button>& button) {
    EXPECT_TRUE(qbtest::tap(*button));
}

// Turns each delegate call into text ("tap i", "cancel", "done") so a test can compare the order
// of calls as one vector.
struct SheetListener : QBToolViewDelegate {
    std::vector<std::string> heard;
    void toolView(QBToolView&, int index) override { heard.push_back("tap " + std::to_string(index)); }
    void toolViewCanceled(QBToolView&) override { heard.push_back("cancel"); }
    void toolViewCompletion(QBToolView&) override { heard.push_back("done"); }
};

TEST_F(AreaControlsTest, GridHeightFollowsItsRows) {
    // The height is 12 plus 46 for each row of three: 0 areas give 12, 1 to 3 give 58, 4 give 104,
    // and 7 need three rows, so 150.
    const std::pair<int, double> cases[] = {{0, 12}, {1, 58}, {3, 58}, {4, 104}, {7, 150}};
    for (auto [count, height] : cases) {
        auto grid = QBButtonPickerView::initWithType(0, areas(count));
        EXPECT_EQ(grid->fullHeight(), height) << count;
        EXPECT_EQ(grid->frame().size.height, height) << count;
    }
    // A type 1 grid keeps a frame height of 0 even with seven areas, while a type 0 grid takes its
    // full height as its frame height.
    auto owned = QBButtonPickerView::initWithType(1, areas(7));
    EXPECT_EQ(owned->frame().size.height, 0);
}

TEST_F(AreaControlsTest, GridPlacesThreeButtonsToARowAndHidesLeftovers) {
    auto grid = QBButtonPickerView::initWithType(0, areas(8));
    grid->setFrame({0, 0, 375, grid->fullHeight()});
    grid->layoutIfNeeded();
    // 64 points of margins and gaps leave a third of 311 per button. Button 6 is row 2, column 0:
    // x 16, y 2 × 34 + 3 × 12 = 104. Button 4 is row 1, column 1: x width + 32, y 34 + 24 = 58.
    double width = (375 - 64) / 3.0;
    expectFrame(grid->buttonAt(6)->frame(), kit::Rect(16, 2 * 34 + 3 * 12, width, 34));
    expectFrame(grid->buttonAt(4)->frame(), kit::Rect(width + 32, 34 + 24, width, 34));
    EXPECT_EQ(grid->buttonAt(6)->currentTitle(), "区6");

    // Relaid with five areas, the grid keeps all eight buttons as subviews and hides the last
    // three, and its height falls to two rows, 104.
    grid->qb_layoutWithDataArray(areas(5));
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->subviews().size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(grid->buttonAt(i)->isHidden(), i >= 5) << i;
    EXPECT_EQ(grid->fullHeight(), 104);
}

TEST_F(AreaControlsTest, OnlyAHighlightingGridColoursTheTappedButton) {
    for (bool highlighted : {false, true}) {
        auto grid = QBButtonPickerView::initWithType(0, areas(3));
        grid->setFrame({0, 100, 375, grid->fullHeight()});
        qbtest::ShownWindow screen;
        screen.show(grid);
        grid->highlighted = highlighted;
        std::vector<int> taps;
        grid->qb_buttonClicked([&](int index) { taps.push_back(index); });
        tap(grid->buttonAt(1));
        tap(grid->buttonAt(2));
        EXPECT_EQ(taps, (std::vector<int>{1, 2}));
        // Only a highlighting grid colours the last tapped button; the button tapped before it is
        // white again, so at most one button carries kSelected.
        EXPECT_EQ(grid->buttonAt(2)->backgroundColor() == kSelected, highlighted);
        EXPECT_EQ(grid->buttonAt(1)->backgroundColor(), kit::Color::whiteColor());
    }
}

TEST_F(AreaControlsTest, SheetCoversTheLowerHalfAndSelectsTheFirstArea) {
    auto listener = std::make_shared<SheetListener>();
    auto sheet = QBToolView::make();
    sheet->setDelegate(listener);
    EXPECT_TRUE(sheet->window()->isHidden());
    sheet->showToolViewWithDataArray(areas(4));

    // The sheet's frames follow the main screen. The background fills the lower half, and cancel
    // and done are 80 by 60 at its two top corners. The scroll view starts below them and is 70
    // shorter than the half, and four areas make a content height of 104.
    auto screen = kit::Screen::main().bounds().size;
    EXPECT_FALSE(sheet->window()->isHidden());
    EXPECT_EQ(sheet->window()->windowLevel(), kit::kWindowLevelAlert);
    EXPECT_EQ(sheet->bgView()->frame(), kit::Rect(0, screen.height / 2, screen.width, screen.height / 2));
    EXPECT_EQ(sheet->cancelButton()->frame(), kit::Rect(0, 0, 80, 60));
    EXPECT_EQ(sheet->doneButton()->frame(), kit::Rect(screen.width - 80, 0, 80, 60));
    EXPECT_EQ(sheet->scrollView()->frame(), kit::Rect(0, 60, screen.width, screen.height / 2 - 70));
    EXPECT_EQ(sheet->scrollView()->contentSize(), (kit::Size{screen.width, 104}));
    // Showing the sheet already reports area 0 as tapped and colours its button, before any touch.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"tap 0"});
    EXPECT_TRUE(sheet->btnSelected());
    EXPECT_EQ(sheet->btnPickerView()->buttonAt(0)->backgroundColor(), kSelected);

    tap(sheet->doneButton());
    EXPECT_EQ(listener->heard.back(), "done");
    EXPECT_TRUE(sheet->window()->isHidden());
}

// Shanghai's sixteen districts need six rows, more than the sheet's scroll view shows at once:
// the last row starts cut at the bottom, a finger's drag up brings it whole into view, and a tap
// there picks it.
TEST_F(AreaControlsTest, TheLastAreaOfALongSheetIsReachedByScrolling) {
    auto listener = std::make_shared<SheetListener>();
    auto sheet = QBToolView::make();
    sheet->setDelegate(listener);
    sheet->showToolViewWithDataArray(areas(16));
    auto& scroll = *sheet->scrollView();
    auto last = sheet->btnPickerView()->buttonAt(15);
    // Returns the part of the last button, in scroll coordinates, that lies inside the scroll
    // view's visible bounds; it is shorter than the button while the button is cut.
    auto shownPart = [&] { return last->convertRect(last->bounds(), &scroll).intersection(scroll.bounds()); };
    EXPECT_LT(shownPart().height(), last->bounds().height()) << "cut at first";

    auto& window = *sheet->window();
    // The drag starts 20 points above the scroll view's bottom, in window coordinates, and moves
    // up in three steps to 120 above that point.
    kit::Point from = scroll.convertPoint({scroll.bounds().midX(), scroll.bounds().maxY() - 20}, nullptr);
    window.sendTouch(kit::TouchPhase::Began, from);
    for (double dy : {-20.0, -60.0, -120.0}) window.sendTouch(kit::TouchPhase::Moved, {from.x, from.y + dy});
    window.sendTouch(kit::TouchPhase::Ended, {from.x, from.y - 120});
    settle();
    EXPECT_NEAR(shownPart().height(), last->bounds().height(), 1e-9) << "whole after the drag";
    EXPECT_LE(last->convertRect(last->bounds(), &scroll).maxY(), scroll.bounds().maxY());

    // The tap is sent at the button's centre in window coordinates after scrolling, so it must
    // reach area 15 where it now lies.
    kit::Point middle = last->convertPoint({last->bounds().midX(), last->bounds().midY()}, nullptr);
    window.sendTouch(kit::TouchPhase::Began, middle);
    window.sendTouch(kit::TouchPhase::Ended, middle);
    EXPECT_EQ(listener->heard.back(), "tap 15");
}

// With no areas, done reports nothing and leaves the sheet shown, while cancel still reports and
// hides it.
TEST_F(AreaControlsTest, EmptySheetIgnoresDoneButCancels) {
    auto listener = std::make_shared<SheetListener>();
    auto sheet = QBToolView::make();
    sheet->setDelegate(listener);
    sheet->showToolViewWithDataArray({});
    tap(sheet->doneButton());
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_FALSE(sheet->window()->isHidden());
    tap(sheet->cancelButton());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(sheet->window()->isHidden());
}

// The owner of the sheet lets it go from inside the delegate call (the page pops itself): the sheet
// must outlive the button's callback that is still running.
struct ReleasingOwner : QBToolViewDelegate {
    // The only reference the test keeps to the sheet; release drops it and counts the call.
    std::shared_ptr<QBToolView> sheet;
    int calls = 0;
    void toolView(QBToolView&, int) override {}
    void toolViewCanceled(QBToolView&) override { release(); }
    void toolViewCompletion(QBToolView&) override { release(); }
    void release() {
        ++calls;
        sheet.reset();
    }
};

TEST_F(AreaControlsTest, DoneOrCancelMayFreeTheSheet) {
    for (bool done : {true, false}) {
        auto owner = std::make_shared<ReleasingOwner>();
        owner->sheet = QBToolView::make();
        owner->sheet->setDelegate(owner);
        owner->sheet->showToolViewWithDataArray(areas(2));
        // Runs once through done and once through cancel. Each must make exactly one delegate
        // call, and the sheet must be gone afterwards.
        auto button = done ? owner->sheet->doneButton() : owner->sheet->cancelButton();
        tap(button);
        EXPECT_EQ(owner->calls, 1) << done;
        EXPECT_EQ(owner->sheet, nullptr);
    }
}

}  // namespace

}  // namespace qb
