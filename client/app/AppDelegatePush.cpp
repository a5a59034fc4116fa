// Push set-up of the application delegate.
#include "client/app/AppDelegate.h"
#include "client/core/User.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/PushService.h"

namespace qb {

void AppDelegate::initPushWith(const nlohmann::json& launchOptions) {
    auto& push = kit::PushService::shared();
    push.registerForRemoteNotificationTypes(kit::PushService::Badge | kit::PushService::Sound |
                                            kit::PushService::Alert);
    push.setupWithOptions(launchOptions);
    push.setCrashLogEnabled(true);
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    auto setAlias = [weak] {
        if (auto self = weak.lock()) self->pushNetworkDidSetup();
    };
    push.onNetworkDidSetup = setAlias;
    kit::NotificationCenter::defaultCenter().addObserver(
        weak, "LoginNotification", [setAlias](const kit::Notification&) { setAlias(); }, true);
}

void AppDelegate::pushNetworkDidSetup() {
    if (!User::shareInstance().isLogin()) return;
    sendAlias();
}

void AppDelegate::sendAlias() {
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    kit::PushService::shared().setTagsAndAlias(std::nullopt,
                                               kit::UserDefaults::standard().stringForKey("UserTelePhone"),
                                               [weak](int code, const auto& tags, const auto& alias) {
                                                   if (auto self = weak.lock())
                                                       self->tagsAliasCallback(code, tags, alias);
                                               });
}

void AppDelegate::tagsAliasCallback(int code, const std::optional<std::set<std::string>>& tags,
                                    const std::optional<std::string>& alias) {
    std::string tagText;
    for (const auto& tag : tags.value_or(std::set<std::string>{})) tagText += tag + " ";
    kit::log("push tags/alias result " + std::to_string(code) + " tags: " + tagText +
             "alias: " + alias.value_or(""));
    if (code == 0 || !alias) return;
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    kit::RunLoop::main().after(kAliasRetryDelay, [weak] {
        if (auto self = weak.lock()) self->sendAlias();
    });
}

}  // namespace qb
