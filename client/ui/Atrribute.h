#pragma once

#include "kit/gfx/AttributedString.h"
#include "kit/ui/Label.h"

namespace qb {

// Replace the label's text by attributed text with one attribute over a part or all of it.
void setDistaceOfLine(kit::Label& label, double lineSpacing);
void setColor(kit::Label& label, const kit::Color& color, kit::TextRange withRang);

}  // namespace qb
