/*
 * Tests table view layout, cell reuse, selection, swipe to delete, row and section updates,
 * floating headers and the section index. Rows acts as both data source and delegate: counts
 * drives the number of rows, the maps and sets override heights, editing and highlighting for
 * single rows, and events, made and asked record what the table asked and did. Each test changes
 * the model first, then calls reloadData or an update, and checks the frames and cells the table
 * produced.
 */
#include "kit/ui/TableView.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "kit/ui/Button.h"
#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

using Lines = std::vector<std::string>;

// Cells and event lines name a row as "section.row".
std::string name(IndexPath path) {
    return std::to_string(path.section) + "." + std::to_string(path.row);
}

// A model of sections of numbered rows that answers everything a page may answer.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // One section of three rows unless a test sets other counts.
    std::vector<int> counts{3};
    // Only rows listed here override the default height.
    std::map<IndexPath, double> heights;
    std::map<int, double> headerHeights;
    std::vector<std::string> titles;
    std::vector<std::string> indexTitles;
    std::set<IndexPath> editable;
    std::set<IndexPath> unselectable;
    bool asksBack = false;  // asks the table about itself while making a cell, as pages do
    bool buttons = false;   // each row holds a button on its right, as a cart row's "+" does
    // made counts only new cells, while asked counts every cellForRow call, so their difference
    // shows reuse.
    int made = 0;
    int asked = 0;
    Journal events;

    int numberOfSections(TableView&) override { return int(counts.size()); }
    int numberOfRows(TableView&, int section) override { return counts[section]; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
        ++asked;
        // With asksBack the table is queried in the middle of building its cells; any mismatch or
        // null cell is logged, and the tests expect nothing logged.
        if (asksBack && table.numberOfRows(path.section) != counts[path.section]) events.add("wrong count");
        if (asksBack)
            for (auto& cell : table.visibleCells())
                if (!cell) events.add("null cell");
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++made;
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            if (buttons) addButton(*cell);
        }
        cell->textLabel()->setText(name(path));
        return cell;
    }
    std::optional<std::string> titleForHeader(TableView&, int section) override {
        if (section < int(titles.size()) && !titles[section].empty()) return titles[section];
        return {};
    }
    std::vector<std::string> sectionIndexTitles(TableView&) override { return indexTitles; }
    std::optional<bool> canEditRow(TableView&, IndexPath path) override {
        if (editable.count(path)) return true;
        return {};
    }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle, IndexPath path) override {
        events.add("commit " + name(path));
        // The model drops the row before deleteRows, so the table reads the smaller count.
        --counts[path.section];
        table.deleteRows({path}, TableViewRowAnimation::Fade);
    }
    std::optional<double> heightForRow(TableView&, IndexPath path) override {
        if (auto found = heights.find(path); found != heights.end()) return found->second;
        return {};
    }
    std::optional<double> heightForHeader(TableView&, int section) override {
        if (auto found = headerHeights.find(section); found != headerHeights.end()) return found->second;
        return {};
    }
    std::optional<bool> shouldHighlightRow(TableView&, IndexPath path) override {
        if (unselectable.count(path)) return false;
        return {};
    }
    void didSelectRow(TableView&, IndexPath path) override { events.add("select " + name(path)); }
    void didDeselectRow(TableView&, IndexPath path) override { events.add("deselect " + name(path)); }

    // The button's frame in its row.
    static inline const Rect kButtonFrame{200, 7, 80, 30};

private:
    void addButton(TableViewCell& cell) {
        auto button = View::make<Button>(kButtonFrame, ButtonType::Custom);
        std::weak_ptr<Label> label = cell.textLabel();
        // The label is read when the button is tapped, so a reused cell reports the row it shows
        // now.
        button->addTarget(ControlEvent::TouchUpInside, [this, label](Control&) {
            if (auto text = label.lock()) events.add("button " + text->text());
        });
        cell.contentView()->addSubview(button);
    }
};

class TableViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        show(TableViewStyle::Plain);
    }
    void show(TableViewStyle style) {
        // Replaces any earlier table, so each call starts from a fresh layout with the current
        // model.
        if (table) table->removeFromSuperview();
        table = std::make_shared<TableView>(Rect(0, 0, 320, 480), style);
        window->addSubview(table);
        table->setDataSource(rows);
        table->setDelegate(rows);
    }
    // The middle of a row, in window coordinates.
    Point rowCenter(IndexPath path) { return table->convertPoint(table->rectForRow(path).center(), nullptr); }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> table;
};

TEST_F(TableViewTest, RowsHeadersAndFootersFollowEachOther) {
    struct Case {
        TableViewStyle style;
        double firstHeader, firstFooter, secondHeader;
    };
    // Plain sections have a header only with a title; grouped ones keep gaps.
    for (auto [style, firstHeader, firstFooter, secondHeader] :
         {Case{TableViewStyle::Plain, 22, 0, 0}, Case{TableViewStyle::Grouped, 38, 18, 18}}) {
        SCOPED_TRACE(style == TableViewStyle::Plain ? "plain" : "grouped");
        rows->counts = {2, 3};
        rows->titles = {"热门城市"};
        rows->heights = {{{1, 1}, 60}};
        show(style);
        table->setTableHeaderView(std::make_shared<View>(Rect(0, 0, 1, 100)));
        table->setTableFooterView(std::make_shared<View>(Rect(0, 0, 1, 30)));
        EXPECT_EQ(table->rectForHeader(0), Rect(0, 100, 320, firstHeader));
        // Below the 100-point table header and the first section's header, row 1 starts one
        // 44-point row down.
        EXPECT_EQ(table->rectForRow({0, 1}), Rect(0, 100 + firstHeader + 44, 320, 44));
        double second = 100 + firstHeader + 88 + firstFooter;
        EXPECT_EQ(table->rectForSection(1).y(), second);
        // Section 1 has rows of 44, 60 and 44, so 148 points in all; row 1 uses its 60-point
        // override.
        EXPECT_EQ(table->rectForRow({1, 1}), Rect(0, second + secondHeader + 44, 320, 60));
        double end = second + secondHeader + 148 + table->rectForFooter(1).height();
        EXPECT_EQ(table->tableFooterView()->frame(), Rect(0, end, 320, 30));
        // The content ends after the 30-point table footer.
        EXPECT_EQ(table->contentSize().height, end + 30);
        // A row past the section's count gets an empty rect.
        EXPECT_EQ(table->rectForRow({1, 3}), Rect());  // no such row
    }
}

TEST_F(TableViewTest, DelegateAndFixedHeightsWin) {
    rows->counts = {1, 1};
    rows->headerHeights = {{1, 50}};
    table->setRowHeight(70);
    table->setSectionHeaderHeight(10);
    table->reloadData();
    // The fixed section header height of 10 applies to section 0 even without a title, and the
    // delegate's 50 wins for section 1: 10 + 70 = 80, then 80 + 50 = 130.
    EXPECT_EQ(table->rectForRow({0, 0}), Rect(0, 10, 320, 70));
    EXPECT_EQ(table->rectForHeader(1), Rect(0, 80, 320, 50));
    EXPECT_EQ(table->rectForRow({1, 0}).y(), 130);
}

TEST_F(TableViewTest, OnlyRowsOnScreenGetCellsAndScrollingReusesThem) {
    rows->counts = {100};
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 11u);  // 480 / 44 rows, the last in part
    EXPECT_EQ(rows->made, 11);
    EXPECT_EQ(table->cellForRow({0, 11}), nullptr);
    for (int step = 0; step < 100; ++step) table->scrollBy(0, 7);
    // 100 steps of 7 points give 700.
    EXPECT_EQ(table->contentOffset().y, 700);
    // Scrolling reuses cells, so at most one more is made.
    EXPECT_LE(rows->made, 12);
    auto paths = table->indexPathsForVisibleRows();
    // 700 / 44 is about 15.9, so row 15 is first; (700 + 480) / 44 is about 26.8, so row 26 is
    // last.
    EXPECT_EQ(paths.front(), (IndexPath{0, 15}));
    EXPECT_EQ(paths.back(), (IndexPath{0, 26}));
    auto cell = table->cellForRow({0, 20});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "0.20");
    EXPECT_EQ(cell->superview(), table.get());
    EXPECT_EQ(table->indexPathForCell(*cell), (IndexPath{0, 20}));
}

TEST_F(TableViewTest, DataSourceMayAskTheTableWhileMakingCells) {
    rows->asksBack = true;
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 3u);
    // Each of the three rows is asked exactly once.
    EXPECT_EQ(rows->asked, 3);
    EXPECT_EQ(rows->events.lines, Lines{});
}

TEST_F(TableViewTest, RowsWithoutHeightGetNoCell) {
    rows->counts = {3};
    rows->heights = {{{0, 1}, 0}};
    table->reloadData();
    EXPECT_EQ(table->cellForRow({0, 1}), nullptr);
    // The zero-height row is never asked for a cell, and the next row starts right after row 0 at
    // 44.
    EXPECT_EQ(rows->asked, 2);
    EXPECT_EQ(table->rectForRow({0, 2}).y(), 44);
}

TEST_F(TableViewTest, RegisteredIdentifiersAlwaysYieldACell) {
    table->registerClass("coupon",
                         [] { return std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle); });
    auto cell = table->dequeueReusableCell("coupon");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "coupon");
    EXPECT_TRUE(cell->detailTextLabel());
    // An identifier that was never registered, with no cell waiting for reuse, gives null.
    EXPECT_EQ(table->dequeueReusableCell("unknown"), nullptr);
}

TEST_F(TableViewTest, TapsSelectAndMoveTheSelection) {
    rows->counts = {5};
    rows->unselectable = {{0, 3}};
    table->reloadData();
    window->sendTouch(TouchPhase::Began, rowCenter({0, 2}));
    // The row is highlighted while the touch is down and selected when it lifts.
    EXPECT_TRUE(table->cellForRow({0, 2})->isHighlighted());
    window->sendTouch(TouchPhase::Ended, rowCenter({0, 2}));
    EXPECT_FALSE(table->cellForRow({0, 2})->isHighlighted());
    EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());
    tap(rowCenter({0, 4}));
    // The old row's deselect comes before the new row's select.
    EXPECT_EQ(rows->events.take(), (Lines{"select 0.2", "deselect 0.2", "select 0.4"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
    EXPECT_FALSE(table->cellForRow({0, 2})->isSelected());

    table->deselectRow({0, 4}, true);  // by code: the delegate hears nothing
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(table->cellForRow({0, 4})->isSelected());
    tap(rowCenter({0, 3}));  // may not be highlighted
    table->setAllowsSelection(false);
    tap(rowCenter({0, 1}));
    // A row that may not be highlighted, and any row once selection is off, produce no events.
    EXPECT_TRUE(rows->events.take().empty());
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableViewTest, DraggingOverRowsSelectsNothing) {
    rows->counts = {30};
    table->reloadData();
    drag({100, 400}, {100, 200});
    EXPECT_GT(table->contentOffset().y, 150);
    // A drag scrolls the table without selecting or highlighting any row.
    EXPECT_TRUE(rows->events.lines.empty());
    for (auto& cell : table->visibleCells()) EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(TableViewTest, SwipeShowsDeleteAndItsTapCommits) {
    rows->counts = {4};
    rows->editable = {{0, 1}};
    table->reloadData();
    Point row0 = rowCenter({0, 0}), row1 = rowCenter({0, 1});
    drag(row0, {row0.x - 100, row0.y}, 5, 0.1);
    // Row 0 is not editable, so the swipe shows nothing.
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());  // not editable

    // Row 2's cell is kept so the test can check it becomes row 1 after the delete.
    auto following = table->cellForRow({0, 2});
    drag(row1, {row1.x - 100, row1.y}, 5, 0.1);
    EXPECT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{0, 1}));
    auto button = table->cellForRow({0, 1})->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "删除");
    // The button is 74 points wide at the right edge of row 1, which starts at y 44.
    EXPECT_EQ(button->convertRect(button->bounds(), table.get()), Rect(320 - 74, 44, 74, 44));
    EXPECT_TRUE(rows->events.lines.empty());  // a swipe is no tap

    tap(button->convertPoint(button->bounds().center(), nullptr));
    // Tapping the button commits through the data source, which deletes the row.
    EXPECT_EQ(rows->events.take(), (Lines{"commit 0.1"}));
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(table->cellForRow({0, 1}), following);  // the row below moved up
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
}

TEST_F(TableViewTest, TapBesideAShownDeleteButtonOnlyHidesIt) {
    rows->counts = {4};
    rows->editable = {{0, 1}};
    table->reloadData();
    Point row1 = rowCenter({0, 1});
    drag(row1, {row1.x - 100, row1.y}, 5, 0.1);
    ASSERT_TRUE(table->rowShowingDeleteConfirmation());
    tap(rowCenter({0, 3}));
    // A tap on another row only hides the shown button; it selects nothing.
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
    EXPECT_TRUE(rows->events.lines.empty());
}

TEST_F(TableViewTest, InsertAndDeleteMoveSelectionAndCellsWithTheirRows) {
    rows->counts = {10, 2};
    table->reloadData();
    table->selectRow(IndexPath{0, 5}, false);
    auto selectedCell = table->cellForRow({0, 5});
    EXPECT_TRUE(selectedCell->isSelected());

    rows->counts = {9, 2};
    table->deleteRows({{0, 2}}, TableViewRowAnimation::Automatic);
    // Deleting row 2 moves the selected row 5 up to 4, and its cell goes with it.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
    EXPECT_EQ(table->cellForRow({0, 4}), selectedCell);

    rows->counts = {11, 2};
    table->insertRows({{0, 0}, {0, 1}}, TableViewRowAnimation::Automatic);
    // Inserting two rows above moves the selection from 4 to 6.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 6}));
    EXPECT_EQ(table->cellForRow({0, 6}), selectedCell);
    EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->text(), "0.0");

    rows->counts = {2};
    table->deleteSections({0}, TableViewRowAnimation::Fade);
    // Deleting section 0 drops the selection held there, and section 1 becomes section 0.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->cellForRow({0, 1})->textLabel()->text(), "0.1");
}

// A tap sent right after a reload lands on the screen as the next frame draws it: the rows are laid
// out first, so the button inside a row gets the tap instead of the row under it.
TEST_F(TableViewTest, TapRightAfterAReloadReachesTheButtonInsideARow) {
    rows->buttons = true;
    table->reloadData();
    // Lays out once, so cells exist before the loop's reloads.
    window->layoutIfNeeded();
    for (int count : {2, 4}) {
        SCOPED_TRACE(count);
        rows->counts = {count};
        table->reloadData();
        // Row 1 starts at y 44 and has no header above it, so this is the middle of its button in
        // window coordinates.
        tap({Rows::kButtonFrame.midX(), 44 + Rows::kButtonFrame.midY()});
        EXPECT_EQ(rows->events.take(), Lines{"button 0.1"});
        // The button takes the tap, so the row is not selected.
        EXPECT_FALSE(table->indexPathForSelectedRow());
    }
}

TEST_F(TableViewTest, ReloadAsksAgainAndForgetsTheSelection) {
    table->reloadData();
    table->selectRow(IndexPath{0, 1}, false);
    int asked = rows->asked;
    rows->counts = {2};
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 2u);
    // A reload asks again for each of the two rows.
    EXPECT_EQ(rows->asked, asked + 2);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    for (auto& cell : table->visibleCells()) EXPECT_FALSE(cell->isSelected());  // reused cells start clean
}

TEST_F(TableViewTest, ReloadWithFewerRowsThanTheOffsetShowsTheFirstRowAtTheTop) {
    rows->counts = {30};
    table->reloadData();
    // The offset that puts row 29 at the bottom: 30 * 44 - 480 = 840.
    table->setContentOffset({0, 30 * 44 - 480});
    ASSERT_EQ(table->visibleCells().back()->textLabel()->text(), "0.29");
    rows->counts = {3};
    table->reloadData();
    table->layoutIfNeeded();
    // Three rows fit in the view, so the offset clamps to 0 and row 0 sits at the window's top.
    EXPECT_EQ(table->contentOffset().y, 0);
    ASSERT_EQ(table->visibleCells().size(), 3u);
    auto first = table->cellForRow({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->convertPoint({0, 0}, nullptr), (Point{0, 0}));
}

TEST_F(TableViewTest, PlainHeadersFloatUntilTheirSectionEnds) {
    rows->counts = {10, 10};
    rows->titles = {"A", "B"};
    table->reloadData();
    table->setContentOffset({0, 100});
    ASSERT_TRUE(table->headerView(0));
    // At offset 100 the header of section 0 floats at the top of the visible area.
    EXPECT_EQ(table->headerView(0)->frame().y(), 100);
    EXPECT_EQ(table->headerView(0)->subviews().front()->accessibleText(), "A");
    table->setContentOffset({0, 450});  // section 0 ends at 462
    // Section 1 pushes it up: 462 - 22 = 440.
    EXPECT_EQ(table->headerView(0)->frame().y(), 440);
    EXPECT_EQ(table->headerView(1)->frame().y(), 462);
}

TEST_F(TableViewTest, SectionIndexScrollsToTheSection) {
    rows->counts = {10, 10, 10, 10};
    rows->titles = {"#", "B", "C", "D"};
    rows->indexTitles = {"#", "B", "C", "D"};
    table->reloadData();
    EXPECT_EQ(table->sectionIndexTitles(), rows->indexTitles);
    table->selectSectionIndexTitle(2);
    // Picking an index title scrolls the section's start to the top.
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).y());
    table->selectSectionIndexTitle(3);  // the last section cannot reach the top
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 480);

    table->setContentOffset({0, 0});
    // Four 14-point lines centred on the strip at the right edge: the second starts at 226.
    tap({320 - 7, 233});
    // The tap at 233 falls in the second line, which spans 226 to 240, so the table scrolls to
    // section 1.
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(1).y());
}

}  // namespace
}  // namespace kit::navtest
