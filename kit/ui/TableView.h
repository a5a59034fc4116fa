#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableViewCell.h"

namespace kit {

class TableView;

enum class TableViewStyle { Plain, Grouped };
// How inserted, deleted or reloaded rows are shown; the model changes at once whatever the kind.
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewSeparatorStyle { None, SingleLine };

// Where a table's rows come from. Only the row count and the cells must be answered.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) = 0;
    virtual std::optional<std::string> titleForHeader(TableView&, int /*section*/) { return {}; }
    virtual std::optional<std::string> titleForFooter(TableView&, int /*section*/) { return {}; }
    // Titles of the index strip at the right edge; none: no strip.
    virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
    // The section a touched index title leads to; not answered: the title's position.
    virtual std::optional<int> sectionForSectionIndexTitle(TableView&, const std::string&, int /*index*/) {
        return {};
    }
    // Rows can be swiped to delete only where this answers true.
    virtual std::optional<bool> canEditRow(TableView&, IndexPath) { return {}; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) {}
};

// What a table asks and tells about its rows, besides the scroll view's hooks.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Not answered: the table's rowHeight, or its section header/footer height.
    virtual std::optional<double> heightForRow(TableView&, IndexPath) { return {}; }
    virtual std::optional<double> heightForHeader(TableView&, int /*section*/) { return {}; }
    virtual std::optional<double> heightForFooter(TableView&, int /*section*/) { return {}; }
    virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int /*section*/) { return nullptr; }
    // A row that may not be highlighted cannot be selected by a touch either.
    virtual std::optional<bool> shouldHighlightRow(TableView&, IndexPath) { return {}; }
    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didEndDisplayingCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didSelectRow(TableView&, IndexPath) {}
    virtual void didDeselectRow(TableView&, IndexPath) {}
    virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath) { return {}; }
};

// A scrolling list of rows in sections. Cells exist only for the rows on screen; the table asks
// its data source for them as they come into view and keeps those that leave for reuse.
class TableView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;

    static constexpr double kSectionIndexWidth = 15;

    explicit TableView(TableViewStyle style = TableViewStyle::Plain);
    TableView(const Rect& frame, TableViewStyle style);

    TableViewStyle style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::weak_ptr<TableViewDelegate>& delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    // Negative: the style's default (depends on whether the section has a title).
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    TableViewSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewSeparatorStyle style);
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& inset);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Reuse: a registered identifier always yields a cell; an unregistered one only when a cell
    // of that identifier has left the screen.
    void registerClass(const std::string& identifier, CellFactory factory);
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);

    // Asks the data source again for everything; forgets the selection.
    void reloadData();
    void reloadRows(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    // The data source must already answer with the new counts.
    void insertRows(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);

    int numberOfSections();
    int numberOfRows(int section);
    // Content coordinates.
    Rect rectForSection(int section);
    Rect rectForHeader(int section);
    Rect rectForFooter(int section);
    Rect rectForRow(IndexPath indexPath);
    std::optional<IndexPath> indexPathForRow(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);
    // Visible rows only; null for a row off screen.
    std::shared_ptr<TableViewCell> cellForRow(IndexPath indexPath);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // The header or footer view on screen for a section, if any.
    std::shared_ptr<View> headerView(int section);
    std::shared_ptr<View> footerView(int section);

    void scrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // Selection by code tells the delegate nothing; a touch tells it didDeselect/didSelect.
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(std::optional<IndexPath> indexPath, bool animated,
                   TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRow(IndexPath indexPath, bool animated);

    // The row whose delete button is showing after a swipe, if any.
    std::optional<IndexPath> rowShowingDeleteConfirmation();
    void hideDeleteConfirmation();

    // The index strip's titles, and a touch on the strip's n-th title (the host and tests).
    std::vector<std::string> sectionIndexTitles();
    void selectSectionIndexTitle(int index);

    void layoutSubviews() override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void contentOffsetDidChange() override;
    void didTap(Point point) override;
    void didBeginDragging() override;

private:
    void replaceSupplementaryView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
    struct SectionGeometry {
        double top = 0;
        double header = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footer = 0;
        double bottom = 0;
    };
    // Maps an old index path to its new place, or to nothing when the row went away.
    using Remap = std::function<std::optional<IndexPath>(IndexPath)>;

    void updateIfNeeded();
    void rebuildGeometry();
    double defaultHeaderHeight(int section, bool footer);
    double headerOrFooterHeight(int section, bool footer);
    bool isValid(IndexPath indexPath) const;
    Rect rowRect(IndexPath indexPath) const;
    std::set<IndexPath> rowsOnScreen() const;
    void updateVisibleRows();
    void updateSectionViews();
    std::shared_ptr<View> makeSectionView(int section, bool footer);
    void placeTableViews();
    void placeIndexStrip();
    void reloadIndexTitles();
    void enqueue(const std::shared_ptr<TableViewCell>& cell, IndexPath indexPath);
    void changeRows(const Remap& remap);
    void dropSectionViews();
    void selectFromTouch(IndexPath indexPath);
    bool canSwipeToDelete(IndexPath indexPath);
    void showDeleteConfirmation(IndexPath indexPath);
    void commitDelete(const TableViewCell& cell);
    void clearTouchHighlight();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = TableViewCell::kDefaultHeight;
    double sectionHeaderHeight_ = -1;
    double sectionFooterHeight_ = -1;
    TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb255(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;

    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;

    bool geometryDirty_ = true;
    bool updating_ = false;
    std::vector<SectionGeometry> sections_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> headerViews_;
    std::map<int, std::shared_ptr<View>> footerViews_;
    std::vector<std::string> indexTitles_;
    std::shared_ptr<View> indexStrip_;
    std::optional<IndexPath> selected_;

    // The current touch: the row it began on, and whether it became a swipe.
    std::optional<IndexPath> touchedRow_;
    Point touchBegan_;
    bool swiping_ = false;
};

}  // namespace kit
