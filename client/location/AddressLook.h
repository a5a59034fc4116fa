#pragma once

#include "kit/gfx/Color.h"

namespace qb {

// What the address pages share of their look.
struct AddressLook {
    // The grey between rows and behind the forms.
    static kit::Color pageGrey() { return kit::Color::rgb255(237, 237, 237); }
    // The default marker and the save button.
    static kit::Color gold() { return kit::Color::rgb255(169, 132, 87); }
    // Where a page's own content starts: below the status and navigation bars.
    static constexpr double kBarBottom = 64;
};

}  // namespace qb
