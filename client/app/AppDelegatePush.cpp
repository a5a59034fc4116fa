// Push of the application delegate: registration, alias and tags, the device token, and the
// notifications that arrive, with the pages they open.
#include <nlohmann/json.hpp>

#include "client/account/MessageViewController.h"
#include "client/app/AppDelegate.h"
#include "client/cart/CouponViewController.h"
#include "client/core/LoginController.h"
#include "client/core/PopAction.h"
#include "client/core/QBLocationServie.h"
#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/ChatViewController.h"
#include "kit/services/PushService.h"
#include "kit/services/SystemSounds.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

// These constants are the payload's "type" codes. A type with no constant here, such as 2, falls
// to the default branch and opens nothing.
constexpr long long kSystemMessage = 1;
constexpr long long kCoupon = 3;
constexpr long long kChatReply = 4;
constexpr long long kUserMessage = 5;
constexpr long long kOrderMessage = 6;
// Compared with the button index the alert passes to its completion block.
constexpr int kLookButton = 1;

// The payload's "type"; none when it is missing or null.
std::optional<long long> typeOf(const nlohmann::json& payload) {
    // A missing or null "type" gives none; any other value is converted by ServerValue::integer.
    const auto& type = ServerValue::member(payload, "type");
    if (type.is_null()) return std::nullopt;
    return ServerValue::integer(type);
}

void showBadgeDot(const std::string& key) {
    // Sets the dot only when a tab bar item is still registered under the key; otherwise nothing
    // happens.
    if (auto item = WeakDictionary::objectForKey<VornTabBarItem>(key)) item->setBadgeValue("1");
}

// The flags and home-page dots of a user message (5) or an order message (6).
void markNews(long long type) {
    // Only types 5 and 6 get here. Type 6 also sets the new-order flag and the order item's dot.
    // Both types set the new-news flag and the message item's dot, and setting them again changes
    // nothing.
    if (type != kUserMessage && type != kOrderMessage) return;
    auto& user = User::shareInstance();
    if (type == kOrderMessage) {
        user.setHasNewOrder(true);
        showBadgeDot(kOrderItemName);
    }
    user.setNewNews(true);
    showBadgeDot(kMessageItemName);
}

template <typename Page>
bool isPageOf(const kit::ViewController& page) {
    return dynamic_cast<const Page*>(&page) != nullptr;
}

std::string phoneNumber() {
    // The stored phone number is the push alias.
    return kit::UserDefaults::standard().stringForKey(kUserPhoneKey);
}

}  // namespace

// Registers for badge, sound and alert. When push networking is ready, pushNetworkDidSetup sends
// the alias for a logged-in user. A notification that launched the app is handled after
// kLaunchNotificationDelay, only for a logged-in user. Later locations update the tags, and each
// login sends the alias again.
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
    // Only an object under the launch options' remote-notification key counts as a launch payload.
    const auto& launchPayload =
        ServerValue::member(launchOptions, kit::Application::kLaunchOptionsRemoteNotificationKey);
    if (User::shareInstance().isLogin() && launchPayload.is_object()) {
        // The capture copies the JSON, so the payload outlives launchOptions until the delayed
        // call.
        kit::RunLoop::main().after(kLaunchNotificationDelay, [weak, launchPayload] {
            if (auto self = weak.lock()) self->qb_handleRemoteNotification(launchPayload);
        });
    }
    auto& center = kit::NotificationCenter::defaultCenter();
    using Observe = kit::NotificationCenter::Observe;
    // The delegate's weak pointer is the observer's owner, and the handler drops the location once
    // the delegate is gone.
    center.addObserver<UserLocated>(
        weak,
        [weak](const UserLocated& located) {
            if (auto self = weak.lock()) self->location(located.position);
        },
        Observe::Unique);
    center.addObserver<LoggedIn>(
        weak, [setAlias](const LoggedIn&) { setAlias(); }, Observe::Unique);
}

// Alias and tags

void AppDelegate::pushNetworkDidSetup() {
    // Only a logged-in user gets an alias.
    if (!User::shareInstance().isLogin()) return;
    sendAlias();
}

// Each call makes a fresh callback that holds only a weak pointer to the delegate.
kit::PushService::TagsAliasCallback AppDelegate::bindingCallback() {
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    return [weak](int code, const auto& tags, const auto& alias) {
        if (auto self = weak.lock()) self->tagsAliasCallback(code, tags, alias);
    };
}

void AppDelegate::sendAlias() {
    // Tags are passed as none and the alias as the phone number. A failed result that carries an
    // alias is retried by tagsAliasCallback.
    kit::PushService::shared().setTagsAndAlias(std::nullopt, phoneNumber(), bindingCallback());
}

// Reverse geocodes the position into a city and province, and these become the tags.
void AppDelegate::location(const kit::Location& position) {
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    QBLocationServie::sharedLocationService().locationCityAndProvinceWithCoordinate(
        position, [weak](const std::string& city, const std::string& province) {
            if (auto self = weak.lock()) self->setTagsWithCity(city, province);
        });
}

// Empty names are neither tagged nor stored on User. For example, city "" and province "P" give
// the tags {"P"} and store only the province. If both are empty, an empty set is still sent.
void AppDelegate::setTagsWithCity(const std::string& city, const std::string& province) {
    auto& user = User::shareInstance();
    std::set<std::string> tags;
    if (!city.empty()) {
        tags.insert(city);
        user.setCity(city);
    }
    if (!province.empty()) {
        tags.insert(province);
        user.setProvince(province);
    }
    sendTags(std::move(tags));
}

void AppDelegate::sendTags(std::set<std::string> tags) {
    kit::PushService::shared().setTagsAndAlias(std::move(tags), std::nullopt, bindingCallback());
}

// Code 0 ends after logging. Any other code retries the part that was sent: the alias if present
// and the tags if present, each after kBindingRetryDelay.
void AppDelegate::tagsAliasCallback(int code, const std::optional<std::set<std::string>>& tags,
                                    const std::optional<std::string>& alias) {
    std::string tagText;
    // Each tag is followed by one space; no tags gives empty text.
    for (const auto& tag : tags.value_or(std::set<std::string>{})) tagText += tag + " ";
    kit::log("push tags/alias result " + std::to_string(code) + " tags: " + tagText +
             "alias: " + alias.value_or(""));
    if (code == 0) return;
    // Retried on the main run loop, where the session and user defaults are read.
    std::weak_ptr<AppDelegate> weak = weakAs<AppDelegate>();
    if (alias) {
        kit::RunLoop::main().after(kBindingRetryDelay, [weak] {
            if (auto self = weak.lock()) self->sendAlias();
        });
    }
    if (tags) {
        kit::RunLoop::main().after(kBindingRetryDelay, [weak] {
            // City and province are read at retry time from User, which setTagsWithCity filled.
            // They are not the tags that failed, and equal names merge in the set.
            auto& user = User::shareInstance();
            if (auto self = weak.lock()) self->sendTags({user.city(), user.province()});
        });
    }
}

// What the platform reports

void AppDelegate::didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) {
    // The token is registered first, then the push service's form of it is stored under
    // kDeviceTokenKey.
    kit::PushService::shared().registerDeviceToken(deviceToken);
    kit::UserDefaults::standard().setObject(kDeviceTokenKey, kit::PushService::shared().deviceToken());
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const std::string& error) {
    kit::log("remote notification registration failed: " + error);
}

// Completion is reported as NewData before the payload is routed by application state. The result
// is always true.
bool AppDelegate::didReceiveRemoteNotificationFetchCompletionHandler(
    const nlohmann::json& payload, std::function<void(kit::BackgroundFetchResult)> completion) {
    kit::PushService::shared().handleRemoteNotification(payload);
    kit::log("remote notification: " + logDic(payload));
    if (completion) completion(kit::BackgroundFetchResult::NewData);
    qb_application(kit::Application::shared(), payload);
    return true;
}

// Only hands the payload to the push service and logs it; no page is opened here.
void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& payload) {
    kit::PushService::shared().handleRemoteNotification(payload);
    kit::log("remote notification: " + logDic(payload));
}

void AppDelegate::didReceiveLocalNotification(const kit::LocalNotification& notification) {
    // The push service shows the local notification while the app is in front.
    kit::PushService::shared().showLocalNotificationAtFront(notification);
}

std::string AppDelegate::logDic(const nlohmann::json& payload) {
    // Indents by 2 spaces, keeps non-ASCII text as is, and replaces invalid UTF-8 instead of
    // throwing, so logging never fails on the payload.
    return payload.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Notifications

void AppDelegate::qb_application(kit::Application& application,
                                 const nlohmann::json& qb_didReceiveRemoteNotification) {
    // Active: the flags are set and the alert is shown. Inactive: the notification is handled at
    // once. Background: nothing happens.
    switch (application.state()) {
        case kit::ApplicationState::Active:
            qb_createRemoteNotificationAlert(qb_didReceiveRemoteNotification);
            qb_displayRemoteNotificationAlert(qb_didReceiveRemoteNotification);
            break;
        case kit::ApplicationState::Inactive:
            qb_handleRemoteNotification(qb_didReceiveRemoteNotification);
            break;
        case kit::ApplicationState::Background:
            break;
    }
}

void AppDelegate::qb_createRemoteNotificationAlert(const nlohmann::json& payload) {
    // A missing type becomes 0, which markNews ignores. The alert is made once and reused for
    // every later notification.
    markNews(typeOf(payload).value_or(0));
    if (!remoteNotificationAlert_)
        remoteNotificationAlert_ = std::make_shared<kit::Alert>(kNotificationTitle, "", kIgnoreTitle,
                                                                std::vector<std::string>{kLookTitle});
}

void AppDelegate::qb_displayRemoteNotificationAlert(const nlohmann::json& payload) {
    const auto& aps = ServerValue::member(payload, "aps");
    // The message is the text of "aps" → "alert"; members missing there go through
    // ServerValue::member and ServerValue::text.
    remoteNotificationAlert_->setMessage(ServerValue::text(ServerValue::member(aps, "alert")));
    // One alert serves every notification: its block, replaced at each, makes "查看" open the one it
    // shows now.
    remoteNotificationAlert_->showAlertWithCompleteBlock(
        [weak = weakAs<AppDelegate>(), payload](int buttonIndex) {
            auto self = weak.lock();
            if (self && buttonIndex == kLookButton) self->qb_handleRemoteNotification(payload);
        });
    // The sound plays each time the alert is shown.
    kit::SystemSounds::shared().play(kNotificationSound);
}

void AppDelegate::qb_handleRemoteNotification(const nlohmann::json& payload) {
    auto type = typeOf(payload);
    // Nothing happens without a login or a type. Types 5 and 6 both open the message page on its
    // user-message list.
    if (!User::shareInstance().isLogin() || !type) return;
    markNews(*type);
    switch (*type) {
        case kSystemMessage:
            qb_jumpToMyMessageViewControllerWithMessageType(kSystemMessage);
            break;
        case kCoupon:
            qb_jumpToMyCouponViewController();
            break;
        case kChatReply:
            qb_checkIsjumpToOnlineCustomerServiceViewController();
            break;
        case kUserMessage:
        case kOrderMessage:
            qb_jumpToMyMessageViewControllerWithMessageType(kUserMessage);
            break;
        default:
            break;
    }
}

// Opening pages

void AppDelegate::pushOverShownPage(
    const std::function<bool(const kit::ViewController&)>& isSameKind,
    const std::function<std::shared_ptr<kit::ViewController>(bool tabBarHidden)>& make) {
    // The shell must be the main window's root, and its selected tab must be a navigation stack;
    // otherwise nothing opens.
    auto shell =
        std::dynamic_pointer_cast<VornTabBarController>(window_ ? window_->rootViewController() : nullptr);
    if (!shell) return;
    auto stack = std::dynamic_pointer_cast<kit::NavigationController>(shell->selectedViewController());
    if (!stack) return;
    kit::ViewController* visible = stack->visibleViewController();
    // The login page comes in a navigation stack of its own, presented over the shell.
    if (auto* presented = dynamic_cast<kit::NavigationController*>(visible);
        presented && presented != stack.get())
        visible = presented->topViewController().get();
    // The page is not opened if no page is visible, a page of the same kind is already showing, or
    // the login page is up, so no second copy is stacked.
    if (!visible || isSameKind(*visible) || dynamic_cast<LoginController*>(visible)) return;
    if (!User::shareInstance().isLogin() || !visible->navigationController()) return;
    visible->navigationController()->pushViewController(make(shell->isTabBarHidden()), true);
    shell->setTabBarHidden(true, true);
}

void AppDelegate::qb_jumpToMyMessageViewControllerWithMessageType(int messageType) {
    pushOverShownPage(isPageOf<MessageViewController>, [messageType](bool tabBarHidden) {
        auto page = std::make_shared<MessageViewController>();
        page->setShowTabbarWhenBack(!tabBarHidden);
        // kUserMessage opens list 1; kSystemMessage opens list 0.
        page->setFirstMessageType(messageType == kUserMessage ? 1 : 0);
        return page;
    });
}

void AppDelegate::qb_jumpToMyCouponViewController() {
    pushOverShownPage(isPageOf<CouponViewController>, [](bool tabBarHidden) {
        auto page = std::make_shared<CouponViewController>();
        page->setShowTabbarWhenBack(!tabBarHidden);
        return page;
    });
}

void AppDelegate::qb_checkIsjumpToOnlineCustomerServiceViewController() {
    // The capture of this is used only while pushOverShownPage runs, which calls make before it
    // returns.
    pushOverShownPage(isPageOf<kit::ChatViewController>, [this](bool tabBarHidden) {
        return qb_createOnlineCustomerServiceViewController(tabBarHidden);
    });
}

std::shared_ptr<kit::ChatViewController> AppDelegate::qb_createOnlineCustomerServiceViewController(
    bool tabBarHidden) {
    // The chat page is built with an empty JSON object as its arguments.
    return makeCustomerServiceViewController(nlohmann::json::object(), tabBarHidden);
}

}  // namespace qb
