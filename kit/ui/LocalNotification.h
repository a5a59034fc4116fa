#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kit {

// A notification the app schedules for itself.
struct LocalNotification {
    double fireDate = 0;  // run-loop seconds
    std::string alertBody;
    std::string alertAction;
    std::string soundName;
    int applicationIconBadgeNumber = 0;  // 0: leaves the badge alone
    nlohmann::json userInfo;
};

}  // namespace kit
