#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kit {

class Application;

// The user handed over to another app: the app that came up and what it was given (a number to
// call, a place, a URL, a payment), as one line reads it.
struct HandOff {
    std::string app;
    std::string subject;
};

// Which other apps the phone has, by the URL schemes they answer ("weixin", "mqq", ...).
// attach() wires an application's URL hooks to it: a URL can be opened when its scheme is installed
// (a phone call and a web page are, unless taken away), and every URL opened is still recorded.
class InstalledApps {
public:
    static InstalledApps& shared();
    // Back to the phone's default apps, with no one listening for hand-offs.
    void reset();
    // The apps every run starts with, besides the phone's own, by scheme with the name the phone
    // shows ("baidumap": "百度地图"); the app names those it hands off to, which the demos and tests
    // take to be there. Resets to them.
    void setDefaultApps(std::map<std::string, std::string> namesBySchemes);

    void install(const std::string& scheme) { schemes_.insert(scheme); }
    void uninstall(const std::string& scheme) { schemes_.erase(scheme); }
    bool isInstalled(const std::string& scheme) const { return schemes_.contains(scheme); }
    bool canOpen(const std::string& url) const;
    // The name of the app that answers `scheme`, else the scheme itself.
    std::string nameOf(const std::string& scheme) const;

    // Call again after Application::reset(), which puts the default hooks back.
    void attach(Application& application);

    // No other app shows on this phone: each one the user is handed over to says so here (a URL an
    // installed app opens, and the stand-ins of the maps app, the wallet and the share targets).
    void handOff(const HandOff& handOff) const {
        if (onHandOff) onHandOff(handOff);
    }
    std::function<void(const HandOff&)> onHandOff;

private:
    InstalledApps() { reset(); }
    // What an opened URL hands over: the number of a call, else the URL with its escapes decoded.
    // Nothing for a call without a number (what a page opens to ask whether the phone can call).
    static std::optional<std::string> subjectOf(const std::string& scheme, const std::string& url);

    std::map<std::string, std::string> defaultApps_;
    std::set<std::string> schemes_;
};

}  // namespace kit
