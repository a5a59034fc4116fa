#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/CollectionReusableView.h"
#include "kit/ui/CollectionViewLayout.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// Where a collection's items come from. The item count and the cells must be answered.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, IndexPath) = 0;
    // A header or footer of the layout's kinds; none: nothing is shown in its place.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView&,
                                                                                const std::string& /*kind*/,
                                                                                IndexPath) {
        return nullptr;
    }
};

// What a collection view asks and tells about its items, besides the scroll view's hooks.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // Not answered: selectable.
    virtual std::optional<bool> shouldSelectItem(CollectionView&, IndexPath) { return {}; }
    virtual void didSelectItem(CollectionView&, IndexPath) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, IndexPath) {}
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, IndexPath) {}
};

// A scrolling collection of items in sections, placed by a layout. Cells and supplementary views
// exist only for what is on screen; they are asked for as they come into view and kept for reuse
// when they leave. Views the page adds itself stay above them.
class CollectionView : public ScrollView {
public:
    // Makes a view for the frame the layout gives its first element (a tile may lay itself out
    // from its size).
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const Rect& frame)>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const Rect& frame)>;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    // Reuse: a registered identifier always yields a view, made for the element's frame or
    // handed out again after prepareForReuse; an unregistered one yields nothing.
    void registerClass(const std::string& identifier, CellFactory factory);
    void registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                   SupplementaryFactory factory);
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                            IndexPath indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                             const std::string& identifier,
                                                                             IndexPath indexPath);

    // Asks the data source and the layout again for everything; forgets the selection.
    void reloadData();

    int numberOfSections();
    int numberOfItems(int section);
    // Content coordinates; none for an item that does not exist.
    std::optional<Rect> frameForItem(IndexPath indexPath);
    std::optional<IndexPath> indexPathForItem(Point point);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell);
    // Items on screen only; null for an item off screen.
    std::shared_ptr<CollectionViewCell> cellForItem(IndexPath indexPath);
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind, IndexPath indexPath);

    // Selection by code tells the delegate nothing; a tap tells it didSelectItem.
    std::optional<IndexPath> indexPathForSelectedItem() const { return selected_; }
    void selectItem(std::optional<IndexPath> indexPath);
    void deselectItem(IndexPath indexPath);

    void setFrame(const Rect& frame) override;
    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void didTap(Point point) override;

private:
    using ElementKey = std::pair<std::string, IndexPath>;  // kind ("" for cells) and index path
    using Pool = std::vector<std::shared_ptr<CollectionReusableView>>;
    using Factory = std::function<std::shared_ptr<CollectionReusableView>(const Rect& frame)>;

    void invalidateLayout();
    void updateIfNeeded();
    void prepareLayout();
    void updateVisibleElements();
    std::shared_ptr<CollectionReusableView> makeElement(const LayoutAttributes& attributes);
    void enqueue(const ElementKey& key, const std::shared_ptr<CollectionReusableView>& view);
    std::shared_ptr<CollectionReusableView> dequeue(const std::string& kind, const std::string& identifier,
                                                    const std::optional<Rect>& frame);
    bool isValid(IndexPath indexPath) const;

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    bool allowsSelection_ = true;

    // Both keyed by the kind ("" for cells), "/" and the identifier.
    std::map<std::string, Factory> factories_;
    std::map<std::string, Pool> reusePool_;

    bool layoutDirty_ = true;
    bool updating_ = false;
    std::vector<int> itemCounts_;
    std::map<ElementKey, std::shared_ptr<CollectionReusableView>> visible_;
    std::optional<IndexPath> selected_;
};

}  // namespace kit
