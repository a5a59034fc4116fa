#include "kit/services/InstalledApps.h"

#include "kit/services/UrlQuery.h"
#include "kit/ui/Application.h"

namespace kit {

InstalledApps& InstalledApps::shared() {
    static InstalledApps apps;
    return apps;
}

void InstalledApps::reset() {
    schemes_ = defaultSchemes_;
    schemes_.insert({"tel", "http", "https"});
}

void InstalledApps::setDefaultSchemes(std::set<std::string> schemes) {
    defaultSchemes_ = std::move(schemes);
    reset();
}

bool InstalledApps::canOpen(const std::string& url) const {
    return isInstalled(UrlQuery::parse(url).scheme);
}

void InstalledApps::attach(Application& application) {
    auto record = application.onOpenURL;
    application.onOpenURL = [this, record](const std::string& url) {
        if (record) record(url);
        return canOpen(url);
    };
    application.onCanOpenURL = [this](const std::string& url) { return canOpen(url); };
}

}  // namespace kit
