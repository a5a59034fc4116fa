#pragma once

#include <memory>
#include <string>

#include "kit/ui/Alert.h"

namespace qb {

// "Call this number?": the number is the title; the call button ("呼叫" unless told another title)
// dials it, "取消" does nothing.
class PhoneAlert : public kit::Alert {
public:
    static constexpr int kCallButtonIndex = 1;
    static constexpr const char* kCallTitle = "呼叫";

    explicit PhoneAlert(const std::string& title, const std::string& callTitle = kCallTitle);
    // Makes the alert and shows it at once.
    static std::shared_ptr<PhoneAlert> initWithTitle(const std::string& title);
};

}  // namespace qb
