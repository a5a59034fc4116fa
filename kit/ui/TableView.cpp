/*
 * Lays out a list of sections and rows as one tall scroll content and keeps cells only for the
 * rows on screen. Each section's geometry (top, header, row tops and heights, footer and bottom)
 * is rebuilt from the data source and delegate only when marked dirty. updateIfNeeded then
 * recycles off-screen cells into per-identifier pools, asks for the cells that came into view,
 * floats section headers and places the table header, footer and index strip. It runs on layout,
 * on every offset change and before each query, and it guards itself against the re-entry that
 * data source calls can cause. Touches on rows drive highlighting, selection and swipe-to-delete.
 */
#include "kit/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "kit/ui/Label.h"

namespace kit {

namespace {

// Default heights used when no height is fixed or given: a titled plain section, a titled grouped
// section, and the gap an untitled grouped section keeps.
constexpr double kPlainTitleHeight = 22;
constexpr double kGroupedTitleHeight = 38;
constexpr double kGroupedGap = 18;
// Each index title gets a line this tall, and the block of lines is centred vertically in the
// strip.
constexpr double kIndexLineHeight = 14;
const Color kPlainHeaderBackground = Color::rgb255(247, 247, 247);
const Color kHeaderTextGray = Color::rgb255(109, 109, 114);
const Color kIndexBlue = Color::rgb255(0, 122, 255);
// A cell whose separator inset still equals this default is treated as having none of its own, and
// takes the table's inset.
const EdgeInsets kDefaultCellSeparatorInset{0, 15, 0, 0};

// The strip of section index titles at the table's right edge. A touch or a slide over it picks
// the title under the finger.
class SectionIndexStrip : public View {
public:
    std::vector<std::string> titles;
    // Called with the title's position in the list; the table passes it on to
    // selectSectionIndexTitle.
    std::function<void(int)> onSelect;

    void drawRect(Canvas& canvas, const Rect&) override {
        TextStyle style{Font::boldSystemFont(11), kIndexBlue, TextAlignment::Center, {}};
        double top = firstLineTop();
        for (std::size_t i = 0; i < titles.size(); ++i)
            canvas.drawText(titles[i],
                            {0, top + double(i) * kIndexLineHeight, bounds().width(), kIndexLineHeight},
                            style);
    }
    void touchesBegan(const Touch& touch) override { pick(touch); }
    void touchesMoved(const Touch& touch) override { pick(touch); }
    void touchesEnded(const Touch&) override { last_ = -1; }
    void touchesCancelled(const Touch&) override { last_ = -1; }

private:
    double firstLineTop() const { return (bounds().height() - double(titles.size()) * kIndexLineHeight) / 2; }
    void pick(const Touch& touch) {
        if (titles.empty()) return;
        // With a 300-high strip and 10 titles, the lines start at (300 - 140) / 2 = 80, so a touch
        // at y 110 picks floor(30 / 14) = 2. Touches above or below the block pick the first or
        // last title.
        double line = std::floor((touch.locationIn(this).y - firstLineTop()) / kIndexLineHeight);
        int index = int(std::clamp(line, 0.0, double(titles.size() - 1)));
        // Sliding within one title's line does not call onSelect again. last_ is reset when the
        // touch ends, so the next touch reports even the same title.
        if (index == last_) return;
        last_ = index;
        if (onSelect) onSelect(index);
    }
    int last_ = -1;
};

// Builds the default header or footer for a title. The label sits 15 points in from each side and
// stretches with the view, and only the plain style paints a background.
std::shared_ptr<View> makeTitleView(const std::string& title, TableViewStyle style, double width,
                                    double height) {
    auto view = std::make_shared<View>(Rect(0, 0, width, height));
    if (style == TableViewStyle::Plain) view->setBackgroundColor(kPlainHeaderBackground);
    auto label = std::make_shared<Label>(Rect(15, 0, std::max(0.0, width - 30), height));
    label->setText(title);
    label->setFont(style == TableViewStyle::Plain ? Font::boldSystemFont(14) : Font::systemFont(13));
    label->setTextColor(style == TableViewStyle::Plain ? Color::black() : kHeaderTextGray);
    label->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view->addSubview(label);
    return view;
}

// Rows moved by inserting (`step` +1) or deleting (-1) the sorted positions `changed`.
int shifted(int position, const std::vector<int>& changed, int step) {
    // Inserted positions are new indices, so each one is compared with the moving result: row 2
    // with inserts at [0, 3] goes to 3, then 4. Deleted positions are old indices and are compared
    // with the original: row 5 with [1, 3] deleted goes to 3. Both depend on ascending order.
    int result = position;
    for (int at : changed) {
        if (step > 0 && at <= result) ++result;
        if (step < 0 && at < position) --result;
    }
    return result;
}

std::vector<int> rowsIn(const std::vector<IndexPath>& paths, int section) {
    std::vector<int> rows;
    for (auto& path : paths)
        if (path.section == section) rows.push_back(path.row);
    // Sorted because shifted needs ascending positions.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int> sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

bool containsValue(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

TableView::TableView(TableViewStyle style) : style_(style) {
    setAlwaysBounceVertical(true);
    if (style == TableViewStyle::Grouped) setBackgroundColor(Color::rgb255(239, 239, 244));
}

TableView::TableView(const Rect& frame, TableViewStyle style) : TableView(style) {
    setFrame(frame);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // A new data source discards every visible cell and the geometry; the rebuild happens at the
    // next layout or query.
    reloadData();
}

void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    // The same object also serves as the scroll view's delegate. The weak pointer is taken from a
    // locked copy, so a delegate that is already gone sets none.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    reloadData();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    // Every row top below depends on these heights, so the geometry is marked for a rebuild rather
    // than patched.
    geometryDirty_ = true;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    geometryDirty_ = true;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    geometryDirty_ = true;
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewSeparatorStyle style) {
    separatorStyle_ = style;
    // Only layout is asked for: updateVisibleRows applies the style and colour to each visible
    // cell on its next pass.
    setNeedsLayout();
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    setNeedsLayout();
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
    // Only cells still carrying the table's old inset are updated, so a cell given its own inset
    // keeps it. Cells made later get the new inset in updateVisibleRows.
    for (auto& [path, cell] : visible_)
        if (cell->separatorInset() == separatorInset_) cell->setSeparatorInset(inset);
    separatorInset_ = inset;
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    replaceSupplementaryView(tableHeaderView_, std::move(view));
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    replaceSupplementaryView(tableFooterView_, std::move(view));
}

// An old header or footer that has already moved to another superview stays there (a search bar
// taken out of the table while it is being edited keeps its keyboard).
void TableView::replaceSupplementaryView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    if (slot && slot->superview() == this) slot->removeFromSuperview();
    slot = std::move(view);
    if (slot) addSubview(slot);
    // A header's height shifts every section below it, hence a full rebuild.
    geometryDirty_ = true;
    setNeedsLayout();
}

void TableView::registerClass(const std::string& identifier, CellFactory factory) {
    factories_[identifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    // Looks up the pool for the identifier, creating it if needed. A pooled cell is reset with
    // prepareForReuse before it is handed out.
    auto& pool = reusePool_[identifier];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.find(identifier);
    // With no pooled cell and no registered factory this returns null. If the data source passes
    // that on, updateVisibleRows falls back to a plain cell.
    if (factory == factories_.end()) return nullptr;
    auto cell = factory->second();
    if (cell) cell->setReuseIdentifier(identifier);
    return cell;
}

void TableView::reloadData() {
    // Walks a copy because enqueue calls the delegate, which may query the table and so change
    // visible_ through updateIfNeeded.
    for (auto& [path, cell] : std::map(visible_)) enqueue(cell, path);
    visible_.clear();
    selected_.reset();
    dropSectionViews();
    geometryDirty_ = true;
    setNeedsLayout();
}

void TableView::reloadRows(const std::vector<IndexPath>& rows, TableViewRowAnimation) {
    changeRows([&](IndexPath path) -> std::optional<IndexPath> {
        // A reloaded row maps to nothing, so its cell goes back to the pool and a new one is asked
        // for at the same path.
        if (std::find(rows.begin(), rows.end(), path) != rows.end()) return {};
        return path;
    });
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation) {
    changeRows([&](IndexPath path) -> std::optional<IndexPath> {
        if (containsValue(sections, path.section)) return {};
        return path;
    });
}

void TableView::insertRows(const std::vector<IndexPath>& rows, TableViewRowAnimation) {
    changeRows([&](IndexPath path) -> std::optional<IndexPath> {
        return IndexPath{path.section, shifted(path.row, rowsIn(rows, path.section), +1)};
    });
}

void TableView::deleteRows(const std::vector<IndexPath>& rows, TableViewRowAnimation) {
    changeRows([&](IndexPath path) -> std::optional<IndexPath> {
        auto gone = rowsIn(rows, path.section);
        if (containsValue(gone, path.row)) return {};
        // Deleted rows leave, and each later row in the same section moves up once for every
        // deleted row before it.
        return IndexPath{path.section, shifted(path.row, gone, -1)};
    });
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation) {
    auto added = sorted(sections);
    changeRows([&](IndexPath path) -> std::optional<IndexPath> {
        return IndexPath{shifted(path.section, added, +1), path.row};
    });
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation) {
    auto gone = sorted(sections);
    changeRows([&](IndexPath path) -> std::optional<IndexPath> {
        if (containsValue(gone, path.section)) return {};
        return IndexPath{shifted(path.section, gone, -1), path.row};
    });
}

// The data source already answers with the new model: visible cells and the selection follow
// their rows to the new index paths, cells of rows that went away return to the reuse pool.
void TableView::changeRows(const Remap& remap) {
    hideDeleteConfirmation();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    for (auto& [path, cell] : std::map(visible_)) {
        if (auto moved = remap(path))
            kept[*moved] = cell;
        else
            enqueue(cell, path);
    }
    visible_ = std::move(kept);
    // A selected row that was deleted or reloaded loses the selection.
    if (selected_) selected_ = remap(*selected_);
    // Section views are rebuilt from scratch because their sections may have moved too.
    dropSectionViews();
    geometryDirty_ = true;
    // Updates at once rather than at the next layout, so cells and geometry match the new model by
    // the time this returns.
    updateIfNeeded();
}

int TableView::numberOfSections() {
    updateIfNeeded();
    return int(sections_.size());
}

int TableView::numberOfRows(int section) {
    updateIfNeeded();
    if (section < 0 || section >= int(sections_.size())) return 0;
    // The row count comes from the geometry, so it reflects the data source as of the last
    // rebuild. A section out of range gives 0.
    return int(sections_[section].rowTops.size());
}

Rect TableView::rectForSection(int section) {
    updateIfNeeded();
    if (section < 0 || section >= int(sections_.size())) return {};
    auto& geometry = sections_[section];
    return {0, geometry.top, bounds().width(), geometry.bottom - geometry.top};
}

Rect TableView::rectForHeader(int section) {
    Rect whole = rectForSection(section);
    // An empty section rect, which a missing section also gives, yields an empty header rect.
    if (whole.isEmpty()) return {};
    return {0, whole.y(), whole.width(), sections_[section].header};
}

Rect TableView::rectForFooter(int section) {
    Rect whole = rectForSection(section);
    if (whole.isEmpty()) return {};
    double footer = sections_[section].footer;
    return {0, whole.maxY() - footer, whole.width(), footer};
}

Rect TableView::rectForRow(IndexPath path) {
    updateIfNeeded();
    return rowRect(path);
}

Rect TableView::rowRect(IndexPath path) const {
    // Reads the geometry without updating it, so it can be used during an update.
    if (!isValid(path)) return {};
    auto& geometry = sections_[path.section];
    return {0, geometry.rowTops[path.row], bounds().width(), geometry.rowHeights[path.row]};
}

std::optional<IndexPath> TableView::indexPathForRow(Point point) {
    updateIfNeeded();
    for (int section = 0; section < int(sections_.size()); ++section) {
        auto& geometry = sections_[section];
        if (point.y < geometry.top || point.y >= geometry.bottom) continue;
        for (int row = 0; row < int(geometry.rowTops.size()); ++row) {
            double top = geometry.rowTops[row];
            // Rows are half-open ranges [top, top + height), so a point on a boundary belongs to
            // the row below, and zero-height rows are never hit.
            if (point.y >= top && point.y < top + geometry.rowHeights[row]) return IndexPath{section, row};
        }
    }
    return {};
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
    updateIfNeeded();
    // Matched by identity among visible cells only; a cell in the reuse pool has no index path.
    for (auto& [path, shown] : visible_)
        if (shown.get() == &cell) return path;
    return {};
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath path) {
    updateIfNeeded();
    auto found = visible_.find(path);
    return found == visible_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    updateIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    updateIfNeeded();
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

std::shared_ptr<View> TableView::headerView(int section) {
    updateIfNeeded();
    auto found = headerViews_.find(section);
    return found == headerViews_.end() ? nullptr : found->second;
}

std::shared_ptr<View> TableView::footerView(int section) {
    updateIfNeeded();
    auto found = footerViews_.find(section);
    return found == footerViews_.end() ? nullptr : found->second;
}

void TableView::scrollToRow(IndexPath path, TableViewScrollPosition position, bool animated) {
    Rect row = rectForRow(path);
    // Checked after rectForRow so that the geometry is current.
    if (!isValid(path)) return;
    EdgeInsets inset = contentInset();
    double visibleHeight = bounds().height() - inset.top - inset.bottom;
    double top = contentOffset().y + inset.top;
    // With position None, a row already fully visible leaves the offset alone, and otherwise the
    // nearer edge is chosen. With no insets, a 400-high view at offset 0 and a row spanning 440 to
    // 484 ends below 400, so Bottom gives y = 484 - 400 = 84.
    if (position == TableViewScrollPosition::None) {
        if (row.minY() < top)
            position = TableViewScrollPosition::Top;
        else if (row.maxY() > top + visibleHeight)
            position = TableViewScrollPosition::Bottom;
        else
            return;
    }
    double y = row.minY();
    if (position == TableViewScrollPosition::Middle) y = row.midY() - visibleHeight / 2;
    if (position == TableViewScrollPosition::Bottom) y = row.maxY() - visibleHeight;
    // Row rects are in content coordinates, so the top inset is taken off before clamping to the
    // scroll limits.
    y = std::clamp(y - inset.top, minContentOffset().y, maxContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::selectRow(std::optional<IndexPath> path, bool animated, TableViewScrollPosition position) {
    updateIfNeeded();
    // The old row's cell is cleared only when the selection actually moves; selecting the same row
    // again leaves it set.
    if (selected_ && selected_ != path)
        if (auto cell = cellForRow(*selected_)) cell->setSelected(false, animated);
    // An empty or invalid path clears the selection.
    selected_ = path && isValid(*path) ? path : std::nullopt;
    if (!selected_) return;
    if (auto cell = cellForRow(*selected_)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRow(*selected_, position, animated);
}

void TableView::deselectRow(IndexPath path, bool animated) {
    // Only the selected row can be deselected; any other path is ignored.
    if (selected_ != path) return;
    selected_.reset();
    if (auto cell = cellForRow(path)) cell->setSelected(false, animated);
}

std::optional<IndexPath> TableView::rowShowingDeleteConfirmation() {
    for (auto& [path, cell] : visible_)
        if (cell->isShowingDeleteConfirmation()) return path;
    return {};
}

void TableView::hideDeleteConfirmation() {
    for (auto& [path, cell] : visible_) cell->hideDeleteConfirmation();
}

std::vector<std::string> TableView::sectionIndexTitles() {
    updateIfNeeded();
    return indexTitles_;
}

void TableView::selectSectionIndexTitle(int index) {
    updateIfNeeded();
    if (index < 0 || index >= int(indexTitles_.size())) return;
    int section = index;
    // The data source may map a title to another section. With no answer, or no data source, the
    // title's position is used as the section.
    if (auto source = dataSource_.lock())
        section = source->sectionForSectionIndexTitle(*this, indexTitles_[index], index).value_or(index);
    if (section < 0 || section >= numberOfSections()) return;
    double y = std::clamp(rectForSection(section).y() - contentInset().top, minContentOffset().y,
                          maxContentOffset().y);
    setContentOffset({contentOffset().x, y});
}

void TableView::layoutSubviews() {
    updateIfNeeded();
}

void TableView::contentOffsetDidChange() {
    updateIfNeeded();
}

// Data sources may ask the table about itself while it asks them for cells; those questions
// are answered from the state at hand instead of starting another update.
void TableView::updateIfNeeded() {
    // The order matters: geometry comes before cells, and section views come after cells so they
    // are brought in front. The index strip comes last so it stays above all of them.
    if (updating_) return;
    updating_ = true;
    if (geometryDirty_) rebuildGeometry();
    updateVisibleRows();
    updateSectionViews();
    placeTableViews();
    placeIndexStrip();
    updating_ = false;
}

void TableView::rebuildGeometry() {
    geometryDirty_ = false;
    sections_.clear();
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    // A negative count from the data source counts as none.
    int count = source ? std::max(0, source->numberOfSections(*this)) : 0;
    // Content starts below the table header. With a 44-high table header and one section with a
    // 22-high header, three 44 rows and a footer of 0, the rows start at 66, 110 and 154 and the
    // section ends at 198.
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    for (int section = 0; section < count; ++section) {
        SectionGeometry geometry;
        geometry.top = y;
        geometry.header = headerOrFooterHeight(section, false);
        y += geometry.header;
        int rows = std::max(0, source->numberOfRows(*this, section));
        for (int row = 0; row < rows; ++row) {
            double height = rowHeight_;
            if (delegate) height = delegate->heightForRow(*this, {section, row}).value_or(rowHeight_);
            geometry.rowTops.push_back(y);
            // Negative row heights are taken as 0; such rows keep an index path but never get a
            // cell.
            geometry.rowHeights.push_back(std::max(0.0, height));
            y += geometry.rowHeights.back();
        }
        geometry.footer = headerOrFooterHeight(section, true);
        y += geometry.footer;
        geometry.bottom = y;
        sections_.push_back(std::move(geometry));
    }
    if (tableFooterView_) y += tableFooterView_->frame().height();
    setContentSize({bounds().width(), y});
    // Index titles are reloaded only with the geometry, so changed titles show after the next
    // rebuild.
    reloadIndexTitles();
    // Rows that no longer exist (a reload with fewer rows) leave the screen.
    for (auto& [path, cell] : std::map(visible_))
        if (!isValid(path)) {
            enqueue(cell, path);
            visible_.erase(path);
        }
}

double TableView::headerOrFooterHeight(int section, bool footer) {
    if (auto delegate = tableDelegate_.lock()) {
        auto answer =
            footer ? delegate->heightForFooter(*this, section) : delegate->heightForHeader(*this, section);
        // A delegate's answer wins over the fixed height and is kept from going negative. A
        // negative fixed height means the default for the section.
        if (answer) return std::max(0.0, *answer);
    }
    double fixed = footer ? sectionFooterHeight_ : sectionHeaderHeight_;
    return fixed >= 0 ? fixed : defaultHeaderHeight(section, footer);
}

// Plain sections have headers only when they have titles; grouped sections keep a gap.
double TableView::defaultHeaderHeight(int section, bool footer) {
    auto source = dataSource_.lock();
    bool titled =
        source && (footer ? source->titleForFooter(*this, section) : source->titleForHeader(*this, section));
    if (style_ == TableViewStyle::Plain) return titled ? kPlainTitleHeight : 0;
    return titled ? kGroupedTitleHeight : kGroupedGap;
}

bool TableView::isValid(IndexPath path) const {
    return path.section >= 0 && path.section < int(sections_.size()) && path.row >= 0 &&
           path.row < int(sections_[path.section].rowTops.size());
}

std::set<IndexPath> TableView::rowsOnScreen() const {
    // The band is the bounds as they lie in the content, with no allowance for insets. A section
    // wholly outside it is skipped without looking at its rows.
    double low = contentOffset().y, high = low + bounds().height();
    std::set<IndexPath> wanted;
    for (int section = 0; section < int(sections_.size()); ++section) {
        auto& geometry = sections_[section];
        if (geometry.bottom <= low || geometry.top >= high) continue;
        for (int row = 0; row < int(geometry.rowTops.size()); ++row) {
            double top = geometry.rowTops[row], height = geometry.rowHeights[row];
            if (height > 0 && top < high && top + height > low) wanted.insert({section, row});
        }
    }
    return wanted;
}

void TableView::updateVisibleRows() {
    std::set<IndexPath> wanted = rowsOnScreen();
    // Cells leaving the screen go back to the pools first, so the data source can reuse them for
    // the rows just coming in.
    for (auto& [path, cell] : std::map(visible_))
        if (!wanted.contains(path)) {
            enqueue(cell, path);
            visible_.erase(path);
        }
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    for (auto& path : wanted) {
        auto found = visible_.find(path);
        bool fresh = found == visible_.end();
        std::shared_ptr<TableViewCell> cell = fresh ? nullptr : found->second;
        if (fresh) {
            // Only rows without a cell ask the data source. A null answer gets a plain cell, so
            // the row still shows.
            cell = source ? source->cellForRow(*this, path) : nullptr;
            if (!cell) cell = std::make_shared<TableViewCell>();
            if (cell->separatorInset() == kDefaultCellSeparatorInset)
                cell->setSeparatorInset(separatorInset_);
            // Set here because a recycled cell would otherwise keep whatever selected state it
            // had.
            cell->setSelected(selected_ == path);
            visible_[path] = cell;
        }
        // Frame and separator are set for every wanted row on each pass, since a scroll or a
        // geometry change can move rows that already have cells.
        cell->setFrame(rowRect(path));
        cell->setSeparator(separatorStyle_ == TableViewSeparatorStyle::SingleLine, separatorColor_);
        if (fresh) {
            if (delegate) delegate->willDisplayCell(*this, *cell, path);
            // Inserted at index 0, beneath the section views and the index strip, which are
            // brought to the front.
            insertSubview(cell, 0);
        }
    }
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell, IndexPath path) {
    // Reset before leaving, so a cell does not come back highlighted or with its delete button
    // open.
    cell->hideDeleteConfirmation();
    cell->setHighlighted(false);
    cell->removeFromSuperview();
    if (auto delegate = tableDelegate_.lock()) delegate->didEndDisplayingCell(*this, *cell, path);
    // Cells without a reuse identifier are not pooled; the table keeps no reference to them.
    if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::dropSectionViews() {
    for (auto* views : {&headerViews_, &footerViews_}) {
        for (auto& [section, view] : *views) view->removeFromSuperview();
        views->clear();
    }
}

// Section headers and footers on screen. Plain headers float: a header stays at the top edge
// while its section's rows pass under it, until the section's end pushes it away.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): headers and footers in one pass, as they float
void TableView::updateSectionViews() {
    double low = contentOffset().y, high = low + bounds().height();
    double pinned = low + contentInset().top;
    for (int section = 0; section < int(sections_.size()); ++section) {
        auto& geometry = sections_[section];
        for (bool footer : {false, true}) {
            auto& views = footer ? footerViews_ : headerViews_;
            double height = footer ? geometry.footer : geometry.header;
            double y = footer ? geometry.bottom - geometry.footer : geometry.top;
            // Plain headers float. A 22-high header of a section running from 100 to 400 with no
            // footer sits at 100 until the pinned line passes it, at 150 when pinned is 150, and
            // stops at 378 when pinned reaches 390.
            if (!footer && style_ == TableViewStyle::Plain)
                y = std::max(geometry.top, std::min(pinned, geometry.bottom - geometry.footer - height));
            // Zero-height headers and footers get no view. Views that leave the band are removed
            // and made anew when they return.
            bool onScreen = height > 0 && y < high && y + height > low;
            auto found = views.find(section);
            if (!onScreen) {
                if (found != views.end()) {
                    found->second->removeFromSuperview();
                    views.erase(found);
                }
                continue;
            }
            if (found == views.end()) {
                auto view = makeSectionView(section, footer);
                // With neither a delegate view nor a title there is no view. Nothing is stored, so
                // it is asked for again on the next pass.
                if (!view) continue;
                addSubview(view);
                found = views.emplace(section, view).first;
            }
            found->second->setFrame({0, y, bounds().width(), height});
            // Brought to the front on every pass so that a floating header covers the rows
            // scrolling under it.
            bringSubviewToFront(found->second.get());
        }
    }
}

std::shared_ptr<View> TableView::makeSectionView(int section, bool footer) {
    if (auto delegate = tableDelegate_.lock()) {
        auto view =
            footer ? delegate->viewForFooter(*this, section) : delegate->viewForHeader(*this, section);
        if (view) return view;
    }
    auto source = dataSource_.lock();
    if (!source) return nullptr;
    // A delegate's view wins. A title from the data source gets the default title view, sized to
    // the section's header or footer height.
    auto title = footer ? source->titleForFooter(*this, section) : source->titleForHeader(*this, section);
    if (!title) return nullptr;
    auto& geometry = sections_[section];
    return makeTitleView(*title, style_, bounds().width(), footer ? geometry.footer : geometry.header);
}

void TableView::placeTableViews() {
    double width = bounds().width();
    if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
    if (tableFooterView_) {
        // The table footer sits below the last section, or right under the table header when there
        // are no sections.
        double top = sections_.empty() ? (tableHeaderView_ ? tableHeaderView_->frame().height() : 0)
                                       : sections_.back().bottom;
        tableFooterView_->setFrame({0, top, width, tableFooterView_->frame().height()});
    }
}

void TableView::reloadIndexTitles() {
    auto source = dataSource_.lock();
    // With no titles the strip is removed. Otherwise it is made once and its titles are replaced
    // on each reload.
    indexTitles_ = source ? source->sectionIndexTitles(*this) : std::vector<std::string>{};
    if (indexTitles_.empty()) {
        if (indexStrip_) indexStrip_->removeFromSuperview();
        indexStrip_ = nullptr;
        return;
    }
    if (!indexStrip_) {
        auto strip = std::make_shared<SectionIndexStrip>();
        strip->onSelect = [this](int index) { selectSectionIndexTitle(index); };
        indexStrip_ = strip;
        addSubview(indexStrip_);
    }
    static_cast<SectionIndexStrip&>(*indexStrip_).titles = indexTitles_;
}

void TableView::placeIndexStrip() {
    if (!indexStrip_) return;
    EdgeInsets inset = contentInset();
    // Placed in content coordinates at the current offset plus the top inset, so it stays still on
    // screen while the content scrolls; contentOffsetDidChange keeps it there.
    indexStrip_->setFrame({bounds().width() - kSectionIndexWidth, contentOffset().y + inset.top,
                           kSectionIndexWidth, std::max(0.0, bounds().height() - inset.top - inset.bottom)});
    bringSubviewToFront(indexStrip_.get());
}

void TableView::touchesBegan(const Touch& touch) {
    swiping_ = false;
    touchBegan_ = touch.locationInWindow;
    // The touched row is found from where the touch starts, before the scroll view sees it; a
    // later sideways move swipes this row.
    touchedRow_ = indexPathForRow(touch.locationIn(this));
    ScrollView::touchesBegan(touch);
    // No highlight while any delete button is open, when selection is off, or when the delegate
    // refuses; no answer from the delegate counts as yes.
    if (!touchedRow_ || rowShowingDeleteConfirmation() || !allowsSelection_) return;
    auto delegate = tableDelegate_.lock();
    if (delegate && !delegate->shouldHighlightRow(*this, *touchedRow_).value_or(true)) return;
    if (auto cell = cellForRow(*touchedRow_)) cell->setHighlighted(true);
}

// A mostly sideways move on a row is a swipe (the pan recognizer leaves it alone, as a table
// does not scroll sideways): leftwards it shows the row's delete button, rightwards it hides it.
void TableView::touchesMoved(const Touch& touch) {
    if (swiping_ || !touchedRow_) return;
    Point moved = touch.locationInWindow - touchBegan_;
    // The move must pass the pan recognizer's minimum and be wider than it is tall, so a move of
    // (-20, 25) never counts.
    if (std::abs(moved.x) <= PanGestureRecognizer::kMinimumMovement || std::abs(moved.x) <= std::abs(moved.y))
        return;
    // Only the first qualifying move acts; later moves of the same touch are ignored.
    swiping_ = true;
    clearTouchHighlight();
    // A leftward swipe shows the delete button only on a row the data source lets be edited; on
    // any other row it does nothing.
    if (moved.x < 0 && canSwipeToDelete(*touchedRow_))
        showDeleteConfirmation(*touchedRow_);
    else if (moved.x > 0)
        hideDeleteConfirmation();
}

void TableView::touchesEnded(const Touch& touch) {
    clearTouchHighlight();
    // A swipe does not go on to the scroll view's end of touch, so it is not also taken as a tap.
    if (!swiping_) ScrollView::touchesEnded(touch);
    swiping_ = false;
    touchedRow_.reset();
}

void TableView::touchesCancelled(const Touch& touch) {
    clearTouchHighlight();
    // A cancelled touch always reaches the scroll view, swipe or not.
    ScrollView::touchesCancelled(touch);
    swiping_ = false;
    touchedRow_.reset();
}

void TableView::clearTouchHighlight() {
    if (!touchedRow_) return;
    if (auto cell = cellForRow(*touchedRow_)) cell->setHighlighted(false);
}

void TableView::didBeginDragging() {
    clearTouchHighlight();
    hideDeleteConfirmation();
}

void TableView::didTap(Point point) {
    // While a delete button is open, a tap anywhere only closes it and selects nothing.
    if (rowShowingDeleteConfirmation()) {
        hideDeleteConfirmation();
        return;
    }
    auto path = indexPathForRow(point);
    // The same checks as for highlighting decide whether a tap selects.
    if (!path || !allowsSelection_) return;
    auto delegate = tableDelegate_.lock();
    if (delegate && !delegate->shouldHighlightRow(*this, *path).value_or(true)) return;
    selectFromTouch(*path);
}

void TableView::selectFromTouch(IndexPath path) {
    auto delegate = tableDelegate_.lock();
    // The delegate hears didDeselectRow for the old row before didSelectRow for the new one.
    // Tapping the selected row again only repeats didSelectRow.
    if (selected_ && *selected_ != path) {
        IndexPath old = *selected_;
        deselectRow(old, false);
        if (delegate) delegate->didDeselectRow(*this, old);
    }
    selectRow(path, false);
    if (delegate) delegate->didSelectRow(*this, path);
}

bool TableView::canSwipeToDelete(IndexPath path) {
    auto source = dataSource_.lock();
    return source && source->canEditRow(*this, path).value_or(false);
}

void TableView::showDeleteConfirmation(IndexPath path) {
    auto cell = cellForRow(path);
    if (!cell) return;
    hideDeleteConfirmation();
    // The default button title, replaced by the delegate's when it gives one.
    std::string title = "删除";
    if (auto delegate = tableDelegate_.lock())
        title = delegate->titleForDeleteConfirmationButton(*this, path).value_or(title);
    TableViewCell* shown = cell.get();
    // The callback keeps the cell, not its index path, and looks the path up when tapped, since
    // rows may have moved between showing the button and the tap.
    cell->showDeleteConfirmation(title, [this, shown] { commitDelete(*shown); });
}

void TableView::commitDelete(const TableViewCell& cell) {
    auto path = indexPathForCell(cell);
    hideDeleteConfirmation();
    auto source = dataSource_.lock();
    // A cell that has left the screen has no path, so nothing is committed; the delete button is
    // closed in either case.
    if (path && source) source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, *path);
}

}  // namespace kit
