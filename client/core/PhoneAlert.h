#pragma once

#include <memory>
#include <string>

#include "kit/ui/Alert.h"

namespace qb {

// "Call this number?": the number is the title; "呼叫" dials it, "取消" does nothing.
class PhoneAlert : public kit::Alert, public kit::AlertDelegate {
public:
    static constexpr int kCallButtonIndex = 1;

    explicit PhoneAlert(const std::string& title);
    // Makes the alert and shows it at once.
    static std::shared_ptr<PhoneAlert> initWithTitle(const std::string& title);

    void alertViewClickedButtonAtIndex(kit::Alert& alert, int index) override;
};

}  // namespace qb
