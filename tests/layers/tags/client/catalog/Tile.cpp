/*
 * Hides the subview tagged 2000 when present, and shows the add button.
 */
#include "client/catalog/Tile.h"

void Tile::showStock() {
    if (auto button = viewWithTag(2000)) button->setHidden(true);
    addButton_->setHidden(false);
}
