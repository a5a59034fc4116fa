/*
 * Turns the command line into Options in one pass. Flags set their booleans; each option in the
 * setter table takes the next argument as its value, and a setter's false rejects it. The first
 * unknown option, missing value or rejected value ends the parse with its message, and a later
 * repeat of an option overrides the earlier one.
 */
#include "sim/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace sim {

namespace {

// from_chars must take the whole text: "2x" and "" fail, and so do a leading "+" or space.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<kit::Size> parseSize(const std::string& text) {
    // Splits at the first 'x': "375x667" gives 375 and 667, while "375X667" or "x667" fail.
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = parseNumber(text.substr(0, x));
    auto height = parseNumber(text.substr(x + 1));
    // Zero or negative sides are rejected, leaving the default size.
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return kit::Size{*width, *height};
}

using ValueSetter = std::function<bool(Options&, const std::string&)>;

// Built once, on the first call. The text setters assign, then report whether the value was
// non-empty, so an empty value is an error.
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> kSetters = {
        {"--app", [](Options& o, const std::string& v) { return o.appDelegate = v, !v.empty(); }},
        {"--server", [](Options& o, const std::string& v) { return o.serverUrl = v, !v.empty(); }},
        {"--home", [](Options& o, const std::string& v) { return o.home = v, !v.empty(); }},
        {"--script", [](Options& o, const std::string& v) { return o.script = v, !v.empty(); }},
        {"--size",
         [](Options& o, const std::string& v) {
             auto size = parseSize(v);
             if (size) o.screenSize = *size;
             return size.has_value();
         }},
        {"--scale",
         [](Options& o, const std::string& v) {
             auto scale = parseNumber(v);
             // Both ends count: "1" and "4" pass, "0.5" and "4.5" fail and leave the scale unset.
             bool inRange = scale && *scale >= Options::kMinScale && *scale <= Options::kMaxScale;
             if (inRange) o.scale = *scale;
             return inRange;
         }},
    };
    return kSetters;
}

}  // namespace

kit::Result<Options> parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--virtual-clock") {
            options.virtualClock = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--fresh") {
            options.fresh = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (auto setter = valueOptions().find(argument); setter != valueOptions().end()) {
            // A value option as the last argument has nothing to take.
            if (i + 1 >= arguments.size()) return kit::Error(argument + " needs a value");
            // The next argument is taken whatever it is: "--app --window" names the delegate
            // "--window" and sets no window.
            const std::string& value = arguments[++i];
            if (!setter->second(options, value))
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, on the way out
                return kit::Error("bad value for " + argument + ": " + value);
        } else {
            // A bare word outside an option's value lands here too.
            return kit::Error("unknown option: " + argument);
        }
    }
    return options;
}

std::string usageText() {
    return "usage: quimbrel-sim [options]\n"
           "  --app NAME        the application delegate class (default AppDelegate, else the gallery)\n"
           "  --size WxH        screen size in points (default 375x667)\n"
           "  --scale N         pixels per point, 1 to 4 (default: with --window the largest at which\n"
           "                    the window fits the display, else 2)\n"
           "  --server URL      the API server (default: an embedded demo server on loopback)\n"
           "  --home DIR        the app home folder, kept between runs with the embedded server's state\n"
           "                    (default: a temporary folder, removed at the end; with --window\n"
           "                    ~/.quimbrel-sim, kept)\n"
           "  --fresh           a new phone and server: empty the home's app folders first (the settings "
           "stay)\n"
           "  --virtual-clock   time moves only by `wait` (deterministic runs)\n"
           "  --script FILE     run the commands of FILE, stop at the first failure\n"
           "  --window          show the screen in a window (needs a display); the terminal still takes\n"
           "                    the commands\n";
}

}  // namespace sim
