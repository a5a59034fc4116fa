#pragma once

#include <memory>

#include "kit/ui/CollectionView.h"
#include "kit/ui/WaterfallLayout.h"

namespace qb {

// The two-column goods grid of the shop and search pages: a waterfall of tiles with 10-point gaps on
// the pages' grey, resizing with its page, tiles under "WaterfallCell", section headers and footers
// under "WaterfallHeader" and "WaterfallFooter".
class GoodsGrid {
public:
    static constexpr double kSpacing = 10;

    using TileFactory = kit::CollectionView::CellFactory;

    // `page` answers for the layout, the data and the events.
    template <typename Page>
    static std::shared_ptr<kit::CollectionView> make(const kit::Rect& frame,
                                                     const kit::EdgeInsets& sectionInset, TileFactory tile,
                                                     const std::shared_ptr<Page>& page) {
        return make(frame, sectionInset, std::move(tile), page, page, page);
    }
    static std::shared_ptr<kit::CollectionView> make(
        const kit::Rect& frame, const kit::EdgeInsets& sectionInset, TileFactory tile,
        const std::shared_ptr<kit::WaterfallLayoutDelegate>& sizes,
        const std::shared_ptr<kit::CollectionViewDataSource>& data,
        const std::shared_ptr<kit::CollectionViewDelegate>& events);
};

}  // namespace qb
