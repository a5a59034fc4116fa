/*
 * Decides, per tab index, whether the shell may select a tab, and posts LoginNeeded when a login
 * is missing.
 */
#include "client/app/ValidLogin.h"

#include "client/data/NotificationNames.h"
#include "client/data/User.h"
#include "kit/base/NotificationCenter.h"

namespace qb {

bool vs_checkVlaidLoginWith(VornTabBar&, std::size_t index) {
    // Indexes 0, 1 and anything above 4 need no login.
    if (index < 2 || index > 4) return true;
    if (User::shareInstance().isLogin()) return true;
    kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
    return false;
}

}  // namespace qb
