/*
 * Opens the customer-service chat and restores the tab bar when the chat is left.
 * makeCustomerServiceViewController configures the chat service with the stored customer identity
 * and gives the page the app's back item and title. That back item calls popChatViewController,
 * which reads the tab-bar state that tabBarIsHiddenWhenPop recorded for the page in a single
 * process-wide table.
 */
#include "client/core/PopAction.h"

#include <nlohmann/json.hpp>

#include "client/core/BaseViewController.h"
#include "client/core/PageBar.h"
#include "client/core/TabShell.h"
#include "client/core/WeakKeyTable.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/ChatService.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

// Created on first use and shared by every chat page, with entries keyed by the page object.
WeakKeyTable<bool>& hiddenWhenPop() {
    static WeakKeyTable<bool> kept;
    return kept;
}

// Whether the main window's tab shell hides its bar; nothing when there is no shell.
std::optional<bool> shellHidesTabBar() {
    auto shell = mainTabShell();
    if (!shell) return std::nullopt;
    return shell->isTabBarHidden();
}

}  // namespace

void tabBarIsHiddenWhenPop(kit::ChatViewController& page, bool hidden) {
    hiddenWhenPop().set(page.shared_from_this(), hidden);
}

void popChatViewController(kit::ChatViewController& page) {
    if (const bool* hidden = hiddenWhenPop().find(page.shared_from_this())) {
        // Hiding is immediate while showing animates; with no recorded entry neither happens and
        // only the pop follows.
        if (*hidden)
            hideTabBarAnimated(page, false);
        else
            showTabBarAnimated(page, true);
    }
    // A page outside any navigation stack is left where it is.
    if (auto* stack = page.navigationController()) stack->popViewController(true);
}

std::shared_ptr<kit::ChatViewController> makeCustomerServiceViewController(const nlohmann::json& extraInfo,
                                                                           std::optional<bool> tabBarHidden) {
    auto& defaults = kit::UserDefaults::standard();
    std::string phone = defaults.stringForKey(kUserPhoneKey);
    std::string userId =
        ServerValue::text(ServerValue::member(defaults.objectForKey(kUserInfoKey), "user_id"));
    auto& chat = kit::ChatService::shared();
    chat.setUserInfo({{"appUserName", phone}, {"appUserId", userId}, {"tel", phone}}, extraInfo);
    auto page = chat.makeChatPage();
    page->setNavigationBarTintColor(kit::Color::whiteColor());
    std::string token = defaults.stringForKey(kDeviceTokenKey);
    if (!token.empty()) page->setDeviceToken(token);
    // The service's page wears the bar of every other page: their back button and their title.
    std::weak_ptr<kit::ChatViewController> weakPage = page;
    page->navigationItem()->setLeftBarButtonItem(makeBackItem([weakPage] {
        if (auto chatPage = weakPage.lock()) popChatViewController(*chatPage);
    }));
    page->navigationItem()->setTitleView(makeTitleLabel(page->title()));
    if (tabBarHidden) tabBarIsHiddenWhenPop(*page, *tabBarHidden);
    return page;
}

void pushCustomerServiceViewController(BaseViewController& page, const nlohmann::json& extraInfo) {
    if (!User::shareInstance().isLogin()) {
        kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
        return;
    }
    // When the main window has no tab shell nothing is recorded, and leaving the chat leaves the
    // tab bar alone.
    page.pushViewController(makeCustomerServiceViewController(extraInfo, shellHidesTabBar()), true);
}

}  // namespace qb
