#pragma once

#include "kit/gfx/Color.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// Separator lines of a row, screen-wide and 0.5 high: the head line (tag 100) near the top, the
// foot line (tag 200) at 50. Adding shows the row's line when it has one, else makes it.
void addHeadLine(kit::TableViewCell& cell);
void addFootLine(kit::TableViewCell& cell);
void deleteHeadLine(kit::TableViewCell& cell);
void deleteFootLine(kit::TableViewCell& cell);
// Both lines' colour; a line has none until this is set.
void setLineColor(kit::TableViewCell& cell, const kit::Color& color);

inline constexpr int kHeadLineTag = 100;
inline constexpr int kFootLineTag = 200;

}  // namespace qb
