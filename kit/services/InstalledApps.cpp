/*
 * Tracks the installed URL schemes: the phone's own, the default apps, and any installed since the
 * last reset(). attach() wraps the application's onOpenURL so each URL first goes to the hook it
 * had. The URL then opens only when its scheme is installed, with a hand-off that names the app
 * and its subject.
 */
#include "kit/services/InstalledApps.h"

#include "kit/services/UrlQuery.h"
#include "kit/ui/Application.h"

namespace kit {

namespace {

constexpr const char* kCallScheme = "tel";

// The phone's own apps: every phone has them.
const std::map<std::string, std::string>& ownApps() {
    static const std::map<std::string, std::string> kOwnApps = {
        {kCallScheme, "the phone app"}, {"http", "the browser"}, {"https", "the browser"}};
    return kOwnApps;
}

}  // namespace

InstalledApps& InstalledApps::shared() {
    static InstalledApps apps;
    return apps;
}

void InstalledApps::reset() {
    schemes_.clear();
    for (const auto& [scheme, name] : ownApps()) schemes_.insert(scheme);
    // Because the set is rebuilt from scratch, reset() also undoes every install() and
    // uninstall().
    for (const auto& [scheme, name] : defaultApps_) schemes_.insert(scheme);
    onHandOff = nullptr;
}

void InstalledApps::setDefaultApps(std::map<std::string, std::string> namesBySchemes) {
    defaultApps_ = std::move(namesBySchemes);
    reset();
}

bool InstalledApps::canOpen(const std::string& url) const {
    return isInstalled(UrlQuery::parse(url).scheme);
}

std::string InstalledApps::nameOf(const std::string& scheme) const {
    // The phone's own names win over a default app registered under the same scheme.
    if (auto own = ownApps().find(scheme); own != ownApps().end()) return own->second;
    auto other = defaultApps_.find(scheme);
    return other != defaultApps_.end() ? other->second : scheme;
}

std::optional<std::string> InstalledApps::subjectOf(const std::string& scheme, const std::string& url) {
    if (scheme != kCallScheme) return UrlQuery::percentDecoded(url);
    std::string number = UrlQuery::parse(url).host;
    // A call with an empty host gives no hand-off, yet onOpenURL still reports the URL as opened.
    if (number.empty()) return std::nullopt;
    return "a call to " + UrlQuery::percentDecoded(number);
}

void InstalledApps::attach(Application& application) {
    auto record = application.onOpenURL;
    application.onOpenURL = [this, record](const std::string& url) {
        // The earlier hook runs for every URL, including ones that cannot be opened.
        if (record) record(url);
        if (!canOpen(url)) return false;
        std::string scheme = UrlQuery::parse(url).scheme;
        if (auto subject = subjectOf(scheme, url)) handOff({nameOf(scheme), *subject});
        return true;
    };
    application.onCanOpenURL = [this](const std::string& url) { return canOpen(url); };
}

}  // namespace kit
