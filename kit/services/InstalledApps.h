#pragma once

#include <set>
#include <string>

namespace kit {

class Application;

// Which other apps the phone has, by the URL schemes they answer ("weixin", "mqq", ...).
// attach() wires an application's URL hooks to it: a URL can be opened when its scheme is installed
// (a phone call and a web page are, unless taken away), and every URL opened is still recorded.
class InstalledApps {
public:
    static InstalledApps& shared();
    // Back to the phone's default apps.
    void reset();
    // The apps every run starts with, besides the phone's own; the app names those it hands off to,
    // which the demos and tests take to be there. Resets to them.
    void setDefaultSchemes(std::set<std::string> schemes);

    void install(const std::string& scheme) { schemes_.insert(scheme); }
    void uninstall(const std::string& scheme) { schemes_.erase(scheme); }
    bool isInstalled(const std::string& scheme) const { return schemes_.contains(scheme); }
    bool canOpen(const std::string& url) const;

    // Call again after Application::reset(), which puts the default hooks back.
    void attach(Application& application);

private:
    InstalledApps() { reset(); }
    std::set<std::string> defaultSchemes_;
    std::set<std::string> schemes_;
};

}  // namespace kit
