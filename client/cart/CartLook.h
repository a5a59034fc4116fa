#pragma once

#include <string>

#include "kit/gfx/Color.h"

namespace qb {

// What the cart page and its rows share of their look and their messages.
struct CartLook {
    // Behind the rows.
    static kit::Color pageGrey() { return kit::Color::rgb255(237, 237, 237); }
    // Prices, the activity badge, prompts.
    static kit::Color red() { return kit::Color::rgb255(255, 49, 70); }
    // The gift panel.
    static kit::Color giftPanel() { return kit::Color::rgb255(255, 250, 245); }

    static constexpr double kLineHeight = 100;
    static constexpr double kTooManyToastSeconds = 3.0;
    static constexpr const char* kTooMany = "商品数最多99个";
    static constexpr long long kMaxCount = 99;

    // A toast over the tab shell for `seconds`.
    static void toast(const std::string& text, double seconds);
};

}  // namespace qb
