#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/base/Result.h"
#include "kit/gfx/Geometry.h"

namespace sim {

// What the command line asks of the host.
struct Options {
    // Pixels per point: what --scale takes, and what the host draws at without it and without a window.
    static constexpr double kMinScale = 1;
    static constexpr double kMaxScale = 4;
    static constexpr double kDefaultScale = 2;

    std::string appDelegate;  // empty: "AppDelegate" when registered, else the gallery
    kit::Size screenSize{375, 667};
    // Empty: a window takes the largest scale at which it fits its display, the host without one
    // kDefaultScale (pixelScale()).
    std::optional<double> scale;
    std::string serverUrl;  // empty: an embedded demo server on loopback
    std::string home;       // empty: a fresh temporary folder (~/.quimbrel-sim with a window)
    bool fresh = false;     // a new phone: the kept home starts empty
    bool virtualClock = false;
    std::string script;  // empty: the interactive prompt (or the window)
    bool window = false;
    bool help = false;

    double pixelScale() const { return scale.value_or(kDefaultScale); }
};

// The options `arguments` ask for, or what is wrong with them.
kit::Result<Options> parseOptions(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace sim
