#pragma once

namespace qb {

// Fixed measures of the screen and the bars, in points.
class WxHxD {
public:
    static double appHeight();
    static double screenHeight();
    static double screenWidth();
    static constexpr double statusBarHeight() { return 20; }
    static constexpr double navigationBarHeight() { return 44; }
    static constexpr double tabbarHeight() { return 49; }
    static constexpr double statusBarAndNavigationBarHeight() { return 64; }
};

}  // namespace qb
