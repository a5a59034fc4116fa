#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/IndexPath.h"

namespace kit {

class CollectionView;

// Where one element of a collection goes: a cell (empty kind) or a supplementary view of a kind.
struct LayoutAttributes {
    std::string kind;
    IndexPath indexPath;
    Rect frame;

    bool isCell() const { return kind.empty(); }
    bool operator==(const LayoutAttributes&) const = default;
};

// Places a collection's cells and supplementary views. The collection view asks it to prepare
// when its data or size changed, then reads the content size and the elements in view.
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    // Reads the collection's counts (and whatever the layout asks its delegate) and places everything.
    virtual void prepare(CollectionView& collectionView) = 0;
    virtual Size contentSize() const = 0;
    // Every element whose frame meets `rect`, in content coordinates.
    virtual std::vector<LayoutAttributes> attributesInRect(const Rect& rect) const = 0;
    virtual std::optional<Rect> frameForItem(IndexPath indexPath) const = 0;
    virtual std::optional<Rect> frameForSupplementaryView(const std::string& kind,
                                                          IndexPath indexPath) const = 0;

    // Tells the collection view that uses it to prepare it again before the next layout pass.
    void invalidateLayout() {
        if (onInvalidate) onInvalidate();
    }
    // Set by the collection view that uses the layout.
    std::function<void()> onInvalidate;
};

}  // namespace kit
