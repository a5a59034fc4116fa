/*
 * Builds cells with a content view that fills the cell and resizes with it, and clears selection
 * and highlight before a cell is reused.
 */
#include "kit/ui/CollectionReusableView.h"

namespace kit {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect{}) {}

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(Rect{{}, frame.size})) {
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(contentView_);
}

void CollectionViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

}  // namespace kit
