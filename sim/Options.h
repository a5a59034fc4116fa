#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace sim {

// What the command line asks of the host.
struct Options {
    std::string appDelegate;  // empty: "AppDelegate" when registered, else the gallery
    kit::Size screenSize{375, 667};
    double scale = 2;
    std::string serverUrl;  // empty: an embedded demo server on loopback
    std::string home;       // empty: a fresh temporary folder (~/.quimbrel-sim with a window)
    bool fresh = false;     // a new phone: the kept home starts empty
    bool virtualClock = false;
    std::string script;  // empty: the interactive prompt (or the window)
    bool window = false;
    bool help = false;
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;
};

OptionsResult parseOptions(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace sim
