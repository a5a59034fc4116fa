/*
 * Builds the goods grid in one pass. A two-column waterfall layout takes the size delegate, and
 * the collection view is made with that layout. The tile, header and footer factories are
 * registered under their reuse identifiers. Only then are the data source and the event delegate
 * attached.
 */
#include "client/catalog/GoodsGrid.h"

#include "client/catalog/GoodCell.h"
#include "client/catalog/GoodSectionFooter.h"
#include "client/catalog/GoodSectionHeader.h"
#include "client/ui/Color16ToRgb.h"

namespace qb {

std::shared_ptr<kit::CollectionView> GoodsGrid::make(
    const kit::Rect& frame, const kit::EdgeInsets& sectionInset, TileFactory tile,
    const std::shared_ptr<kit::WaterfallLayoutDelegate>& sizes,
    const std::shared_ptr<kit::CollectionViewDataSource>& data,
    const std::shared_ptr<kit::CollectionViewDelegate>& events) {
    auto layout = std::make_shared<kit::WaterfallLayout>();
    // Two columns, with kSpacing between the columns and between tiles in a column; sectionInset
    // adds the outer margins.
    layout->setColumnCount(2);
    layout->setColumnSpacing(kSpacing);
    layout->setItemSpacing(kSpacing);
    layout->setSectionInset(sectionInset);
    layout->setDelegate(sizes);
    auto grid = std::make_shared<kit::CollectionView>(frame, layout);
    grid->setBackgroundColor(colorWithHexString("ececec"));
    grid->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    // Cells dequeued under GoodCell::kReuseIdentifier come from the caller's factory, so each page
    // picks its own tile type.
    grid->registerClass(GoodCell::kReuseIdentifier, std::move(tile));
    grid->registerSupplementaryView(
        kit::WaterfallLayout::kHeaderKind, GoodSectionHeader::kReuseIdentifier,
        [](const kit::Rect& at) { return std::make_shared<GoodSectionHeader>(at); });
    grid->registerSupplementaryView(
        kit::WaterfallLayout::kFooterKind, GoodSectionFooter::kReuseIdentifier,
        [](const kit::Rect& at) { return std::make_shared<GoodSectionFooter>(at); });
    grid->setDataSource(data);
    grid->setDelegate(events);
    return grid;
}

}  // namespace qb
