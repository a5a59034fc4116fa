#pragma once

#include <set>
#include <string>

namespace kit {

class Application;

// Which other apps the phone has, by the URL schemes they answer ("baidumap", "iosamap",
// "weixin", "mqq", "alipay"). attach() wires an application's URL hooks to it: a URL can be opened
// when its scheme is installed (or is a phone call), and every URL opened is still recorded.
class InstalledApps {
public:
    static InstalledApps& shared();
    // Back to the phone every demo assumes: all the apps above installed.
    void reset();

    void install(const std::string& scheme) { schemes_.insert(scheme); }
    void uninstall(const std::string& scheme) { schemes_.erase(scheme); }
    bool isInstalled(const std::string& scheme) const { return schemes_.contains(scheme); }
    bool canOpen(const std::string& url) const;

    // Call again after Application::reset(), which puts the default hooks back.
    void attach(Application& application);

private:
    InstalledApps() { reset(); }
    std::set<std::string> schemes_;
};

}  // namespace kit
