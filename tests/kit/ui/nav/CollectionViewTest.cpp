/*
 * Tests a CollectionView laid out by a WaterfallLayout. Only cells and header/footer views on
 * screen are built. Views that scroll away go into reuse pools keyed by reuse identifier or
 * supplementary kind. A reload recounts from the data source, and taps select items while drags
 * report as scrolling. Grid is at once the data source, the delegate and the layout delegate. The
 * fixture's factories record each view they construct in `made`, so the tests can tell new views
 * from reused ones.
 */
#include "kit/ui/CollectionView.h"

#include <gtest/gtest.h>

#include "kit/ui/WaterfallLayout.h"
#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

const char* const kTile = "tile";
const char* const kWide = "wide";

// A cell that remembers the frame it was made for.
class TileCell : public CollectionViewCell {
public:
    // madeFor keeps the frame the factory was given, so a test can check which element a cell was
    // first built for after it has been reused elsewhere.
    explicit TileCell(const Rect& frame) : CollectionViewCell(frame), madeFor(frame) {}
    Rect madeFor;
    int reuses = 0;
    // Calls the base first, then counts how many times this cell was handed out again from the
    // pool.
    void prepareForReuse() override {
        CollectionViewCell::prepareForReuse();
        ++reuses;
    }
};

// Sections of square items (odd sections under another identifier), 30-pt headers and 20-pt
// footers, and a journal of what the collection told.
class Grid : public CollectionViewDataSource, public CollectionViewDelegate, public WaterfallLayoutDelegate {
public:
    // Each entry is one section's item count. The default is a single section of 20.
    std::vector<int> counts{20};
    std::vector<std::string> heard;

    int numberOfSections(CollectionView&) override { return int(counts.size()); }
    int numberOfItems(CollectionView&, int section) override { return counts[std::size_t(section)]; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath path) override {
        return view.dequeueReusableCell(path.section % 2 ? kWide : kTile, path);
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& view,
                                                                        const std::string& kind,
                                                                        IndexPath path) override {
        return view.dequeueReusableSupplementaryView(kind, kind, path);
    }
    // The layout scales items to the column width. A 1:1 size gives the 145 × 145 squares the
    // tests expect.
    Size sizeForItem(CollectionView&, IndexPath) override { return {1, 1}; }
    double heightForHeader(CollectionView&, int) override { return 30; }
    double heightForFooter(CollectionView&, int) override { return 20; }

    void didSelectItem(CollectionView&, IndexPath path) override {
        heard.push_back("select " + std::to_string(path.section) + "." + std::to_string(path.row));
    }
    // didScroll fires many times during a drag, and note collapses consecutive duplicates into one
    // line.
    void didScroll(ScrollView&) override { note("scroll"); }
    void willBeginDragging(ScrollView&) override { heard.push_back("begin dragging"); }
    void didEndDragging(ScrollView&, bool) override { heard.push_back("end dragging"); }

private:
    void note(const std::string& line) {
        if (heard.empty() || heard.back() != line) heard.push_back(line);
    }
};

class CollectionViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        layout = std::make_shared<WaterfallLayout>();
        // The 10-point side insets leave 300 points. Two columns with a 10-point gap between them
        // are 145 wide each, and rows are one column width plus the gap, 155 apart.
        layout->setSectionInset({0, 10, 0, 10});
        layout->setDelegate(grid);
        // 320 wide: columns of 145, rows 155 apart; 300 high shows the header and two rows.
        collection = std::make_shared<CollectionView>(Rect(0, 0, 320, 300), layout);
        for (const char* identifier : {kTile, kWide})
            collection->registerClass(identifier, [this, identifier](const Rect& frame) {
                made.push_back(identifier);
                return std::make_shared<TileCell>(frame);
            });
        for (const char* kind : {WaterfallLayout::kHeaderKind, WaterfallLayout::kFooterKind})
            collection->registerSupplementaryView(kind, kind, [this, kind](const Rect& frame) {
                made.push_back(kind);
                return std::make_shared<CollectionReusableView>(frame);
            });
        collection->setDataSource(grid);
        collection->setDelegate(grid);
        window->addSubview(collection);
        // Forces the first layout so the initial on-screen views exist before any test reads
        // `made`.
        collection->layoutIfNeeded();
    }

    std::shared_ptr<Grid> grid = std::make_shared<Grid>();
    std::shared_ptr<WaterfallLayout> layout;
    std::shared_ptr<CollectionView> collection;
    std::vector<std::string> made;
};

TEST_F(CollectionViewTest, OnlyElementsOnScreenAreMadeAndScrollingReusesThem) {
    // Header 0..30, rows at 30, 185, 340: two rows on screen.
    EXPECT_EQ(made, (std::vector<std::string>{"WaterfallHeader", kTile, kTile, kTile, kTile}));
    EXPECT_EQ(collection->indexPathsForVisibleItems(),
              (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    // 30 for the header, 10 rows × 155, minus the spacing after the last row, plus the 20-point
    // footer: 1590.
    EXPECT_EQ(collection->contentSize(), (Size{320, 30 + 10 * 155 - 10 + 20}));
    auto first = std::static_pointer_cast<TileCell>(collection->cellForItem({0, 0}));
    EXPECT_EQ(first->madeFor, Rect(10, 30, 145, 145)) << "made for the element's frame";

    made.clear();
    // The visible band 310..610 still overlaps row 1 (185..330) and takes in rows at 340 and 495,
    // so six items show. Only row 0 leaves: its two cells and the header go to the pools. The two
    // cells are handed out again, and the other two cells needed are built new.
    collection->setContentOffset({0, 310});  // rows 2 and 3 (340, 495) replace rows 0 and 1
    EXPECT_EQ(made, (std::vector<std::string>{kTile, kTile})) << "row 3 wants more cells than left";
    EXPECT_EQ(collection->cellForItem({0, 0}), nullptr);
    EXPECT_EQ(collection->supplementaryView(WaterfallLayout::kHeaderKind, {0, 0}), nullptr);
    // A reused cell stays a subview of the collection. It is moved and given a new index path, not
    // removed.
    EXPECT_EQ(first->superview(), collection.get());
    EXPECT_EQ(first->reuses, 1);
    // The recycled cell now shows another item and carries that item's frame.
    EXPECT_EQ(first->frame(), *collection->frameForItem(*collection->indexPathForCell(*first)));

    made.clear();
    // Going to the end builds the footer once. Coming back to the top takes cells and the header
    // from their pools, leaving four visible cells again.
    collection->setContentOffset({0, collection->maxContentOffset().y});
    collection->setContentOffset({0, 0});
    EXPECT_EQ(made, (std::vector<std::string>{"WaterfallFooter"}))
        << "cells and the header come back from the pool";
    EXPECT_EQ(collection->visibleCells().size(), 4u);
}

TEST_F(CollectionViewTest, IdentifiersAndKindsKeepSeparatePools) {
    made.clear();
    grid->counts = {2, 2};
    // A 1000-point frame shows everything. Each section is 30 + 145 + 20 = 195 high, so the second
    // section's footer starts at 2 × 195 − 20 = 370.
    collection->setFrame({0, 0, 320, 1000});
    collection->reloadData();
    collection->layoutIfNeeded();
    // The first section's header and tiles come from the pool; odd sections want "wide" tiles.
    EXPECT_EQ(made, (std::vector<std::string>{"WaterfallFooter", "WaterfallHeader", kWide, kWide,
                                              "WaterfallFooter"}));
    for (IndexPath path : {IndexPath{0, 0}, IndexPath{1, 1}})
        EXPECT_EQ(collection->cellForItem(path)->reuseIdentifier(), path.section ? kWide : kTile);
    auto footer = collection->supplementaryView(WaterfallLayout::kFooterKind, {1, 0});
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->frame(), Rect(0, 2 * (30 + 145 + 20) - 20, 320, 20));

    made.clear();
    grid->counts = {2, 2};
    collection->reloadData();
    collection->layoutIfNeeded();
    // All views from the last layout return to their pools on reload and are handed out again
    // without building any.
    EXPECT_TRUE(made.empty()) << "a reload hands the same views out again";
    // An identifier that was never registered has no factory, so dequeuing returns nullptr.
    EXPECT_EQ(collection->dequeueReusableCell("unknown", {0, 0}), nullptr);
}

TEST_F(CollectionViewTest, CellsStayBelowThePagesOwnSubviews) {
    auto banner = std::make_shared<View>(Rect(0, 0, 320, 30));
    // A view the page adds itself must stay above the cells, which scrolling removes and
    // re-inserts beneath it.
    collection->addSubview(banner);
    collection->setContentOffset({0, 400});
    collection->setContentOffset({0, 0});
    EXPECT_EQ(collection->subviews().back(), banner);
}

TEST_F(CollectionViewTest, ReloadTakesNewCountsAndSizes) {
    grid->counts = {3};
    collection->reloadData();
    EXPECT_EQ(collection->numberOfItems(0), 3);
    // Three items in two columns make two rows: 30 + 145 + 10 + 145 + 20 = 350. That is taller
    // than the 300-point view, but all three items still overlap it.
    EXPECT_EQ(collection->contentSize().height, 30 + 145 + 10 + 145 + 20);
    EXPECT_EQ(collection->indexPathsForVisibleItems().size(), 3u);
    // With no sections there is no header or footer, so nothing is laid out and the content height
    // is 0.
    grid->counts = {};
    collection->reloadData();
    EXPECT_EQ(collection->numberOfSections(), 0);
    EXPECT_TRUE(collection->subviews().empty());
    EXPECT_EQ(collection->contentSize().height, 0);
}

TEST_F(CollectionViewTest, TapsSelectItemsAndDragsReportAsScrolling) {
    // The right column starts at x = 10 + 145 + 10 = 165, so (200, 100) hits item 1. Point 160
    // lies in the gap at 155..165, and y 20 lies inside the header.
    tap({200, 100});
    tap({160, 100});  // the gap between the columns
    tap({100, 20});   // the header
    EXPECT_EQ(grid->heard, (std::vector<std::string>{"select 0.1"}));
    EXPECT_EQ(collection->indexPathForSelectedItem(), (IndexPath{0, 1}));
    EXPECT_TRUE(collection->cellForItem({0, 1})->isSelected());

    grid->heard.clear();
    // Moving the finger 200 points up scrolls the content. The touch becomes a drag, so it selects
    // nothing.
    drag({100, 250}, {100, 50});
    EXPECT_EQ(grid->heard, (std::vector<std::string>{"begin dragging", "scroll", "end dragging"}))
        << "a drag over the items selects nothing";
    EXPECT_GT(collection->contentOffset().y, 0);
}

}  // namespace
}  // namespace kit::navtest
