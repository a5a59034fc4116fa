/*
 * Shows only the cells and supplementary views whose layout frames fall in the current bounds.
 * updateIfNeeded is the single path: when layoutDirty_ is set it re-reads item counts from the
 * data source and prepares the layout, then updateVisibleElements compares the layout's attributes
 * with visible_, sending views that left to reuse pools and asking the data source for new ones.
 * Pools and factories are keyed by kind and identifier, the visible map by kind and index path.
 * Most queries run updateIfNeeded first; a guard stops that from nesting when the data source
 * calls back during an update.
 */
#include "kit/ui/CollectionView.h"

#include <algorithm>
#include <set>

namespace kit {

namespace {

// Example: a cell identifier "tile" gives "/tile" and a header kind with "title" gives
// "header/title", so cells and supplementary views never share a pool.
std::string poolKey(const std::string& kind, const std::string& identifier) {
    return kind + "/" + identifier;
}

}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
    setAlwaysBounceVertical(true);
    // The callback holds a raw this; the destructor clears it so a layout that outlives the view
    // no longer calls into it.
    layout_->onInvalidate = [this] { invalidateLayout(); };
}

CollectionView::~CollectionView() {
    layout_->onInvalidate = nullptr;
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    reloadData();
}

void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate) {
    collectionDelegate_ = delegate;
    // The scroll view gets the same object; if it has already expired, the scroll delegate is left
    // empty.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    reloadData();
}

void CollectionView::registerClass(const std::string& identifier, CellFactory factory) {
    // Cells use the empty kind.
    factories_[poolKey("", identifier)] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                               SupplementaryFactory factory) {
    factories_[poolKey(kind, identifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        IndexPath indexPath) {
    // frameForItem runs any pending update; the cast yields null if the view found is not a cell.
    return std::dynamic_pointer_cast<CollectionViewCell>(dequeue("", identifier, frameForItem(indexPath)));
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& identifier, IndexPath indexPath) {
    updateIfNeeded();
    return dequeue(kind, identifier, layout_->frameForSupplementaryView(kind, indexPath));
}

// Pools are last in, first out. A pooled view keeps its old frame, since the frame here is used
// only for a newly made one; updateVisibleElements sets the final frame. With no factory the
// result is null, and with no frame an empty Rect is used.
std::shared_ptr<CollectionReusableView> CollectionView::dequeue(const std::string& kind,
                                                                const std::string& identifier,
                                                                const std::optional<Rect>& frame) {
    auto key = poolKey(kind, identifier);
    auto& pool = reusePool_[key];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto factory = factories_.find(key);
    if (factory == factories_.end()) return nullptr;
    auto view = factory->second(frame.value_or(Rect{}));
    // The identifier lets enqueue pool the view once it leaves the screen.
    if (view) view->setReuseIdentifier(identifier);
    return view;
}

void CollectionView::reloadData() {
    // Loops over a copy, since delegate calls from enqueue may change visible_.
    for (auto& [key, view] : std::map(visible_)) enqueue(key, view);
    visible_.clear();
    selected_.reset();
    invalidateLayout();
}

// Only flags the work; counts and views are rebuilt at the next updateIfNeeded.
void CollectionView::invalidateLayout() {
    layoutDirty_ = true;
    setNeedsLayout();
}

int CollectionView::numberOfSections() {
    updateIfNeeded();
    return int(itemCounts_.size());
}

int CollectionView::numberOfItems(int section) {
    updateIfNeeded();
    if (section < 0 || section >= int(itemCounts_.size())) return 0;
    return itemCounts_[std::size_t(section)];
}

std::optional<Rect> CollectionView::frameForItem(IndexPath indexPath) {
    updateIfNeeded();
    return layout_->frameForItem(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point) {
    updateIfNeeded();
    // A 1x1 query rect may return elements that only touch it, so the frame is checked to hold the
    // point; supplementary views are skipped and the first cell found wins.
    for (auto& attributes : layout_->attributesInRect({point, {1, 1}}))
        if (attributes.isCell() && attributes.frame.contains(point)) return attributes.indexPath;
    return {};
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) {
    updateIfNeeded();
    // A linear search by identity; a cell that is not on screen yields nothing.
    for (auto& [key, view] : visible_)
        if (key.first.empty() && view.get() == &cell) return key.second;
    return {};
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath indexPath) {
    updateIfNeeded();
    auto found = visible_.find({"", indexPath});
    return found == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(found->second);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (auto& path : indexPathsForVisibleItems()) cells.push_back(cellForItem(path));
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    updateIfNeeded();
    std::vector<IndexPath> paths;
    // Paths come out in the visible map's key order.
    for (auto& [key, view] : visible_)
        if (key.first.empty()) paths.push_back(key.second);
    return paths;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind,
                                                                          IndexPath indexPath) {
    updateIfNeeded();
    auto found = visible_.find({kind, indexPath});
    return found == visible_.end() ? nullptr : found->second;
}

void CollectionView::selectItem(std::optional<IndexPath> indexPath) {
    updateIfNeeded();
    // The old cell is deselected only when the selection moves, so selecting the same item again
    // leaves it selected.
    if (selected_ && selected_ != indexPath)
        if (auto cell = cellForItem(*selected_)) cell->setSelected(false);
    // Example: with 3 items in section 0, selecting section 0 row 5 leaves nothing selected.
    selected_ = indexPath && isValid(*indexPath) ? indexPath : std::nullopt;
    if (!selected_) return;
    if (auto cell = cellForItem(*selected_)) cell->setSelected(true);
}

void CollectionView::deselectItem(IndexPath indexPath) {
    if (selected_ != indexPath) return;
    selectItem(std::nullopt);
}

void CollectionView::setFrame(const Rect& frame) {
    // Compared before the base class changes the bounds; a move without a resize keeps the layout.
    bool resized = frame.size != bounds().size;
    ScrollView::setFrame(frame);
    if (resized) invalidateLayout();
}

void CollectionView::layoutSubviews() {
    updateIfNeeded();
}

void CollectionView::contentOffsetDidChange() {
    updateIfNeeded();
}

// Data sources may ask the collection about itself while it asks them for views; those
// questions are answered from the state at hand instead of starting another update.
void CollectionView::updateIfNeeded() {
    // A nested call changes nothing and answers from the cached counts and views.
    if (updating_) return;
    updating_ = true;
    if (layoutDirty_) prepareLayout();
    updateVisibleElements();
    updating_ = false;
}

void CollectionView::prepareLayout() {
    layoutDirty_ = false;
    itemCounts_.clear();
    if (auto source = dataSource_.lock()) {
        // Negative counts become 0; without a data source there are no sections.
        int sections = std::max(0, source->numberOfSections(*this));
        for (int section = 0; section < sections; ++section)
            itemCounts_.push_back(std::max(0, source->numberOfItems(*this, section)));
    }
    // The layout runs after the counts are filled in, so its queries such as numberOfItems read
    // them while updating_ blocks a nested update.
    layout_->prepare(*this);
    setContentSize(layout_->contentSize());
    // The selection is dropped when the data no longer holds that item.
    if (selected_ && !isValid(*selected_)) selected_.reset();
}

bool CollectionView::isValid(IndexPath indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(itemCounts_.size()) && indexPath.row >= 0 &&
           indexPath.row < itemCounts_[std::size_t(indexPath.section)];
}

void CollectionView::updateVisibleElements() {
    auto wanted = layout_->attributesInRect(bounds());
    std::set<ElementKey> keys;
    for (auto& attributes : wanted) keys.insert({attributes.kind, attributes.indexPath});
    // Views that left are pooled before new ones are asked for, so those new ones can reuse them.
    for (auto& [key, view] : std::map(visible_))
        if (!keys.contains(key)) {
            enqueue(key, view);
            visible_.erase(key);
        }
    for (auto& attributes : wanted) {
        ElementKey key{attributes.kind, attributes.indexPath};
        auto found = visible_.find(key);
        if (found != visible_.end()) {
            // Views already shown only take their new frame.
            found->second->setFrame(attributes.frame);
            continue;
        }
        auto view = makeElement(attributes);
        // With no view, no entry is made and the element is asked for again at the next update.
        if (!view) continue;
        view->setFrame(attributes.frame);
        visible_[key] = view;
        auto delegate = collectionDelegate_.lock();
        // Each newly shown cell gets its selection state set before the delegate sees it.
        if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view); cell && attributes.isCell()) {
            cell->setSelected(selected_ == attributes.indexPath);
            if (delegate) delegate->willDisplayCell(*this, *cell, attributes.indexPath);
        }
        insertSubview(view, 0);  // below the page's own subviews
    }
}

std::shared_ptr<CollectionReusableView> CollectionView::makeElement(const LayoutAttributes& attributes) {
    auto source = dataSource_.lock();
    if (!source) return nullptr;
    if (attributes.isCell()) {
        auto cell = source->cellForItem(*this, attributes.indexPath);
        // A data source that returns no cell still gets a plain cell at the item's frame.
        return cell ? cell : std::make_shared<CollectionViewCell>(attributes.frame);
    }
    return source->viewForSupplementaryElement(*this, attributes.kind, attributes.indexPath);
}

void CollectionView::enqueue(const ElementKey& key, const std::shared_ptr<CollectionReusableView>& view) {
    view->removeFromSuperview();
    // Views without an identifier are not pooled and are dropped once removed.
    if (key.first.empty())
        if (auto delegate = collectionDelegate_.lock())
            delegate->didEndDisplayingCell(*this, static_cast<CollectionViewCell&>(*view), key.second);
    if (!view->reuseIdentifier().empty())
        reusePool_[poolKey(key.first, view->reuseIdentifier())].push_back(view);
}

void CollectionView::didTap(Point point) {
    auto path = indexPathForItem(point);
    // A tap outside every item, or while selection is off, does nothing.
    if (!path || !allowsSelection_) return;
    auto delegate = collectionDelegate_.lock();
    if (delegate && !delegate->shouldSelectItem(*this, *path).value_or(true)) return;
    // The selection is set before didSelectItem, so the delegate sees the new selection.
    selectItem(*path);
    if (delegate) delegate->didSelectItem(*this, *path);
}

}  // namespace kit
